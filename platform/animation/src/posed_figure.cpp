#include "wf/animation/posed_figure.h"

#include <algorithm>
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
Object* find_descendant(Object& root, const std::string& name) {
  for (Transform* child : root.transform().children()) {
    if (child->object().name() == name) return &child->object();
    if (Object* deeper = find_descendant(child->object(), name)) return deeper;
  }
  return nullptr;
}
}  // namespace

bool PosedFigure::bind() {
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
    joints_.push_back(found != nullptr ? found->ref() : ObjectRef());
  }
  pose_a_.resize(skeleton.joints.size());
  pose_b_.resize(skeleton.joints.size());
  scratch_.resize(skeleton.joints.size());
  rest_pose(skeleton, pose_a_);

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
  mix_entries_.clear();
  clip_entries_.clear();
  entry_parameters_.clear();
  const auto bind_parameters = [&](const std::vector<std::string>& names) {
    std::uint32_t bound = 0;
    for (const std::string& name : names) {
      if (const auto i = parameter(name)) {
        entry_parameters_.push_back(static_cast<std::uint32_t>(*i));
        ++bound;
      }
    }
    return bound;
  };
  for (const PoseClip& c : library_->clips) {
    clip_entries_.push_back(static_cast<std::uint32_t>(mix_entries_.size()));
    for (const MixEntry& entry : c.mix) {
      BoundEntry bound;
      bound.first = static_cast<std::uint32_t>(entry_parameters_.size());
      bound.times = bind_parameters(entry.times);
      bound.unless = bind_parameters(entry.unless);
      mix_entries_.push_back(bound);
    }
  }
  state_clips_.clear();
  if (controller != nullptr) {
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

void PosedFigure::sample_phase(const AnimationStateMachine* machine, std::size_t index, float phase,
                               bool loop, Pose& out) {
  const PoseLibrary& library = *library_;
  const PoseClip& c = library.clips[index];
  if (c.mix.empty()) {
    sample(library.skeleton, c, phase * c.length, loop, out);
    return;
  }
  // Weighted running blend of the entries, then the rest clip for what is left.
  float total = 0;
  const auto add = [&](std::size_t clip_index, float w) {
    if (w <= 0) return;
    const PoseClip& part = library.clips[clip_index];
    Pose& target = total == 0 ? out : scratch_;
    sample(library.skeleton, part, phase * part.length, loop, target);
    if (total > 0) blend(out, scratch_, w / (total + w), out);
    total += w;
  };
  const BoundEntry* entries = mix_entries_.data() + clip_entries_[index];
  float sum = 0;
  for (std::size_t e = 0; e < c.mix.size(); ++e) sum += entry_weight(machine, entries[e]);
  const float scale = sum > 1 ? 1 / sum : 1;
  for (std::size_t e = 0; e < c.mix.size(); ++e) {
    add(c.mix[e].clip, entry_weight(machine, entries[e]) * scale);
  }
  if (c.rest) add(*c.rest, 1 - std::min(sum, 1.0f));
  if (total == 0) rest_pose(library.skeleton, out);
}

std::optional<std::size_t> PosedFigure::clip_of_state(std::size_t state) const {
  return state < state_clips_.size() ? state_clips_[state] : std::nullopt;
}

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
    const float length = c.mix.empty() ? c.length : 1.0f;
    own_time_ = std::fmod(own_time_, length);
    sample_phase(machine, *own_clip_, own_time_ / length, true, pose_a_);
    write_pose();
    return;
  }
  const auto phase_of = [&](const AnimationStateMachine::StatePlay& play) {
    const StateDef& state = controller->states[play.state];
    const float passes = play.time / state.length;
    return state.loop ? passes - std::floor(passes) : std::min(passes, 1.0f);
  };
  const auto pose_state = [&](const AnimationStateMachine::StatePlay& play, Pose& out) {
    if (const auto c = clip_of_state(play.state)) {
      sample_phase(machine, *c, phase_of(play), controller->states[play.state].loop, out);
    } else {
      rest_pose(library_->skeleton, out);
    }
  };
  const auto current = machine->current_play();
  if (!current) return;
  pose_state(*current, pose_a_);
  if (const auto leaving = machine->leaving_play()) {
    pose_state(*leaving, pose_b_);
    blend(pose_b_, pose_a_, machine->blend_weight(), pose_a_);
  }
  write_pose();
}

void PosedFigure::write_pose() {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    Object* joint = joints_[i].get();
    if (joint == nullptr) continue;
    joint->transform().set_local_position(pose_a_[i].position);
    joint->transform().set_local_rotation(pose_a_[i].rotation);
  }
}

}  // namespace wf::animation
