// A safe area and density that change while the game runs (a browser page
// turned, or moved to another screen) reach the display as --safe-area and
// --dpi do, from the next frame on.
#include <gtest/gtest.h>

#include <cmath>

#include "host_session.h"
#include "scratch_data.h"

namespace wf::host {
namespace {

TEST(DisplayChange, NewValuesStandInForTheOptionsAndBadOnesAreRefused) {
  test::ScratchData folder;
  Options options;
  options.data = folder.root().string();
  options.prefs = (folder.root() / "progress.prefs").string();
  options.safe_area = {10, 20, 0, 0};
  options.dpi = 320;
  HostSession session(options);
  ASSERT_TRUE(session.ok());
  const Display& display = session.engine().display();
  const glm::vec2 phone{2402, 1082};

  session.set_display(phone, 96);
  EXPECT_EQ(display.safe_area, options.safe_area);
  EXPECT_EQ(display.dpi, 320) << "the options' density stands in for the OS's";

  const Insets turned{0, 0, 0, 63};  // left, right, top, bottom
  ASSERT_TRUE(session.change_display(turned, 420));
  EXPECT_EQ(display.dpi, 320) << "nothing changes inside a frame";
  session.set_display(phone, 96);
  EXPECT_EQ(display.safe_area, turned);
  EXPECT_EQ(display.dpi, 420);

  const struct {
    Insets safe_area;
    float dpi;
  } refused[] = {{{-1, 0, 0, 0}, 420},      {{0, 0, NAN, 0}, 420}, {{0, 0, 0, 16385}, 420},
                 {{0, 0, 0, 0}, 0},         {{0, 0, 0, 0}, NAN},   {{0, 0, 0, 0}, 2001},
                 {{0, INFINITY, 0, 0}, 420}};
  for (const auto& bad : refused) {
    EXPECT_FALSE(session.change_display(bad.safe_area, bad.dpi));
    session.set_display(phone, 96);
    EXPECT_EQ(display.safe_area, turned) << "the old values stay";
    EXPECT_EQ(display.dpi, 420);
  }
}

}  // namespace
}  // namespace wf::host
