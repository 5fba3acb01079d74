/*
 * Maps what the player can do at the moment to a key name and a verb. on_start caches the tagged
 * player and the chests present at that time, so a chest made later is not offered. Each update
 * takes the verb from the player's reach, falls back to the chests, and passes the pair to show,
 * which writes to the canvas.
 */
#include "exploration/interaction_prompt.h"

#include "exploration/locomotion_player.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void InteractionPrompt::describe(wf::TypeBuilder<InteractionPrompt>& t) {
  t.field("panel", &InteractionPrompt::panel);
  t.field("caption", &InteractionPrompt::caption);
  t.field("seatedOnly", &InteractionPrompt::seatedOnly);
}
WF_REGISTER_COMPONENT(InteractionPrompt);

void InteractionPrompt::on_start() {
  wf::Engine& engine = wf::engine();
  player_ = engine.find_with_tag("Player");
  chests_.clear();
  for (Chest* chest : engine.find_components<Chest>()) chests_.emplace_back(chest);
  show(nullptr, nullptr);
}

namespace {

// What the key in reach does, in the caption's words.
const char* action_of(Reach reach) {
  switch (reach) {
    case Reach::door:
      return "Enter";
    case Reach::horse:
      return "Hold to mount";
    case Reach::dog:
      return "Call";
    case Reach::dismount:
      return "Get off";
    case Reach::none:
      break;
  }
  return nullptr;
}

}  // namespace

void InteractionPrompt::on_update() {
  const auto* player = player_ ? player_->get_component<LocomotionPlayer>() : nullptr;
  const bool alive = player != nullptr && player->alive;
  if (seatedOnly) seatedOnly->set_active(alive && player->reach() == Reach::dismount);
  if (!alive) {
    show(nullptr, nullptr);
    return;
  }
  const Reach reach = player->reach();
  const char* action = action_of(reach);
  // Chests count only when the reach offers nothing, so a door, horse or dog wins over a chest,
  // and a rider is never offered one.
  if (action == nullptr && !player->ridingHorse) {
    const wf::vec3 at = player_->transform().position();
    for (const wf::Ref<Chest>& chest : chests_) {
      if (chest && chest->opens_from(at)) action = "Open";
    }
  }
  if (action == nullptr) {
    show(nullptr, nullptr);
    return;
  }
  // The touch buttons beside Throw hold these keys.
  const bool off = reach == Reach::dismount;
  if (wf::engine().input().last_device() == wf::InputDevice::touch) {
    show(off ? "Get off" : "Use", off ? "" : action);
  } else {
    show(off ? "F" : "E", action);
  }
}

void InteractionPrompt::show(const char* key, const char* action) {
  // Compares pointers, not text. That works because callers pass string literals; equal text at
  // another address would only cost a rewrite.
  if (key == key_ && action == action_) return;
  key_ = key;
  action_ = action;
  shown_.clear();
  // "E" with "Enter" gives "E  Enter"; an empty action adds no trailing spaces. A non-null key
  // needs a non-null action, which is dereferenced here.
  if (key != nullptr) shown_.append(key).append(*action != '\0' ? "  " : "").append(action);
  if (caption) caption->text = shown_;
  if (panel) panel->set_active(key != nullptr);
}

}  // namespace game
