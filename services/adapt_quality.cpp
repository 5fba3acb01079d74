#include "services/adapt_quality.h"

#include <algorithm>
#include <cmath>

#include "shell/app_controller.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/single_instance.h"

namespace game {

wf::ObjectRef AdaptQuality::instance;

void AdaptQuality::describe(wf::TypeBuilder<AdaptQuality>& t) {
  t.field("interval", &AdaptQuality::interval);
  t.field("FPSText", &AdaptQuality::FPSText);
  t.field("MaxLowFPS", &AdaptQuality::MaxLowFPS);
  t.field("MaxMedFPS", &AdaptQuality::MaxMedFPS);
  t.field("DebugFPS", &AdaptQuality::DebugFPS);
}
WF_REGISTER_COMPONENT(AdaptQuality);

void AdaptQuality::on_create() {
  wf::keep_single_instance(instance, *this);
}

void AdaptQuality::on_start() {
  start_routine(AutoAdaptQuality());
}

void AdaptQuality::on_update() {
  // A frame of no game time (a paused fight) says nothing about the frame
  // rate; its infinite sample would spoil the mean until the next reset.
  const float frame_time = wf::engine().time().delta();
  if (!(frame_time > 0)) return;
  const float sample = 1.0f / frame_time;
  if (!std::isfinite(sample)) return;
  UpdateCumulativeAverageFPS(sample);
}

float AdaptQuality::UpdateCumulativeAverageFPS(float newFPS) {
  const int n = numberOfDataPoints + 1;
  currentAverageFps += (newFPS - currentAverageFps) / static_cast<float>(n);
  numberOfDataPoints = n;
  return currentAverageFps;
}

void AdaptQuality::on_physics_step() {
  if (DebugFPS) wf::log::info("{:.0f} FPS", std::trunc(currentAverageFps));
  if (wf::ui::Label* text = FPSText.get()) text->text = fmt::format("{} FPS", currentAverageFps);
}

wf::Routine AdaptQuality::AutoAdaptQuality() {
  co_await wf::wait_seconds(1);
  for (;;) {
    decide();
    // A zero wait would still last a frame: a one-second interval decides
    // every second, on the frames of the second after the reset.
    const float rest = std::clamp(interval, kMinInterval, kMaxInterval) - 1;
    if (rest > 0) co_await wf::wait_seconds(rest);
    numberOfDataPoints = 0;
    currentAverageFps = 0;
    co_await wf::wait_seconds(1);
  }
}

void AdaptQuality::decide() const {
  if (DebugFPS) wf::log::info("Current Average Framerate is: {}", currentAverageFps);
  const AppController* controller = AppController::Instance.get();
  if (controller == nullptr) {
    wf::log::warning(
        "AdaptQuality: no AppController is registered; the quality level stays as it is");
    return;
  }
  wf::QualitySettings& quality = wf::engine().quality();
  if (currentAverageFps < static_cast<float>(MaxLowFPS)) {
    quality.set_level(controller->LowIndex, true);
  } else if (currentAverageFps < static_cast<float>(MaxMedFPS)) {
    quality.set_level(controller->MedIndex, false);
  } else {
    quality.set_level(controller->HighIndex, true);
  }
}

}  // namespace game
