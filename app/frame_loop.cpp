#include "frame_loop.h"

#include <SDL.h>

namespace wf::host {

namespace {

// Without vsync, frames at the measured frame time are spaced this far apart.
constexpr double kPacedFrame = 1.0 / 60.0;

// Sleeps until one paced frame has passed since `frame_start`.
void pace(Uint64 frame_start) {
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < kPacedFrame) SDL_Delay(static_cast<Uint32>((kPacedFrame - spent) * 1000));
}

}  // namespace

int run_frames(std::unique_ptr<FrameBody> body) {
  for (;;) {
    const Uint64 start = SDL_GetPerformanceCounter();
    if (!body->frame()) break;
    if (body->paced()) pace(start);
  }
  return body->finish();
}

}  // namespace wf::host
