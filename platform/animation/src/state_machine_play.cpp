// The state machine's frame: transitions, clip time, root motion and events.
#include <algorithm>
#include <cmath>
#include <exception>

#include "wf/animation/state_machine.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/motion_receiver.h"

namespace wf::animation {

// Flags count as 1 or 0, so a motion term multiplied by one is switched on or off by it.
float AnimationStateMachine::numeric(std::size_t parameter) const {
  const ParameterValue& v = values_[parameter];
  switch (data_->parameters[parameter].kind) {
    case ParameterKind::real:
      return v.real;
    case ParameterKind::integer:
      return static_cast<float>(v.integer);
    case ParameterKind::boolean:
    case ParameterKind::trigger:
      return v.flag ? 1.0f : 0.0f;
  }
  return 0.0f;
}

// Each test reads one field of the value, so it must suit the parameter's kind: equality reads the
// integer, and the truth tests read the flag. For integers the threshold is cut towards zero
// before comparing.
bool AnimationStateMachine::holds(const Condition& c) const {
  const ParameterValue& v = values_[c.parameter];
  const bool integer = data_->parameters[c.parameter].kind == ParameterKind::integer;
  const int whole = static_cast<int>(c.value);
  switch (c.test) {
    case ConditionTest::greater:
      return integer ? v.integer > whole : v.real > c.value;
    case ConditionTest::less:
      return integer ? v.integer < whole : v.real < c.value;
    case ConditionTest::equals:
      return v.integer == whole;
    case ConditionTest::not_equal:
      return v.integer != whole;
    case ConditionTest::is_true:
    case ConditionTest::is_set:
      return v.flag;
    case ConditionTest::is_false:
      return !v.flag;
  }
  return false;
}

bool AnimationStateMachine::may_fire(const TransitionDef& t) const {
  // The exit time is measured in passes and not wrapped, so 1.5 means halfway through the second
  // pass, and the test stays true from then on. The tolerance lets a time just short of the mark
  // through despite rounding.
  if (t.exit_time) {
    const double passes = current_->time / data_->states[current_->state].length;
    if (passes + kTimeTolerance < *t.exit_time) return false;
  }
  // An empty condition list holds, so a transition without conditions depends on its exit time
  // alone, or fires at once if it has none.
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [this](const Condition& c) { return holds(c); });
}

// Takes the first transition that may fire, in the controller's order, and at most one per call.
void AnimationStateMachine::choose_transition() {
  for (const std::size_t index : data_->tried_from[current_->state]) {
    const TransitionDef& t = data_->transitions[index];
    // A transition without a source state applies from anywhere. Unless to_self is set, it must
    // not restart the state it leads to while that state is playing.
    if (!t.from && !t.to_self && t.to == current_->state) continue;
    if (!may_fire(t)) continue;
    // Only the transition that fires uses up its triggers; those tested by rejected ones stay set
    // for a later frame.
    for (const Condition& c : t.conditions) {
      if (data_->parameters[c.parameter].kind == ParameterKind::trigger) {
        values_[c.parameter].flag = false;
      }
    }
    if (t.duration > 0) {
      // Firing during a blend replaces outgoing_, so the state that was being left before
      // disappears from the blend. A duration of zero cuts over directly and ends any running
      // blend.
      outgoing_ = *current_;
      blend_elapsed_ = 0;
      blend_duration_ = t.duration;
    } else {
      outgoing_.reset();
    }
    current_ = Playing{t.to, 0};
    return;
  }
}

