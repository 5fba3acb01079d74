#pragma once
// Animation controllers: the parameters, states and transitions that an
// AnimationStateMachine plays. A controller is a JSON file of the data folder
// (assets/animation/*.json), shared by every machine that names it:
//
//   {
//     "parameters": [{"name": "Speed", "type": "float", "default": 0},
//                    {"name": "Run", "type": "bool"},
//                    {"name": "SwingCount", "type": "int"},
//                    {"name": "Go", "type": "trigger"}],
//     "start": "Idle",                       // optional; the first state by default
//     "states": [{
//       "name": "Walk",
//       "clip": {"name": "walk", "length": 1.0, "loop": true},
//       "speed": 1,                          // optional playback rate of the clip
//       "motion": [                          // optional root motion, summed
//         {"velocity": [0, 0, 1.5], "times": ["Speed"]},
//         {"velocity": [0, 0, 2.5], "times": ["Speed", "Run"]},
//         {"turn": 90, "times": ["mouseX"]}],
//       "events": [{"time": 0.25, "call": "footStep"},
//                  {"time": 0.5, "call": "ApplyDamage", "argument": 10}]
//     }],
//     "transitions": [{
//       "from": "Walk",                      // a state, or "any"
//       "to": "Idle",
//       "conditions": [{"parameter": "Speed", "test": "less", "value": 0.1}],
//       "exit_time": 0.9,                    // optional, in passes of the clip
//       "duration": 0.2,                     // optional blend, seconds (0)
//       "to_self": false                     // optional, "any" transitions only
//     }]
//   }
//
// Root motion: each term is a velocity (units per second of clip time, in the
// object's own frame) and a turn rate (degrees per second about the object's
// up axis), multiplied by the values of the parameters it names (a bool or a
// trigger counts 1 when set, else 0); a state's motion is the sum of its terms.
//
// A transition with an exit time waits until its state has played that many
// passes of its clip (1 is the end of the first pass, 1.5 halfway through the
// second); a blend lasts `duration` seconds, during which the state left
// keeps playing. A transition may also start during a blend; the state being
// left then drops out at once.
//
// Conditions: floats test "greater" or "less"; ints also "equals" and
// "not_equal" (whole-number values); bools "true" (the default) or "false";
// triggers "set" (the default). A transition needs a condition or an exit
// time. Any-state transitions are tried before the current state's own, each
// group in file order; the first whose conditions hold wins.
//
// Timed events call the entry point `call` (with the optional constant
// argument) on the components of the machine's object; their times lie
// within the clip.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/asset.h"
#include "wf/core/math.h"
#include "wf/core/value.h"

namespace wf::animation {

struct ControllerFile {};  // asset kind tag: controllers by data-folder path

enum class ParameterKind { real, integer, boolean, trigger };

struct ParameterDef {
  std::string name;
  ParameterKind kind = ParameterKind::real;
  float default_real = 0;
  int default_integer = 0;
  bool default_flag = false;
};

struct MotionTerm {
  vec3 velocity{0, 0, 0};
  float turn = 0;
  std::vector<std::size_t> times;  // parameter indices
};

struct TimedEvent {
  float time = 0;  // seconds into the clip
  std::string call;
  Value argument;
};

struct StateDef {
  std::string name;
  std::string clip;
  float length = 1;  // seconds, above zero
  bool loop = false;
  float speed = 1;
  std::vector<MotionTerm> motion;
  std::vector<TimedEvent> events;  // in time order
};

enum class ConditionTest { greater, less, equals, not_equal, is_true, is_false, is_set };

struct Condition {
  std::size_t parameter = 0;
  ConditionTest test = ConditionTest::is_set;
  float value = 0;  // ints compare against its whole-number value
};

struct TransitionDef {
  std::optional<std::size_t> from;  // empty: any state
  std::size_t to = 0;
  std::vector<Condition> conditions;
  std::optional<float> exit_time;
  float duration = 0;
  bool to_self = false;
};

struct Controller {
  std::vector<ParameterDef> parameters;
  std::vector<StateDef> states;  // never empty
  std::vector<TransitionDef> transitions;
  std::size_t start = 0;
  // Per state: the indices of the transitions tried from it, any-state
  // transitions first.
  std::vector<std::vector<std::size_t>> tried_from;

  std::optional<std::size_t> parameter(std::string_view name) const;
  std::optional<std::size_t> state(std::string_view name) const;
};

// The controller that `text` describes, or nothing with `problem` naming the
// key and what is wrong with it.
std::shared_ptr<const Controller> parse_controller(std::string_view text, std::string& problem);

}  // namespace wf::animation
