/*
 * Adds up frame time and, once the current interval has passed, plays a clip and draws the next
 * interval; a call from outside goes through the same helper and leaves the timer alone.
 */
#include "creatures/animal_sounds.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void AnimalSounds::describe(wf::TypeBuilder<AnimalSounds>& t) {
  t.field("sounds", &AnimalSounds::sounds);
  t.field("minTime", &AnimalSounds::minTime);
  t.field("maxTime", &AnimalSounds::maxTime);
  t.method("PlaySound", &AnimalSounds::PlaySound);
}
WF_REGISTER_COMPONENT(AnimalSounds);

void AnimalSounds::play_second_or_third() {
  // The integer range leaves out its upper bound, so this gives 1 or 2.
  const auto a = static_cast<std::size_t>(wf::engine().random().range(1, 3));
  auto* source = get_component<wf::audio::AudioSource>();
  if (source == nullptr || a >= sounds.size()) return;  // too few clips to pick from
  source->clip = sounds[a];
  source->play();
}

void AnimalSounds::on_update() {
  timer += wf::engine().time().delta();
  // The interval starts at 0, so the first update already tries to play.
  if (timer >= timeBetweenSounds) {
    play_second_or_third();
    timer = 0;
    timeBetweenSounds = wf::engine().random().range(minTime, maxTime);
  }
}

void AnimalSounds::PlaySound() {
  play_second_or_third();
}

}  // namespace game
