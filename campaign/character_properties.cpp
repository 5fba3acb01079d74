/*
 * Loads a fighter's experience and ownership from the preference store, at start and whenever
 * chkcars is called. The keys are built from a prefix and CharacterId, so two fighters with the
 * same number would share their values.
 */
#include "campaign/character_properties.h"

#include "shell/pref_keys.h"
#include "wf/core/engine.h"

namespace game {

void CharacterProperties::describe(wf::TypeBuilder<CharacterProperties>& t) {
  t.field("Price", &CharacterProperties::Price);
  t.field("Locked", &CharacterProperties::Locked);
  t.field("CharacterId", &CharacterProperties::CharacterId);
  t.field("health", &CharacterProperties::health);
  t.field("stamina", &CharacterProperties::stamina);
  t.field("power", &CharacterProperties::power);
  t.field("xp", &CharacterProperties::xp);
  t.method("chkcars", &CharacterProperties::chkcars);
}
WF_REGISTER_COMPONENT(CharacterProperties);

void CharacterProperties::on_start() {
  chkcars();
}

void CharacterProperties::chkcars() {
  const wf::PrefStore& prefs = wf::engine().prefs();
  xp = prefs.get_int(keys::composite(keys::kExperiencePrefix, CharacterId), 0);
  // The first fighter is owned from the start.
  const int owned_by_default = CharacterId == 0 ? 1 : 0;
  // With nothing stored, fighter 0 reads 1 and is unlocked, while fighter 3 reads 0 and is locked.
  Locked = prefs.get_int(keys::composite(keys::kOwnedPrefix, CharacterId), owned_by_default) == 0;
}

}  // namespace game
