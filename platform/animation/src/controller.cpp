// Reading controller files.
#include "wf/animation/controller.h"

#include <algorithm>
#include <cmath>

#include "json_reading.h"

namespace wf::animation {

using namespace detail;

// Names are looked up while loading. Conditions and motion terms store the index, so parameters
// must keep their order afterwards.
std::optional<std::size_t> Controller::parameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return i;
  }
  return std::nullopt;
}

// Gives the index that transitions and the start state store in place of the name.
std::optional<std::size_t> Controller::state(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return i;
  }
  return std::nullopt;
}

namespace {

// The bound keeps the cast to int within range, and infinities fail it. NaN fails the first test,
// as it never equals itself. So 3 passes, 3.5 does not, and neither does 2.1e9, although an int
// could hold it.
bool whole(float v) {
  return std::floor(v) == v && std::abs(v) < 2.0e9f;
}

ParameterDef read_parameter(const json& j, const std::string& path) {
  object_at(j, path);
  allow_keys(j, path, {"name", "type", "default"});
  ParameterDef p;
  p.name = string_at(required(j, path, "name"), key_path(path, "name"));
  if (p.name.empty()) fail(key_path(path, "name"), "a parameter needs a name");
  const std::string type_path = key_path(path, "type");
  const std::string type = string_at(required(j, path, "type"), type_path);
  const std::string default_path = key_path(path, "default");
  // Null means that no default was given. The pointer lets each type below read the value in its
  // own way, and the parameter keeps its built-in default when there is none.
  const json* given = j.contains("default") ? &j["default"] : nullptr;
  if (type == "float") {
    p.kind = ParameterKind::real;
    if (given) p.default_real = number_at(*given, default_path);
  } else if (type == "int") {
    p.kind = ParameterKind::integer;
    if (given) {
      const float v = number_at(*given, default_path);
      if (!whole(v)) fail(default_path, "expected a whole number");
      p.default_integer = static_cast<int>(v);
    }
  } else if (type == "bool") {
    p.kind = ParameterKind::boolean;
    if (given) p.default_flag = bool_at(*given, default_path);
  } else if (type == "trigger") {
    p.kind = ParameterKind::trigger;
    if (given) fail(default_path, "a trigger starts cleared and has no default");
  } else {
    fail(type_path, "expected float, int, bool or trigger, got \"" + type + "\"");
  }
  return p;
}

// The JSON type picks the type of the value, so 5 arrives as an int and 5.0 as a float.
Value read_argument(const json& j, const std::string& path) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_string()) return j.get<std::string>();
  // Must come before is_number(), which is true for integers as well and would turn them into
  // floats.
  if (j.is_number_integer()) {
    const float v = number_at(j, path);
    if (!whole(v)) fail(path, "expected a 32-bit integer");
    // The float serves only for the range test. The value is taken from the integer itself, so
    // 16777217, which a float would round to 16777216, arrives intact.
    return static_cast<int>(j.get<std::int64_t>());
  }
  if (j.is_number()) return number_at(j, path);
  fail(path, "expected a number, a string or true/false");
}

// The parameters must already be in c, because times is resolved against them here. Any kind of
// parameter is accepted, and a name listed twice is stored twice.
MotionTerm read_motion(const json& j, const std::string& path, const Controller& c) {
  object_at(j, path);
  allow_keys(j, path, {"velocity", "turn", "times"});
  MotionTerm term;
  if (j.contains("velocity")) term.velocity = vec3_at(j["velocity"], key_path(path, "velocity"));
  if (j.contains("turn")) term.turn = number_at(j["turn"], key_path(path, "turn"));
  if (j.contains("times")) {
    const std::string times_path = key_path(path, "times");
    const json& times = array_at(j["times"], times_path);
    for (std::size_t i = 0; i < times.size(); ++i) {
      const std::string name = string_at(times[i], index_path(times_path, i));
      const auto index = c.parameter(name);
      if (!index) fail(index_path(times_path, i), "no parameter \"" + name + "\"");
      term.times.push_back(*index);
    }
  }
  return term;
}

