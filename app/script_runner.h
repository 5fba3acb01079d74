#pragma once
// Plays a parsed input script into the engine, frame by frame.

#include <string>

#include "input_script.h"
#include "wf/core/engine.h"

namespace wf::host {

class ScriptRunner {
 public:
  explicit ScriptRunner(ParsedScript script) : script_(std::move(script)) {}

  // Applies every event due by `frame_end_time` (the game time the coming
  // frame will have). Input events feed the engine's input before the frame;
  // presses and calls run on the objects as they are now. Returns an error
  // ("input line N: ...") when an event names nothing.
  std::string apply_due(Engine& engine, double frame_end_time);
  bool finished() const { return next_ >= script_.events.size(); }

 private:
  std::string apply(Engine& engine, const ScriptEvent& event);
  ParsedScript script_;
  std::size_t next_ = 0;
};

}  // namespace wf::host
