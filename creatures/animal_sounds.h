#pragma once
// An animal's voice: a random sound at random intervals, and one on demand
// when the player calls the dog. Only the second and third clips of
// `sounds` are ever played.

#include <vector>

#include "exploration/dog_call.h"
#include "wf/audio/audio_source.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class AnimalSounds : public wf::Component, public DogCallReceiver {
 public:
  WF_COMPONENT_TYPE(AnimalSounds)

  std::vector<wf::Asset<wf::audio::Sound>> sounds;  // at least three
  float minTime = 0;  // bounds of the interval between automatic sounds
  float maxTime = 0;

  void on_update() override;
  void PlaySound();
  void answer_player_call() override { PlaySound(); }

 private:
  // Puts `sounds`[1] or [2] into the source's slot and plays it.
  void play_second_or_third();

  float timeBetweenSounds = 0;
  float timer = 0;
};

}  // namespace game