TimedEvent read_event(const json& j, const std::string& path, float length) {
  object_at(j, path);
  allow_keys(j, path, {"time", "call", "argument"});
  TimedEvent e;
  const std::string time_path = key_path(path, "time");
  e.time = number_at(required(j, path, "time"), time_path);
  // Both ends are allowed. The length is the clip's own, not divided by the state's speed, so in a
  // clip of length 2 an event at 2 is accepted and one at 2.1 is refused.
  if (e.time < 0 || e.time > length) fail(time_path, "expected a time within the clip");
  e.call = string_at(required(j, path, "call"), key_path(path, "call"));
  if (e.call.empty()) fail(key_path(path, "call"), "an event needs an entry point name");
  if (j.contains("argument")) e.argument = read_argument(j["argument"], key_path(path, "argument"));
  return e;
}

StateDef read_state(const json& j, const std::string& path, const Controller& c) {
  object_at(j, path);
  allow_keys(j, path, {"name", "clip", "speed", "motion", "events"});
  StateDef s;
  s.name = string_at(required(j, path, "name"), key_path(path, "name"));
  // The name "any" is reserved because read_transition takes it in "from" to mean every state, so
  // a state of that name could not be told apart there.
  if (s.name.empty() || s.name == "any")
    fail(key_path(path, "name"), "a state needs a name other than \"any\"");
  const std::string clip_path = key_path(path, "clip");
  const json& clip = object_at(required(j, path, "clip"), clip_path);
  allow_keys(clip, clip_path, {"name", "length", "loop"});
  s.clip = string_at(required(clip, clip_path, "name"), key_path(clip_path, "name"));
  s.length = number_at(required(clip, clip_path, "length"), key_path(clip_path, "length"));
  if (!(s.length > 0)) fail(key_path(clip_path, "length"), "expected a length above zero");
  if (clip.contains("loop")) s.loop = bool_at(clip["loop"], key_path(clip_path, "loop"));
  if (j.contains("speed")) {
    s.speed = number_at(j["speed"], key_path(path, "speed"));
    // Zero is allowed.
    if (s.speed < 0) fail(key_path(path, "speed"), "expected zero or more");
  }
  if (j.contains("motion")) {
    const std::string motion_path = key_path(path, "motion");
    const json& motion = array_at(j["motion"], motion_path);
    for (std::size_t i = 0; i < motion.size(); ++i) {
      s.motion.push_back(read_motion(motion[i], index_path(motion_path, i), c));
    }
  }
  if (j.contains("events")) {
    const std::string events_path = key_path(path, "events");
    const json& events = array_at(j["events"], events_path);
    for (std::size_t i = 0; i < events.size(); ++i) {
      s.events.push_back(read_event(events[i], index_path(events_path, i), s.length));
    }
    // Events may stand in any order in the file but are kept by rising time. The sort is stable,
    // so events at the same time stay in file order: A at 0.5, B at 0.2 and C at 0.5 become B, A,
    // C.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
  }
  return s;
}

