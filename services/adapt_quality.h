#pragma once
// Follows the frame rate the device reaches with the rendering quality: the
// mean frame rate over a short window picks the App controller's low, medium
// or high quality level, once per `interval` seconds. One lives for the whole
// process; a copy that arrives with a later scene removes itself.

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class AdaptQuality : public wf::Component {
 public:
  WF_COMPONENT_TYPE(AdaptQuality)

  static constexpr float kMinInterval = 1;
  static constexpr float kMaxInterval = 60;

  float interval = 5;  // seconds per cycle, kMinInterval to kMaxInterval
  wf::Ref<wf::ui::Label> FPSText;
  int MaxLowFPS = 20;  // a mean below this picks the low level
  int MaxMedFPS = 40;  // a mean below this (and not below MaxLowFPS) picks medium
  static wf::ObjectRef instance;
  bool DebugFPS = false;

  void on_create() override;
  void on_start() override;
  void on_update() override;
  void on_physics_step() override;

  // Folds one sample into the running mean and returns the new mean.
  float UpdateCumulativeAverageFPS(float newFPS);

  float average() const { return currentAverageFps; }
  int samples() const { return numberOfDataPoints; }

 private:
  wf::Routine AutoAdaptQuality();
  void decide() const;

  int numberOfDataPoints = 0;
  float currentAverageFps = 0;
};

}  // namespace game