// Queues the events that fall within from up to, but not including, to. An event exactly at to
// belongs to the next step, so consecutive steps neither repeat nor miss it.
void AnimationStateMachine::collect_events(const StateDef& s, double from, double to) {
  const std::size_t first = due_events_.size();
  const double length = s.length;
  for (const TimedEvent& e : s.events) {
    if (s.loop) {
      // Every pass k puts the event at k x length + its time.
      for (double k = std::max(0.0, std::ceil((from - e.time) / length));; ++k) {
        // Example: length 2, event at 0.5, step from 3 to 5. The first k is ceil(2.5 / 2) = 2,
        // giving 4.5, which is due; k = 3 gives 6.5 and ends the loop. A long step can queue the
        // same event several times.
        const double at = k * length + e.time;
        if (at >= to) break;
        due_events_.emplace_back(at, &e);
      }
    } else if (e.time < length ? (from <= e.time && e.time < to)
                               : (from < length && to >= length)) {
      // An event at the very end of a clip that does not loop fires in the step that reaches the
      // end, even if it stops exactly there. Waiting for the next step could lose it, as a
      // transition may leave the state first.
      due_events_.emplace_back(e.time, &e);
    }
  }
  // Sorts only what this call added, so events of a state queued earlier stay in front. Equal
  // times keep the order of the state's event list.
  std::stable_sort(due_events_.begin() + static_cast<std::ptrdiff_t>(first), due_events_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

AnimationStateMachine::Motion AnimationStateMachine::advance(Playing& playing, float delta) {
  const StateDef& s = data_->states[playing.state];
  const double from = playing.time;
  const double to = from + static_cast<double>(delta) * s.speed;
  // The clock runs on past the length even without looping; exit times beyond one pass depend on
  // that.
  playing.time = to;
  collect_events(s, from, to);
  // A clip that does not loop moves only while it plays.
  const double moving =
      s.loop ? to - from : std::min(to, double(s.length)) - std::min(from, double(s.length));
  Motion m;
  // Example: length 1 without looping, step from 0.9 to 1.2. Only 0.1 of it moves the object, and
  // a later step moves nothing.
  if (moving <= 0) return m;
  for (const MotionTerm& term : s.motion) {
    float factor = 1;
    for (const std::size_t p : term.times) factor *= numeric(p);
    m.velocity += term.velocity * factor;
    m.turn += term.turn * factor;
  }
  // Turns rates into amounts: from here on velocity holds a distance and turn an angle in degrees
  // for this step.
  m.velocity *= static_cast<float>(moving);
  m.turn *= static_cast<float>(moving);
  return m;
}

// The motion is relative to the object's own facing, so it is rotated into world directions first.
// A MotionReceiver that returns true has taken the offset; otherwise the position is changed
// directly.
void AnimationStateMachine::move_object(const Motion& motion) {
  Transform& t = transform();
  const quat rotation = t.rotation();
  const vec3 offset = rotation * motion.velocity;
  if (offset != vec3(0)) {
    const Ref<AnimationStateMachine> self(this);
    MotionReceiver* receiver = object().get_component<MotionReceiver>();
    const bool received = receiver != nullptr && receiver->receive_root_motion(offset);
    // The receiver may have destroyed this machine, and t would then be invalid.
    if (!self) return;
    if (!received) t.set_position(t.position() + offset);
  }
  if (motion.turn != 0) t.set_rotation(rotation * angle_axis_degrees(motion.turn, kUp));
}

void AnimationStateMachine::call(Object& target, const TimedEvent& event) {
  // Collects handles before calling anything, because an entry point may add or remove components
  // and upset a loop over the live list.
  std::vector<Handle> receivers;
  for (const auto& c : target.components()) {
    if (c->type().find_method(event.call) != nullptr) receivers.push_back(c->handle());
  }
  if (receivers.empty()) {
    warn_once(event.call,
              fmt::format("\"{}\": no component has the animation event's entry point {}",
                          target.path(), event.call));
    return;
  }
  for (const Handle h : receivers) {
    Component* c = engine().resolve_component(h);
    if (c == nullptr) continue;  // an earlier call removed it
    const MethodInfo& method = *c->type().find_method(event.call);
    Value argument;
    // An argument that cannot be converted skips this receiver only; the others are still called.
    if (!coerce_value(event.argument, method.argument, argument)) {
      log::warning("\"{}\": animation event {}.{} takes {}, not {}", target.path(), c->type().name,
                   event.call, to_string(method.argument), to_string(kind_of(event.argument)));
      continue;
    }
    // An exception is logged and goes no further, so the remaining receivers and events still run.
    try {
      method.call(*c, argument);
    } catch (const std::exception& e) {
      log::error("{}.{} on \"{}\" threw: {}", c->type().name, event.call, target.path(), e.what());
    }
  }
}

void AnimationStateMachine::fire_events() {
  if (due_events_.empty()) return;
  // Entry points may disable or destroy this machine or its object.
  const Ref<AnimationStateMachine> self(this);
  const ObjectRef owner = object().ref();
  std::vector<std::pair<double, const TimedEvent*>> due;
  // Works on a local list, so anything that changes due_events_ during a call cannot disturb this
  // loop.
  due.swap(due_events_);
  for (const auto& [when, event] : due) {
    // Checked again before each event, since the previous one may have destroyed the object or the
    // machine; the remaining events are then dropped.
    Object* target = owner.get();
    if (target == nullptr || !self) return;
    call(*target, *event);
  }
  if (self) {
    due.clear();
    due_events_.swap(due);  // keeps the capacity
  }
}

// Runs one step in a fixed order: choose a transition, advance the clocks, move the object, then
// call the events. A newly entered state therefore plays in the same step, and entry points see
// the object already moved.
void AnimationStateMachine::evaluate(float delta) {
  if (loaded() == nullptr) return;
  // Events point into the controller; keep it while they run.
  const std::shared_ptr<const Controller> keep = data_;
  choose_transition();
  // A negative product counts as zero, so time does not run backwards.
  const float step = std::max(0.0f, delta * speed);
  Motion motion;
  if (outgoing_) {
    // Both states advance during a blend and both queue events, those of the state being left
    // first.
    const Motion leaving = advance(*outgoing_, step);
    const Motion entering = advance(*current_, step);
    blend_elapsed_ += step;
    // choose_transition sets outgoing_ only with a duration above zero, so this division is
    // defined.
    const float w = std::min(1.0f, blend_elapsed_ / blend_duration_);
    motion.velocity = glm::mix(leaving.velocity, entering.velocity, w);
    motion.turn = leaving.turn + (entering.turn - leaving.turn) * w;
    // The last blended step has a weight of 1; from the next one on, only the current state
    // advances.
    if (blend_elapsed_ >= blend_duration_) outgoing_.reset();
  } else {
    motion = advance(*current_, step);
  }
  if (rootMotion) {
    const Ref<AnimationStateMachine> self(this);
    move_object(motion);
    // Moving the object can run a receiver that destroys this machine, after which no member may
    // be touched.
    if (!self) return;
  }
  fire_events();
}

}  // namespace wf::animation
