/*
 * Poses the objects below a component's own object from a pose library, frame by frame. bind turns
 * the names of joints, parameters and clips into refs and indices, so that evaluate can work
 * without name lookups. evaluate follows the state machine's current state, blended with the one
 * being left, or plays the figure's own clip when there is no controller. Both ways go through
 * sample_phase into pose_, and write_pose then copies pose_ to the joints' transforms.
 */
#include "wf/animation/posed_figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "wf/animation/animation_system.h"
#include "wf/animation/state_machine.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::animation {

void PosedFigure::describe(TypeBuilder<PosedFigure>& t) {
  t.field("pose", &PosedFigure::pose);
  t.field("clip", &PosedFigure::clip);
  t.field("speed", &PosedFigure::speed);
}
WF_REGISTER_COMPONENT(PosedFigure);

void PosedFigure::on_enable() {
  if (!bound_) bind();  // a scene's broken file stops the load
  engine().system<AnimationSystem>().add(*this);
}

void PosedFigure::on_disable() {
  engine().system<AnimationSystem>().remove(*this);
}

std::size_t PosedFigure::bound_joints() const {
  return static_cast<std::size_t>(
      std::count_if(joints_.begin(), joints_.end(), [](const ObjectRef& r) { return bool(r); }));
}

namespace {
// The poses a figure works in while it is posed (the state a transition
// leaves, and a mix's next clip), shared by every figure posed on this
// thread, so they stay in the nearest cache from one figure to the next.
// They grow when a figure of a larger skeleton binds.
std::span<JointPose> working_pose(std::size_t which, std::size_t joints) {
  // Holds two poses side by side: 0 for the state being left, 1 for a mix's next clip. Both calls
  // within one figure must pass the same joint count, or the two would overlap. A resize
  // invalidates spans handed out before, so it must not happen between them.
  thread_local std::vector<JointPose> poses;
  if (poses.size() < 2 * joints) poses.resize(2 * joints);
  return std::span(poses).subspan(which * joints, joints);
}

// Searches depth first and does not test the root itself. A match deep under the first child wins
// over a direct second child of the same name.
Object* find_descendant(Object& root, const std::string& name) {
  for (Transform* child : root.transform().children()) {
    if (child->object().name() == name) return &child->object();
    if (Object* deeper = find_descendant(child->object(), name)) return deeper;
  }
  return nullptr;
}
}  // namespace

bool PosedFigure::bind() {
  // Set before anything can fail, so a figure with a broken file is not bound again each frame;
  // failed_ then makes evaluate return early.
  bound_ = true;
  std::string problem;
  library_ = engine().system<AnimationSystem>().poses(pose.name, problem);
  if (library_ == nullptr) {
    failed_ = true;
    engine().fail("\"" + object().path() + "\": field \"PosedFigure.pose\": " + problem);
    return false;
  }
  const Skeleton& skeleton = library_->skeleton;
  joints_.clear();
  for (const Joint& joint : skeleton.joints) {
    Object* found = find_descendant(object(), joint.name);
    if (found == nullptr) {
      log::warning("PosedFigure on \"{}\": no object for joint \"{}\"", object().path(),
                   joint.name);
    }
    // A joint without an object gets an empty ref instead of being left out, because joints_,
    // pose_ and the skeleton share one index.
    joints_.push_back(found != nullptr ? found->ref() : ObjectRef());
  }
  pose_.assign(joints_.size(), JointPose{});
  rest_pose(skeleton, pose_);
  working_pose(0, joints_.size());  // grown now, not in a frame

  machine_ = get_component<AnimationStateMachine>();
  const Controller* controller = machine_ ? machine_->controller_data() : nullptr;
  const auto parameter = [&](const std::string& name) -> std::optional<std::size_t> {
    if (controller == nullptr) return std::nullopt;
    const auto index = controller->parameter(name);
    if (!index) {
      log::warning("PosedFigure on \"{}\": the controller has no parameter \"{}\"", object().path(),
                   name);
    }
    return index;
  };
  // The mixes are flattened into three arrays: a clip points at its first entry, and an entry at
  // its first parameter.
  mix_entries_.clear();
  clip_entries_.clear();
  entry_parameters_.clear();
  const auto bind_parameters = [&](const std::vector<std::string>& names) {
    std::uint32_t bound = 0;
    for (const std::string& name : names) {
      if (const auto i = parameter(name)) {
        // Only names that were found are counted, so the counts match what is stored and
        // entry_weight walks the right stretch.
        entry_parameters_.push_back(static_cast<std::uint32_t>(*i));
        ++bound;
      }
    }
    return bound;
  };
  for (const PoseClip& c : library_->clips) {
    // Recorded for clips without a mix too, so that clip indices can be used directly: clips with
    // 0, 2 and 1 entries start at 0, 0 and 2.
    clip_entries_.push_back(static_cast<std::uint32_t>(mix_entries_.size()));
    for (const MixEntry& entry : c.mix) {
      BoundEntry bound;
      bound.first = static_cast<std::uint32_t>(entry_parameters_.size());
      // The order matters: entry_weight expects the `times` parameters first and the `unless` ones
      // right behind them.
      bound.times = bind_parameters(entry.times);
      bound.unless = bind_parameters(entry.unless);
      mix_entries_.push_back(bound);
    }
  }
  state_clips_.clear();
  if (controller != nullptr) {
    // One element per state, even when the library lacks its clip; such a state shows the rest
    // pose.
    for (const StateDef& state : controller->states)
      state_clips_.push_back(library_->find(state.clip));
  }
  own_clip_.reset();
  if (controller == nullptr && !clip.empty()) {
    own_clip_ = library_->find(clip);
    if (!own_clip_) log::warning("PosedFigure on \"{}\": no clip \"{}\"", object().path(), clip);
  }
  return true;
}

