/*
 * Gathers CPU and real time while shown, and about every half second turns them into one line of
 * text and starts over.
 */
#include "frame_time_note.h"

#include <fmt/format.h>

#include <algorithm>

namespace wf::host {

namespace {
constexpr double kRefresh = 0.5;  // seconds between updates of the text
}  // namespace

void FrameTimeNote::toggle() {
  shown_ = !shown_;
  frames_ = 0;
  cpu_ = worst_ = elapsed_ = 0;
  text_ = shown_ ? "CPU -- ms per frame" : "";
}

void FrameTimeNote::add(double cpu_seconds, double frame_seconds) {
  if (!shown_) return;
  ++frames_;
  cpu_ += cpu_seconds;
  worst_ = std::max(worst_, cpu_seconds);
  elapsed_ += frame_seconds;
  if (elapsed_ < kRefresh) return;
  // Ten frames of 4 ms CPU each over 0.5 s read as 4.00 ms and 20 fps.
  text_ = fmt::format("CPU {:.2f} ms per frame (worst {:.2f}), {:.0f} fps", cpu_ / frames_ * 1000,
                      worst_ * 1000, frames_ / elapsed_);
  frames_ = 0;
  cpu_ = worst_ = elapsed_ = 0;
}

}  // namespace wf::host
