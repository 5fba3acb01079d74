/*
 * Keeps the enabled cameras and directors, and each frame solves only the chosen camera and passes
 * its pose to the directors. The lists hold plain pointers, so a component must be removed before
 * it is destroyed.
 */
#include "wf/vcam/vcam_system.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/vcam/camera_director.h"
#include "wf/vcam/virtual_camera.h"

namespace wf::vcam {

WF_REGISTER_SYSTEM(VcamSystem, system_rank::vcam);

std::uint64_t VcamSystem::add(VirtualCamera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
    cameras_.push_back(&camera);
  }
  // A new number on each call, even for a camera already listed, so the one enabled last wins a
  // tie.
  return ++next_order_;
}

void VcamSystem::remove(VirtualCamera& camera) {
  std::erase(cameras_, &camera);
}

void VcamSystem::add(CameraDirector& director) {
  if (std::find(directors_.begin(), directors_.end(), &director) == directors_.end()) {
    directors_.push_back(&director);
  }
}

void VcamSystem::remove(CameraDirector& director) {
  std::erase(directors_, &director);
}

VirtualCamera* VcamSystem::choose() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : cameras_) {
    if (best == nullptr || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->enabled_order() > best->enabled_order())) {
      best = camera;
    }
  }
  return best;
}

void VcamSystem::after_update(float delta) {
  if (directors_.empty()) return;
  VirtualCamera* chosen = choose();
  if (chosen == nullptr) {
    // Forgetting the live camera makes it start afresh from its desired pose when one is chosen
    // again.
    live_ = nullptr;
    return;
  }
  if (live_.get() != chosen) {
    // Must come before solve(), or the camera would lag from wherever it was last live.
    chosen->reset();
    live_ = chosen;
  }
  const Pose pose = chosen->solve(delta);
  // Copy: a director's posing touches no list, but keep the pass stable.
  for (std::size_t i = 0; i < directors_.size(); ++i) directors_[i]->direct(*chosen, pose, delta);
}

}  // namespace wf::vcam
