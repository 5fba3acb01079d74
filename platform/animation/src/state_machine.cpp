// The state machine's life cycle and its parameters.
#include "wf/animation/state_machine.h"

#include <algorithm>
#include <cmath>

#include "wf/animation/animation_system.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::animation {

void AnimationStateMachine::describe(TypeBuilder<AnimationStateMachine>& t) {
  t.field("controller", &AnimationStateMachine::controller);
  t.field("rootMotion", &AnimationStateMachine::rootMotion);
  t.field("speed", &AnimationStateMachine::speed);
}
WF_REGISTER_COMPONENT(AnimationStateMachine);

void AnimationStateMachine::on_enable() {
  // Read a scene's controller at once, so a broken file stops the load; code
  // that adds the component names its controller afterwards.
  if (!controller.empty()) loaded();
  engine().system<AnimationSystem>().add(*this);
}

void AnimationStateMachine::on_disable() {
  // Not being listed means there is nothing to remove, so the engine is not asked for the system.
  if (system_slot_ == kNotListed) return;
  engine().system<AnimationSystem>().remove(*this);
}

// Loads the controller on first use and returns the kept one afterwards. A failed load is
// remembered and not repeated, but an empty controller name is checked again on each call, so code
// can set it later. A non-null result also means that current_ is set and values_ filled, which
// state, state_time and normalized_time depend on.
const Controller* AnimationStateMachine::loaded() {
  if (data_ != nullptr) return data_.get();
  if (load_failed_) return nullptr;
  if (controller.empty()) {
    if (!reported_empty_) {
      reported_empty_ = true;
      log::warning("AnimationStateMachine on \"{}\" has no controller", object().path());
    }
    return nullptr;
  }
  std::string problem;
  data_ = engine().system<AnimationSystem>().controller(controller.name, problem);
  if (data_ == nullptr) {
    load_failed_ = true;
    engine().fail(fmt::format("\"{}\": field \"AnimationStateMachine.controller\": {}",
                              object().path(), problem));
    return nullptr;
  }
  // values_ runs parallel to the controller's parameters. Each entry carries a real, an integer
  // and a flag, and the parameter's kind decides which one counts.
  values_.clear();
  for (const ParameterDef& p : data_->parameters) {
    values_.push_back({p.default_real, p.default_integer, p.default_flag});
  }
  current_ = Playing{data_->start, 0};
  return data_.get();
}

// Remembers names, not messages: after one warning about a name, a different complaint about the
// same name stays silent. Animation event names share this list with parameter names.
void AnimationStateMachine::warn_once(std::string_view name, const std::string& message) {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  log::warning("{}", message);
}

// Turns a name into an index into values_, loading the controller if needed. The fits test checks
// the parameter's kind, and wanted completes the warning when it does not match. All setters and
// getters by name pass through here, so a bad name leaves values untouched.
std::optional<std::size_t> AnimationStateMachine::find(std::string_view name,
                                                       bool (*fits)(ParameterKind),
                                                       const char* wanted) {
  const Controller* c = loaded();
  if (c == nullptr) return std::nullopt;
  const auto index = c->parameter(name);
  if (!index) {
    warn_once(name, fmt::format("\"{}\": the animation controller has no parameter \"{}\"",
                                object().path(), name));
    return std::nullopt;
  }
  if (!fits(c->parameters[*index].kind)) {
    warn_once(name, fmt::format("\"{}\": animation parameter \"{}\" is not {}", object().path(),
                                name, wanted));
    return std::nullopt;
  }
  return index;
}

namespace {
bool is_real(ParameterKind k) {
  return k == ParameterKind::real;
}
bool is_integer(ParameterKind k) {
  return k == ParameterKind::integer;
}
// Triggers are stored as flags too, so the bool functions accept them, and set_trigger and
// reset_trigger can be built on set_bool.
bool is_flag(ParameterKind k) {
  return k == ParameterKind::boolean || k == ParameterKind::trigger;
}
}  // namespace

void AnimationStateMachine::set_float(std::string_view name, float value) {
  if (const auto i = find(name, is_real, "a float")) values_[*i].real = value;
}

void AnimationStateMachine::set_float(std::string_view name, float target, float damp_time,
                                      float step) {
  const auto i = find(name, is_real, "a float");
  if (!i) return;
  float& value = values_[*i].real;
  // Jumps straight to the target, which also avoids dividing by zero below.
  if (damp_time <= 0) {
    value = target;
    return;
  }
  // Closes the gap exponentially. From 0 towards 1, a step equal to damp_time reaches about 0.63.
  // Two half steps give the same result as one whole step, so the frame rate does not change the
  // curve. A negative step counts as zero and leaves the value alone.
  value = target + (value - target) * std::exp(-std::max(step, 0.0f) / damp_time);
}

void AnimationStateMachine::set_integer(std::string_view name, int value) {
  if (const auto i = find(name, is_integer, "an int")) values_[*i].integer = value;
}

void AnimationStateMachine::set_bool(std::string_view name, bool value) {
  if (const auto i = find(name, is_flag, "a bool or a trigger")) values_[*i].flag = value;
}

// The flag stays set until a transition that tests it fires, or until it is reset.
void AnimationStateMachine::set_trigger(std::string_view name) {
  set_bool(name, true);
}
void AnimationStateMachine::reset_trigger(std::string_view name) {
  set_bool(name, false);
}

// A name that cannot be used reads as zero. Even reading may load the controller, so the getters
// are not const.
float AnimationStateMachine::get_float(std::string_view name) {
  const auto i = find(name, is_real, "a float");
  return i ? values_[*i].real : 0.0f;
}

int AnimationStateMachine::get_integer(std::string_view name) {
  const auto i = find(name, is_integer, "an int");
  return i ? values_[*i].integer : 0;
}

bool AnimationStateMachine::get_bool(std::string_view name) {
  const auto i = find(name, is_flag, "a bool or a trigger");
  return i && values_[*i].flag;
}

// The view points into the controller's data and must not outlive it.
std::string_view AnimationStateMachine::state() {
  if (loaded() == nullptr) return {};
  return data_->states[current_->state].name;
}

float AnimationStateMachine::state_time() {
  return loaded() != nullptr ? current_->time : 0.0f;
}

// Counts passes without wrapping: a time of 3 in a state of length 2 gives 1.5, whether or not the
// state loops.
float AnimationStateMachine::normalized_time() {
  if (loaded() == nullptr) return 0.0f;
  return current_->time / data_->states[current_->state].length;
}

// Does not load anything, so it returns nothing until the controller has been loaded by another
// call.
std::optional<AnimationStateMachine::StatePlay> AnimationStateMachine::current_play() const {
  if (!current_) return std::nullopt;
  return StatePlay{current_->state, static_cast<float>(current_->time)};
}

// Has a value only while a timed transition is still blending.
std::optional<AnimationStateMachine::StatePlay> AnimationStateMachine::leaving_play() const {
  if (!outgoing_) return std::nullopt;
  return StatePlay{outgoing_->state, static_cast<float>(outgoing_->time)};
}

// The share of the current state: 0.1 elapsed of 0.4 gives 0.25. With nothing being left, the
// current state has full weight.
float AnimationStateMachine::blend_weight() const {
  if (!outgoing_ || blend_duration_ <= 0) return 1.0f;
  return std::min(1.0f, blend_elapsed_ / blend_duration_);
}

}  // namespace wf::animation
