#pragma once
// A piece of loot: after a short rest it flies to the player and, on
// reaching it, adds `value` to the shared coins and saves them at once.

#include "wf/audio/sound_clip.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class CoinPickup : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CoinPickup)

  int value = 10;
  float restSeconds = 0.8f;  // lying where it fell before it flies
  float flySpeed = 9;        // units per second toward the player
  wf::Asset<wf::audio::Sound> pickupSound;

  void on_start() override;
  void on_update() override;

 private:
  void collect();

  wf::ObjectRef player_;
  double started_ = 0;
};

}  // namespace game
