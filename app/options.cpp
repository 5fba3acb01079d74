/*
 * Turns the command line into an `Options` value in one pass from left to right, without touching
 * the file system. Each branch of `parse_options` reads its value through the small lambdas and
 * checks numbers with the helpers above it, and the first problem ends the pass with a message.
 * Rules that involve two options wait until the loop is done.
 */
#include "options.h"

#include <charconv>
#include <cmath>

namespace wf::host {

namespace {

// Past these a value is a typo or a test of the host, never a real run.
constexpr double kLongestRun = 1e6;        // seconds of game time
constexpr long kMostFrames = 100'000'000;  // over 19 days at 60 frames a second
constexpr float kShortestFrame = 1e-4f;    // seconds
constexpr float kLongestAdLatency = 600;   // seconds

// The whole text must be one number: `12abc` stops early at `a` and is refused, as are empty text,
// a leading space or plus sign, and a value too large for `T`.
template <typename T>
bool parse_number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A finite number from `low` to `high`; NaN and infinities are refused.
template <typename T>
bool parse_within(const std::string& text, T low, T high, T& out) {
  T number{};
  // NaN compares false with both bounds, so without the `isfinite` test it would pass as in range.
  if (!parse_number(text, number) || !std::isfinite(number) || number < low || number > high) {
    return false;
  }
  // Written only on success, so a caller may pass an option's own field and keep its default on
  // failure.
  out = number;
  return true;
}

// Numbers separated by `separator`, each parsed by `one`; false unless
// exactly `out.size()` of them all parse.
template <typename T, typename Parse>
bool parse_list(const std::string& text, char separator, std::vector<T>& out, Parse one) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // The last item takes all the remaining text, so an extra separator makes it fail to parse.
    // With two items, `1280x720` splits at 4 into `1280` and `720`; `1x2x3` leaves `2x3`, which is
    // refused; `1280` has no separator and fails at once.
    const std::size_t end = i + 1 < out.size() ? text.find(separator, start) : text.size();
    if (end == std::string::npos || !one(text.substr(start, end - start), out[i])) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

const char* usage() {
  return "usage: wildfight [--headless] [--data DIR] [--scene N] [--seconds T | --frames N]\n"
         "                 [--dt SECONDS] [--seed S] [--prefs FILE] [--input SCRIPT]\n"
         "                 [--dump FILE] [--log FILE] [--screenshot-at T:FILE]...\n"
         "                 [--ads-fill P] [--ads-latency SECONDS] [--stats] [--gles]\n"
         "                 [--window-size WxH] [--safe-area L,T,R,B] [--dpi D]\n"
         "                 [--touch-screen]\n";
}

// When an option that takes one value is repeated, the last one wins. The messages spell out their
// limits as text, so a changed constant needs its message changed too.
ParsedOptions parse_options(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Returns a copy of the result, with whatever options were read before the problem; callers must
  // look at `ok()` before using them.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves `i` on as well, so the loop does not read the value as an option next. The following
    // argument is taken whatever it looks like.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // An empty path would silently mean the default place, or nothing.
    auto path = [&](std::string& out) { return value(out) && !out.empty(); };
    std::string v;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--stats") {
      o.stats = true;
    } else if (arg == "--gles") {
      o.gles = true;
    } else if (arg == "--touch-screen") {
      o.touch_screen = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--data") {
      if (!path(o.data)) return fail("--data needs a folder");
    } else if (arg == "--scene") {
      if (!value(v) || !parse_number(v, o.scene) || o.scene < 0)
        return fail("--scene needs a build index");
    } else if (arg == "--seconds") {
      // Parsed into a plain number first, so the optional is set only by a good value. Zero is a
      // valid length and stays distinct from not given.
      double s = 0;
      if (!value(v) || !parse_within(v, 0.0, kLongestRun, s))
        return fail("--seconds needs a number of seconds from 0 to 1000000");
      o.seconds = s;
    } else if (arg == "--frames") {
      long n = 0;
      if (!value(v) || !parse_within(v, 0L, kMostFrames, n)) {
        return fail("--frames needs a frame count from 0 to 100000000");
      }
      o.frames = n;
    } else if (arg == "--dt") {
      float dt = 0;
      if (!value(v) || !parse_within(v, kShortestFrame, 1.0f, dt)) {
        return fail("--dt needs a frame time in seconds (0.0001 <= dt <= 1)");
      }
      o.dt = dt;
    } else if (arg == "--seed") {
      if (!value(v) || !parse_number(v, o.seed)) return fail("--seed needs a whole number");
    } else if (arg == "--prefs") {
      if (!path(o.prefs)) return fail("--prefs needs a file");
    } else if (arg == "--input") {
      if (!path(o.input)) return fail("--input needs a script file");
    } else if (arg == "--dump") {
      if (!path(o.dump)) return fail("--dump needs a file");
    } else if (arg == "--log") {
      if (!path(o.log)) return fail("--log needs a file");
    } else if (arg == "--screenshot-at") {
      // A missing value counts as a missing colon. Only the first colon splits, so the file name
      // may hold more: `2.5:C:/a.png` gives 2.5 and `C:/a.png`.
      const std::size_t colon = value(v) ? v.find(':') : std::string::npos;
      double t = 0;
      if (colon == std::string::npos || !parse_within(v.substr(0, colon), 0.0, kLongestRun, t) ||
          colon + 1 == v.size()) {
        return fail("--screenshot-at needs TIME:FILE");
      }
      // Repeats add up here instead of replacing one another.
      o.screenshots.push_back({t, v.substr(colon + 1)});
    } else if (arg == "--ads-fill") {
      if (!value(v) || !parse_within(v, 0.0f, 1.0f, o.ads_fill)) {
        return fail("--ads-fill needs a share of loads from 0 to 1");
      }
    } else if (arg == "--ads-latency") {
      if (!value(v) || !parse_within(v, 0.0f, kLongestAdLatency, o.ads_latency)) {
        return fail("--ads-latency needs a number of seconds from 0 to 600");
      }
    } else if (arg == "--window-size") {
      // The vector's size tells `parse_list` how many numbers to demand.
      std::vector<int> size(2);
      const auto side = [](const std::string& t, int& n) {
        return parse_within(t, 1, kLargestWindow, n);
      };
      if (!value(v) || !parse_list(v, 'x', size, side)) {
        return fail("--window-size needs WIDTHxHEIGHT, each from 1 to 16384");
      }
      o.window_width = size[0];
      o.window_height = size[1];
    } else if (arg == "--safe-area") {
      std::vector<float> in(4);
      const auto inset = [](const std::string& t, float& n) {
        return parse_within(t, 0.0f, static_cast<float>(kLargestWindow), n);
      };
      if (!value(v) || !parse_list(v, ',', in, inset)) {
        return fail("--safe-area needs LEFT,TOP,RIGHT,BOTTOM pixels, each from 0 to 16384");
      }
      // The text runs left, top, right, bottom, but the insets are filled left, right, top,
      // bottom: `10,20,30,40` becomes `{10, 30, 20, 40}`.
      o.safe_area = {in[0], in[2], in[1], in[3]};
    } else if (arg == "--dpi") {
      // Zero is refused because the field's default of 0 already means asking the OS.
      if (!value(v) || !parse_within(v, 1.0f, kHighestDpi, o.dpi)) {
        return fail("--dpi needs dots per inch from 1 to 2000");
      }
    } else {
      return fail("unknown option " + arg);
    }
  }
  // Tested after the loop so that the order of the two does not matter. It asks whether each was
  // given, not its value, so `--seconds 0 --frames 0` is refused too.
  if (o.seconds && o.frames) return fail("--seconds and --frames exclude each other");
  return result;
}

}  // namespace wf::host
