#pragma once
// The screen the game is shown on, as the host measures it: its size, the
// part of it the system keeps clear of notches and rounded corners, and its
// density. The host sets it before each frame; the canvases lay themselves
// out on it.

#include "wf/core/math.h"

namespace wf {

// Distances in from each edge of the screen, in the display's pixels.
struct Insets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

struct Display {
  // Phones and tablets of unknown density: the platforms' baseline, at
  // which one density-independent pixel is one pixel.
  static constexpr float kBaselineDpi = 160;

  vec2 size{1280, 720};  // pixels
  Insets safe_area;      // pixels; zero where the system reports nothing
  float dpi = 0;         // dots per inch; 0 when unknown

  // Pixels per density-independent pixel.
  float pixels_per_dp() const { return (dpi > 0 ? dpi : kBaselineDpi) / kBaselineDpi; }
};

}  // namespace wf
