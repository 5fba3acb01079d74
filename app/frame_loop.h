#pragma once
// The host's main loop, which runs one frame body however the platform wants
// frames driven: the desktop calls it in a loop of its own, a browser calls
// it back once per display frame and runs the page in between.

#include <memory>

namespace wf::host {

class HostSession;

class FrameBody {
 public:
  virtual ~FrameBody() = default;
  // The session the frames play, for what the platform tells it between
  // frames (a browser page's news).
  virtual HostSession& session() = 0;
  // One frame: input, the engine, drawing. False once the run is over.
  virtual bool frame() = 0;
  // Whether the loop should hold frames to the display rate itself (no
  // vsync, no fixed frame time).
  virtual bool paced() const = 0;
  // After the last frame: shuts down and returns the process exit code.
  virtual int finish() = 0;
};

// Runs `body` until a frame returns false, then finishes it. Where the
// platform drives frames from outside (a browser), this returns 0 at once and
// the body lives on with the page.
int run_frames(std::unique_ptr<FrameBody> body);

}  // namespace wf::host
