#pragma once
// The animation state machine: plays a controller (controller.h) on its
// object, driven by named parameters that game code sets.
//
// Once per frame, in the engine's animation slot, an enabled machine
//   1. takes the first transition that may fire (consuming the triggers it
//      tests) and, for a blend, keeps the state it leaves playing beside;
//   2. advances its states' clip time by the frame time x `speed` x the
//      state's speed (a negative `speed` counts as zero);
//   3. with `rootMotion` on, moves and turns its object by the clips' motion
//      (weighted across a blend) through the object's MotionReceiver when it
//      has one, else by its transform;
//   4. calls the timed events the clip time passed, on every component of the
//      object that has the entry point (enabled or not): once per pass of a
//      clip, so once per loop of a looping one; states blending out still
//      call theirs. A clip that does not loop plays its events and motion
//      once and then holds. An event at a clip's very end fires when the
//      pass reaches it.
// Disabled, it neither plays nor moves; its parameters keep their values.
//
// Parameters are set by name. Ints and floats are set with their own
// setters; bools and triggers are interchangeable (a trigger is a bool that
// the transition testing it clears). A name the controller lacks, or a
// setter of the wrong kind, is logged once per name and ignored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wf/animation/controller.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/core/slot_list.h"

namespace wf::animation {

class AnimationStateMachine : public Component {
 public:
  WF_COMPONENT_TYPE(AnimationStateMachine)

  // e.g. "assets/animation/player.json"; read once, when first needed.
  Asset<ControllerFile> controller;
  bool rootMotion = true;
  float speed = 1;

  void on_enable() override;
  void on_disable() override;

  // --- Parameters -------------------------------------------------------
  void set_float(std::string_view name, float value);
  // Moves the value toward `target` as a first-order lag: after `damp_time`
  // seconds of steps the remaining gap is 1/e of what it was, whatever the
  // step length. A damp time of zero or less sets the target at once.
  void set_float(std::string_view name, float target, float damp_time, float step);
  void set_integer(std::string_view name, int value);
  void set_bool(std::string_view name, bool value);
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  float get_float(std::string_view name);
  int get_integer(std::string_view name);
  // Bools and triggers; a trigger reads true until a transition uses it.
  bool get_bool(std::string_view name);

  void set_root_motion(bool on) { rootMotion = on; }
  bool root_motion() const { return rootMotion; }

  // --- What plays -------------------------------------------------------
  // The current state's name; empty without a controller.
  std::string_view state();
  // Clip seconds played in the current state, and that in passes of its clip.
  float state_time();
  float normalized_time();
  bool in_transition() const { return outgoing_.has_value(); }

  // For what poses from the machine (posed figures): a playing state and
  // its clip seconds since it was entered.
  struct StatePlay {
    std::size_t state = 0;
    float time = 0;
  };
  // The controller, or null while there is none.
  const Controller* controller_data() { return loaded(); }
  std::optional<StatePlay> current_play() const;
  // The state being left during a blend.
  std::optional<StatePlay> leaving_play() const;
  // The current state's share of a blend, 0 to 1 (1 outside blends).
  float blend_weight() const;
  // A parameter's value by index into the controller's list, as root
  // motion reads it (bools and triggers are 0 or 1).
  float parameter_value(std::size_t index) const { return numeric(index); }

  // The frame's evaluation; the animation system calls it.
  void evaluate(float delta);

 private:
  friend class AnimationSystem;

  struct Playing {
    std::size_t state = 0;
    double time = 0;  // clip seconds since the state was entered
  };
  struct ParameterValue {
    float real = 0;
    int integer = 0;
    bool flag = false;
  };
  struct Motion {
    vec3 velocity{0, 0, 0};
    float turn = 0;
  };

  // The controller, read on first use; null while there is none.
  const Controller* loaded();
  std::optional<std::size_t> find(std::string_view name, bool (*fits)(ParameterKind),
                                  const char* wanted);
  float numeric(std::size_t parameter) const;
  bool holds(const Condition& condition) const;
  bool may_fire(const TransitionDef& transition) const;
  void choose_transition();
  Motion advance(Playing& playing, float delta);
  void move_object(const Motion& motion);
  void call(Object& object, const TimedEvent& event);
  void collect_events(const StateDef& state, double from, double to);
  void fire_events();
  void warn_once(std::string_view name, const std::string& message);

  std::shared_ptr<const Controller> data_;
  bool load_failed_ = false;
  bool reported_empty_ = false;
  std::vector<ParameterValue> values_;
  std::optional<Playing> current_;
  std::optional<Playing> outgoing_;
  float blend_elapsed_ = 0;
  float blend_duration_ = 0;
  std::vector<std::pair<double, const TimedEvent*>> due_events_;  // clip time, event
  std::vector<std::string> warned_;
  std::uint32_t system_slot_ = kNotListed;  // place in the animation system's list
};

}  // namespace wf::animation
