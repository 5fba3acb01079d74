// The host's command line: values it must refuse instead of running a
// different game than asked for.
#include "options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf::host {
namespace {

using ::testing::HasSubstr;

// Hands argument lists straight to parse_options and looks at the result, without starting the
// game. A refusal shows as an error text that names the switch, an acceptance as ok() with the
// values in options. The tests cover values out of range or malformed, values exactly at the
// limits, and the order in which the numbers of the screen switches are read.
TEST(OptionsTest, ValuesThatWouldSilentlyMisleadAreRefused) {
  const struct {
    std::vector<std::string> args;
    const char* names;
  } cases[] = {
      {{"--seconds", "1e30"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--frames", "100000001"}, "--frames"},
      {{"--frames", "9223372036854775807"}, "--frames"},
      {{"--dt", "1e-30"}, "--dt"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "inf"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--ads-latency", "1e30"}, "--ads-latency"},
      {{"--ads-latency", "inf"}, "--ads-latency"},
      {{"--ads-fill", "nan"}, "--ads-fill"},
      {{"--screenshot-at", "inf:shot.png"}, "--screenshot-at"},
      {{"--screenshot-at", "nan:shot.png"}, "--screenshot-at"},
      {{"--prefs", ""}, "--prefs"},
      {{"--input", ""}, "--input"},
      {{"--log", ""}, "--log"},
      {{"--dump", ""}, "--dump"},
      {{"--data", ""}, "--data"},
      {{"--window-size", "2340"}, "--window-size"},
      {{"--window-size", "2340x0"}, "--window-size"},
      {{"--window-size", "2340x1080x3"}, "--window-size"},
      {{"--window-size", "-5x100"}, "--window-size"},
      {{"--safe-area", "10,0,0"}, "--safe-area"},
      {{"--safe-area", "10,0,0,nan"}, "--safe-area"},
      {{"--safe-area", "10,-1,0,0"}, "--safe-area"},
      {{"--dpi", "0"}, "--dpi"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = parse_options(c.args);
    EXPECT_THAT(parsed.error, HasSubstr(c.names)) << c.args[0] << " " << c.args[1];
    // The host's refusals are single lines, so the parser's text must not bring a line break of
    // its own.
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(OptionsTest, TheLimitsThemselvesAreAccepted) {
  const ParsedOptions parsed =
      parse_options({"--seconds", "1000000", "--dt", "0.0001", "--ads-latency", "600", "--ads-fill",
                     "0", "--screenshot-at", "0:a.png", "--prefs", "p.json"});
  // The limit is inclusive: 100000000 frames pass here, while the refusal table has 100000001, one
  // more.
  ASSERT_TRUE(parse_options({"--frames", "100000000"}).ok());
  // The optional values below are dereferenced, so parsing must have succeeded first.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(*parsed.options.seconds, 1e6);
  EXPECT_FLOAT_EQ(*parsed.options.dt, 0.0001f);
  EXPECT_EQ(parsed.options.ads_latency, 600.0f);
}

TEST(OptionsTest, TheScreenOptionsReadInTheOrderTheySay) {
  const ParsedOptions parsed = parse_options({"--window-size", "2340x1080", "--safe-area",
                                              "120,10,30,40", "--dpi", "401.5", "--touch-screen"});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.options.touch_screen);
  // Also shows that an empty command line parses and leaves the defaults.
  EXPECT_FALSE(parse_options({}).options.touch_screen) << "a mouse until told otherwise";
  EXPECT_EQ(parsed.options.window_width, 2340);
  EXPECT_EQ(parsed.options.window_height, 1080);
  // The switch reads left, top, right, bottom, but Insets is ordered left, right, top, bottom. So
  // 120,10,30,40 becomes 120, 30, 10, 40, and as the four numbers differ, any swap would show.
  EXPECT_EQ(parsed.options.safe_area, (Insets{120, 30, 10, 40}));  // left, right, top, bottom
  EXPECT_EQ(parsed.options.dpi, 401.5f);
}

}  // namespace
}  // namespace wf::host
