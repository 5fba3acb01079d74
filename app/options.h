#pragma once
// The command line of the wildfight executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wf/core/display.h"

namespace wf::host {

inline constexpr int kLargestWindow = 16384;  // points on a side, and pixels of a safe area's inset
inline constexpr float kHighestDpi = 2000;

struct Screenshot {
  double time;
  std::string file;
};

struct Options {
  bool headless = false;
  bool help = false;
  std::string data;  // empty: the game's own data folder
  int scene = 0;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<float> dt;  // fixed frame time; headless default 1/60
  std::uint64_t seed = 1;
  std::string prefs;  // empty: the per-user data folder
  std::string input;
  std::string dump;
  std::string log;
  std::vector<Screenshot> screenshots;
  // The simulated ad network: share of loads that fill, and seconds a load takes.
  float ads_fill = 1.0f;
  float ads_latency = 0.5f;
  // Print the CPU time and heap allocations per frame at the end.
  bool stats = false;
  // Draw on an OpenGL ES 3.0 context, as phones have, even where OpenGL 3.3 core is offered.
  bool gles = false;
  int window_width = 1280;  // window points (headless: the screenshots' pixels)
  int window_height = 720;
  Insets safe_area;  // pixels kept clear, as a phone's notch asks; the OS's when reported
  float dpi = 0;     // the display's density; 0 asks the OS (unknown offscreen)
  // The screen is played by touch first (a phone's browser): the touch
  // controls show from the start, as on a phone.
  bool touch_screen = false;
};

struct ParsedOptions {
  Options options;
  std::string error;
  bool ok() const { return error.empty(); }
};

ParsedOptions parse_options(const std::vector<std::string>& args);
const char* usage();

}  // namespace wf::host