// Multiplies the sizes of the `times` parameters, each capped at 1, by what each `unless`
// parameter leaves of 1. With a `times` value of -0.8 and an `unless` value of 0.25 the weight is
// 0.8 x 0.75 = 0.6. The sign is dropped and the result stays between 0 and 1.
float PosedFigure::entry_weight(const AnimationStateMachine* machine,
                                const BoundEntry& entry) const {
  if (machine == nullptr) return entry.times == 0 ? 1.0f : 0.0f;
  const std::uint32_t* p = entry_parameters_.data() + entry.first;
  float w = 1;
  for (const std::uint32_t* end = p + entry.times; p != end; ++p)
    w *= std::min(1.0f, std::abs(machine->parameter_value(*p)));
  for (const std::uint32_t* end = p + entry.unless; p != end; ++p) {
    w *= 1 - std::min(1.0f, std::abs(machine->parameter_value(*p)));
  }
  return w;
}

// Takes the place in the clip as a share of its length, not in seconds, so that the parts of a mix
// stay in step: phase 0.5 samples a clip of 1.2 seconds at 0.6 and one of 0.8 at 0.4. `out` must
// not be working pose 1, which is used as scratch here.
void PosedFigure::sample_phase(const AnimationStateMachine* machine, std::size_t index, float phase,
                               bool loop, std::span<JointPose> out) {
  const PoseLibrary& library = *library_;
  const PoseClip& c = library.clips[index];
  if (c.mix.empty()) {
    sample(library.skeleton, c, phase * c.length, loop, out);
    return;
  }
  // Weighted running blend of the entries, then the rest clip for what is left.
  float total = 0;
  const std::span<JointPose> scratch = working_pose(1, out.size());
  const auto add = [&](std::size_t clip_index, float w) {
    if (w <= 0) return;
    const PoseClip& part = library.clips[clip_index];
    sample(library.skeleton, part, phase * part.length, loop, total == 0 ? out : scratch);
    // Dividing by the total so far keeps the earlier parts in proportion. Weights 0.5, 0.3 and 0.2
    // blend in by 0.3/0.8 = 0.375 and then 0.2/1 = 0.2, which leaves the first part its 0.5. The
    // first part is sampled straight into `out`, as there is nothing to blend it with.
    if (total > 0) blend(out, scratch, w / (total + w), out);
    total += w;
  };
  const BoundEntry* entries = mix_entries_.data() + clip_entries_[index];
  float sum = 0;
  for (std::size_t e = 0; e < c.mix.size(); ++e) sum += entry_weight(machine, entries[e]);
  // Weights adding up to more than 1 are scaled down to 1: a sum of 1.6 gives a scale of 0.625.
  // Smaller sums are left alone so that the rest clip can take the remainder.
  const float scale = sum > 1 ? 1 / sum : 1;
  for (std::size_t e = 0; e < c.mix.size(); ++e) {
    add(c.mix[e].clip, entry_weight(machine, entries[e]) * scale);
  }
  // With a sum of 0.7 the rest clip gets 0.3. Without a rest clip the running blend evens out the
  // shortfall, so a single entry of weight 0.3 shows in full.
  if (c.rest) add(*c.rest, 1 - std::min(sum, 1.0f));
  if (total == 0) rest_pose(library.skeleton, out);
}