// Finds the test by name, then checks that it suits the kind of parameter, so an unknown test and
// a misplaced one get different messages.
ConditionTest read_test(const std::string& name, ParameterKind kind, const std::string& path) {
  struct Entry {
    const char* name;
    ConditionTest test;
  };
  static constexpr Entry kTests[] = {
      {"greater", ConditionTest::greater}, {"less", ConditionTest::less},
      {"equals", ConditionTest::equals},   {"not_equal", ConditionTest::not_equal},
      {"true", ConditionTest::is_true},    {"false", ConditionTest::is_false},
      {"set", ConditionTest::is_set}};
  for (const Entry& e : kTests) {
    if (name != e.name) continue;
    // The lambda runs on the spot to turn the switch into one const answer. Floats get no equality
    // tests, only greater and less. Ints get all four comparisons, bools only true and false, and
    // triggers only set.
    const bool fits = [&] {
      switch (kind) {
        case ParameterKind::real:
          return e.test == ConditionTest::greater || e.test == ConditionTest::less;
        case ParameterKind::integer:
          return e.test == ConditionTest::greater || e.test == ConditionTest::less ||
                 e.test == ConditionTest::equals || e.test == ConditionTest::not_equal;
        case ParameterKind::boolean:
          return e.test == ConditionTest::is_true || e.test == ConditionTest::is_false;
        case ParameterKind::trigger:
          return e.test == ConditionTest::is_set;
      }
      return false;
    }();
    if (!fits) fail(path, "\"" + name + "\" does not apply to this parameter's type");
    return e.test;
  }
  // Reached only when no name in the table matched. There is no return after it, so fail() must
  // not come back.
  fail(path, "unknown test \"" + name + "\"");
}

// Numeric parameters must spell out both the test and the value. A bool or trigger can be named
// alone: a condition that gives only a bool parameter passes when it is true, and one that gives
// only a trigger passes when it is set.
Condition read_condition(const json& j, const std::string& path, const Controller& c) {
  object_at(j, path);
  allow_keys(j, path, {"parameter", "test", "value"});
  Condition cond;
  const std::string name = string_at(required(j, path, "parameter"), key_path(path, "parameter"));
  const auto index = c.parameter(name);
  if (!index) fail(key_path(path, "parameter"), "no parameter \"" + name + "\"");
  cond.parameter = *index;
  const ParameterKind kind = c.parameters[*index].kind;
  const bool numeric = kind == ParameterKind::real || kind == ParameterKind::integer;
  if (j.contains("test")) {
    cond.test =
        read_test(string_at(j["test"], key_path(path, "test")), kind, key_path(path, "test"));
  } else if (numeric) {
    fail(key_path(path, "test"), "missing");
  } else {
    cond.test = kind == ParameterKind::boolean ? ConditionTest::is_true : ConditionTest::is_set;
  }
  if (numeric) {
    const std::string value_path = key_path(path, "value");
    cond.value = number_at(required(j, path, "value"), value_path);
    // Greater and less on an int need a whole number too, so a value of 2.5 is refused rather than
    // rounded.
    if (kind == ParameterKind::integer && !whole(cond.value)) {
      fail(value_path, "expected a whole number");
    }
  } else if (j.contains("value")) {
    fail(key_path(path, "value"), "bools and triggers take no value");
  }
  return cond;
}

// The states must already be in c, so this can be used only once all of them are read.
std::size_t state_named(const json& j, const std::string& path, const Controller& c) {
  const std::string name = string_at(j, path);
  const auto index = c.state(name);
  if (!index) fail(path, "no state \"" + name + "\"");
  return *index;
}

TransitionDef read_transition(const json& j, const std::string& path, const Controller& c) {
  object_at(j, path);
  allow_keys(j, path, {"from", "to", "conditions", "exit_time", "duration", "to_self"});
  TransitionDef t;
  const json& from = required(j, path, "from");
  // For "any", from is left empty, and that is how the code below and read_controller recognise
  // such a transition. A value that is not a string goes on to state_named, where string_at checks
  // its type.
  if (!(from.is_string() && from.get<std::string>() == "any")) {
    t.from = state_named(from, key_path(path, "from"), c);
  }
  t.to = state_named(required(j, path, "to"), key_path(path, "to"), c);
  if (j.contains("conditions")) {
    const std::string conditions_path = key_path(path, "conditions");
    const json& conditions = array_at(j["conditions"], conditions_path);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      t.conditions.push_back(read_condition(conditions[i], index_path(conditions_path, i), c));
    }
  }
  if (j.contains("exit_time")) {
    t.exit_time = number_at(j["exit_time"], key_path(path, "exit_time"));
    // Only the lower end is checked, so values above 1 are accepted.
    if (*t.exit_time < 0) fail(key_path(path, "exit_time"), "expected zero or more");
  }
  // Tests whether an exit time was given, not its value, so an exit time of 0 is enough by itself.
  // With neither, nothing would say when to take the transition.
  if (t.conditions.empty() && !t.exit_time) {
    fail(path, "a transition needs a condition or an exit time");
  }
  if (j.contains("duration")) {
    t.duration = number_at(j["duration"], key_path(path, "duration"));
    if (t.duration < 0) fail(key_path(path, "duration"), "expected zero or more");
  }
  if (j.contains("to_self")) {
    t.to_self = bool_at(j["to_self"], key_path(path, "to_self"));
    // With a named "from" the key is refused even when it is false. A named state can still lead
    // to itself by giving the same name in "from" and "to".
    if (t.from) fail(key_path(path, "to_self"), "only \"any\" transitions take to_self");
  }
  return t;
}

