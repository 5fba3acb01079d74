#pragma once
// A posed figure: poses the joints of a figure (child objects named after
// the joints of a pose file, pose.h) from the animation state machine on the
// same object, once per frame in the animation slot, after the machines.
//
// The current state's clip (the controller's clip name, looked up in the
// pose file) plays at the state's phase: clip seconds over the state's clip
// length, wrapped for looping states, so the pose keeps step with the
// state's timed events whatever the pose clip's own length. During a
// transition the state being left is posed too and the two are blended by
// the transition's weight. States whose clip the pose file lacks leave the
// figure in its rest pose. A disabled state machine leaves the joints as
// they stand, for something else (a rag doll) to move. Without a state
// machine the figure plays `clip` looping at `speed`.
//
// Joints are bound to objects once, when first posed (a joint without an
// object is reported once and skipped); after that a frame allocates nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wf/animation/pose.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/core/slot_list.h"

namespace wf::animation {

class AnimationStateMachine;

class PosedFigure : public Component {
 public:
  WF_COMPONENT_TYPE(PosedFigure)

  Asset<PoseFile> pose;  // e.g. "assets/animation/poses/player.json"
  std::string clip;      // played looping when the object has no state machine
  float speed = 1;       // of `clip`

  void on_enable() override;
  void on_disable() override;

  // The frame's posing; the animation system calls it.
  void evaluate(float delta);
  // Start fetching what evaluate reads, a few figures before their turn:
  // the component itself, and then (once that has come) its poses. They only
  // ask for memory; nothing is read that evaluate would not read again.
  void fetch_own() const;
  void fetch_poses() const;
  // Joints bound to objects (after the first posing).
  std::size_t bound_joints() const;
  std::span<const JointPose> current_pose() const { return pose_; }

 private:
  friend class AnimationSystem;

  // A mix entry's parameters, `times` then `unless`, from `first` in
  // entry_parameters_: one flat array, so a frame's weights read few lines.
  struct BoundEntry {
    std::uint32_t first = 0;
    std::uint32_t times = 0;
    std::uint32_t unless = 0;
  };

  static constexpr std::size_t kLine = 64;  // bytes in a cache line

  bool bind();
  // Clip `index` at `phase` (0 to 1) into `out`, weighing mixes by `machine`.
  void sample_phase(const AnimationStateMachine* machine, std::size_t index, float phase, bool loop,
                    std::span<JointPose> out);
  float entry_weight(const AnimationStateMachine* machine, const BoundEntry& entry) const;
  // The pose clip and phase of a playing state, or nullopt when the file
  // has no clip for it.
  std::optional<std::size_t> clip_of_state(std::size_t state) const;
  void write_pose();
  std::shared_ptr<const PoseLibrary> library_;
  bool bound_ = false;
  bool failed_ = false;
  Ref<AnimationStateMachine> machine_;
  std::vector<ObjectRef> joints_;
  std::vector<JointPose> pose_;  // the current pose; the working ones are shared
  std::vector<std::optional<std::size_t>> state_clips_;  // per controller state
  std::vector<BoundEntry> mix_entries_;                  // every clip's, clip after clip
  std::vector<std::uint32_t> clip_entries_;              // per clip, its first in mix_entries_
  std::vector<std::uint32_t> entry_parameters_;          // parameter indices
  std::optional<std::size_t> own_clip_;
  float own_time_ = 0;
  std::uint32_t system_slot_ = kNotListed;  // place in the animation system's list
};

}  // namespace wf::animation
