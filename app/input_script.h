#pragma once
// The headless host's scripted-input timeline: a plain-text list of timed
// input events, parsed and checked in full before a run starts. The format is
// described in INPUT_SCRIPT.md beside this file.

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wf/core/input.h"

namespace wf::host {

// Names of scene objects from a scene root down, e.g. {"Canvas", "MainMenu"}.
struct ObjectPath {
  std::vector<std::string> names;
  bool operator==(const ObjectPath&) const = default;
};

// "/Canvas/MainMenu"; a name that holds a space puts the whole path in quotes.
std::string to_string(const ObjectPath& path);

using ScriptArgument = std::variant<std::monostate, int, float, bool, std::string, ObjectPath>;

struct KeyAction {
  Key key;
  bool down;
  bool operator==(const KeyAction&) const = default;
};

struct AxisSet {
  std::string axis;
  float value;
  bool operator==(const AxisSet&) const = default;
};

struct AxisClear {
  std::string axis;
  bool operator==(const AxisClear&) const = default;
};

struct PointerMove {
  glm::vec2 position;  // canvas coordinates
  bool operator==(const PointerMove&) const = default;
};

// Relative movement, as a locked pointer reports it.
struct PointerMotion {
  glm::vec2 delta;  // canvas units
  bool operator==(const PointerMotion&) const = default;
};

enum class TouchPhase { down, move, up };

struct TouchAction {
  int finger;
  TouchPhase phase;
  glm::vec2 position;  // canvas coordinates; unused when lifting
  bool operator==(const TouchAction&) const = default;
};

struct PointerButton {
  int button;
  bool down;
  bool operator==(const PointerButton&) const = default;
};

struct ScrollAction {
  float notches;
  bool operator==(const ScrollAction&) const = default;
};

// Presses the canvas button at `button`, as a tap on it would.
struct PressAction {
  ObjectPath button;
  bool operator==(const PressAction&) const = default;
};

// Calls `component`.`method` on the object at `target`, with at most one argument.
struct CallAction {
  ObjectPath target;
  std::string component;
  std::string method;
  ScriptArgument argument;
  bool operator==(const CallAction&) const = default;
};

using ScriptAction =
    std::variant<KeyAction, AxisSet, AxisClear, PointerMove, PointerMotion, PointerButton,
                 TouchAction, ScrollAction, PressAction, CallAction>;

struct ScriptEvent {
  double time;  // game seconds
  int line;     // 1-based line in the script text
  ScriptAction action;
};

// Either the events in script order, or (when `error` is not empty) the first
// problem found, as "line N: what is wrong", and no events.
struct ParsedScript {
  std::vector<ScriptEvent> events;
  std::string error;
  bool ok() const { return error.empty(); }
};

ParsedScript parse_input_script(std::string_view text);

}  // namespace wf::host