// Fills c in the order its parts depend on each other: parameters, then states, whose motion names
// parameters, then the start and the transitions, which name states. The order of the keys in the
// file does not matter, as the whole document is parsed before this runs.
void read_controller(const json& doc, Controller& c) {
  object_at(doc, "");
  allow_keys(doc, "", {"parameters", "start", "states", "transitions"});
  if (doc.contains("parameters")) {
    const json& parameters = array_at(doc["parameters"], "parameters");
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      const std::string path = index_path("parameters", i);
      ParameterDef p = read_parameter(parameters[i], path);
      // Checked before the push, so that a parameter is not compared with itself. A repeat would
      // be unreachable, since lookup stops at the first match.
      if (c.parameter(p.name)) fail(path, "a second parameter named \"" + p.name + "\"");
      c.parameters.push_back(std::move(p));
    }
  }
  const json& states = array_at(required(doc, "", "states"), "states");
  if (states.empty()) fail("states", "a controller needs a state");
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string path = index_path("states", i);
    StateDef s = read_state(states[i], path, c);
    if (c.state(s.name)) fail(path, "a second state named \"" + s.name + "\"");
    c.states.push_back(std::move(s));
  }
  if (doc.contains("start")) c.start = state_named(doc["start"], "start", c);
  if (doc.contains("transitions")) {
    const json& transitions = array_at(doc["transitions"], "transitions");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      c.transitions.push_back(read_transition(transitions[i], index_path("transitions", i), c));
    }
  }
  // Lists, for each state, the transitions that can leave it, as indices into transitions. Those
  // from "any" come first, then the state's own, each group in file order, so a transition's place
  // in the file sets its rank only within its group.
  c.tried_from.assign(c.states.size(), {});
  for (std::size_t s = 0; s < c.states.size(); ++s) {
    // Take states idle, run and hit, and transitions 0 from idle, 1 from any and 2 from run. Idle
    // then gets 1, 0, run gets 1, 2 and hit gets just 1.
    for (std::size_t t = 0; t < c.transitions.size(); ++t) {
      if (!c.transitions[t].from) c.tried_from[s].push_back(t);
    }
    for (std::size_t t = 0; t < c.transitions.size(); ++t) {
      // An empty from never equals a state index, so the "any" transitions are not added a second
      // time.
      if (c.transitions[t].from == s) c.tried_from[s].push_back(t);
    }
  }
}

}  // namespace

// Returns null and sets problem when the text is not valid JSON or a reader throws. The controller
// being filled is then dropped, and one that is returned has all its names resolved and tried_from
// built.
std::shared_ptr<const Controller> parse_controller(std::string_view text, std::string& problem) {
  const std::optional<json> doc = parse_document(text, problem);
  if (!doc) return nullptr;
  auto controller = std::make_shared<Controller>();
  try {
    read_controller(*doc, *controller);
  } catch (const ReadError& e) {
    problem = e.what();
    return nullptr;
  }
  return controller;
}

}  // namespace wf::animation