std::optional<std::size_t> PosedFigure::clip_of_state(std::size_t state) const {
  return state < state_clips_.size() ? state_clips_[state] : std::nullopt;
}

// Expects the machine to have been evaluated already this frame. Where it returns early, the
// joints keep the transforms they had.
void PosedFigure::evaluate(float delta) {
  if (!bound_ && !bind()) return;
  if (failed_) return;
  AnimationStateMachine* machine = machine_.get();
  if (machine != nullptr && !machine->enabled()) return;  // held where it stands
  const Controller* controller = machine != nullptr ? machine->controller_data() : nullptr;
  if (controller == nullptr) {
    if (!own_clip_) return;
    const PoseClip& c = library_->clips[*own_clip_];
    own_time_ += delta * speed;
    // A mix has no length of its own, so one pass of it takes a second at speed 1. With a negative
    // speed the remainder and the phase are negative, and sample wraps them because loop is passed
    // as true.
    const float length = c.mix.empty() ? c.length : 1.0f;
    own_time_ = std::fmod(own_time_, length);
    sample_phase(machine, *own_clip_, own_time_ / length, true, pose_);
    write_pose();
    return;
  }
  const auto phase_of = [&](const AnimationStateMachine::StatePlay& play) {
    const StateDef& state = controller->states[play.state];
    // Passes are counted in the controller's clip length, so the pose clip is stretched to fit:
    // one second into a state of length 2 is phase 0.5, whatever the pose clip's own length. At
    // 2.3 passes a looping state is at 0.3, while one that does not loop holds at 1.
    const float passes = play.time / state.length;
    return state.loop ? passes - std::floor(passes) : std::min(passes, 1.0f);
  };
  const auto pose_state = [&](const AnimationStateMachine::StatePlay& play,
                              std::span<JointPose> out) {
    if (const auto c = clip_of_state(play.state)) {
      // The state's loop flag has to go along: at phase 1 a looping sample would wrap to the
      // clip's start instead of holding its end.
      sample_phase(machine, *c, phase_of(play), controller->states[play.state].loop, out);
    } else {
      rest_pose(library_->skeleton, out);
    }
  };
  const auto current = machine->current_play();
  if (!current) return;
  pose_state(*current, pose_);
  if (const auto leaving = machine->leaving_play()) {
    const std::span<JointPose> left = working_pose(0, pose_.size());
    pose_state(*leaving, left);
    // blend_weight is the current state's share, so the state being left goes first. Writing into
    // pose_ while reading it is allowed by blend.
    blend(left, pose_, machine->blend_weight(), pose_);
  }
  write_pose();
}

void PosedFigure::fetch_own() const {
  for (std::size_t at = 0; at < sizeof(PosedFigure); at += kLine)
    __builtin_prefetch(reinterpret_cast<const char*>(this) + at);
}

// Only a hint to the processor, with no effect on results. The pose is fetched for writing, since
// evaluate is about to overwrite it.
void PosedFigure::fetch_poses() const {
  const auto* pose = reinterpret_cast<const char*>(pose_.data());
  for (std::size_t at = 0; at < pose_.size() * sizeof(JointPose); at += kLine)
    __builtin_prefetch(pose + at, 1);
  __builtin_prefetch(joints_.data());
}

void PosedFigure::write_pose() {
  // The joints are found and their transforms fetched a batch at a time
  // before any is written: their cache misses then overlap instead of each
  // write waiting for its own.
  constexpr std::size_t kBatch = 16;
  std::array<Transform*, kBatch> batch{};
  const std::span<const JointPose> current = pose_;
  for (std::size_t first = 0; first < joints_.size(); first += kBatch) {
    // The last batch may be short: 20 joints go as 16 and then 4.
    const std::size_t count = std::min(kBatch, joints_.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
      Object* joint = joints_[first + i].get();
      batch[i] = joint != nullptr ? &joint->transform() : nullptr;
      if (batch[i] != nullptr) __builtin_prefetch(batch[i], 1);
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Skips joints whose ref gives no object; the others get their local position and rotation,
      // and scale is not touched.
      if (batch[i] == nullptr) continue;
      batch[i]->set_local_position(current[first + i].position);
      batch[i]->set_local_rotation(current[first + i].rotation);
    }
  }
}

}  // namespace wf::animation
