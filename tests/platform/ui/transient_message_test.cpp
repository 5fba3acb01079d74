// The transient message: its place near the top or bottom edge, its
// duration, and a new message replacing the one on screen.
#include "wf/ui/transient_message.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/ui/canvas.h"

namespace wf::ui {
namespace {

class TransientMessageTest : public test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }
  void seconds(double s) { frames(static_cast<int>(s * 8 + 0.5), 0.125f); }
  // Looks the panel up afresh on each call, because show() replaces the message; one must be on
  // screen, as the result is dereferenced.
  Rect panel() const {
    return canvas_rect(
        *engine->system<wf::ui::TransientMessages>().on_screen()->find_child("Panel"));
  }
};

TEST_F(TransientMessageTest, SitsAHundredUnitsFromTheChosenEdgeCentred) {
  TransientMessages& messages = engine->system<wf::ui::TransientMessages>();
  messages.show("Ad not loaded,Try Again!", MessagePosition::bottom,
                MessageDuration::three_seconds);
  ASSERT_NE(messages.on_screen(), nullptr);
  EXPECT_EQ(messages.text(), "Ad not loaded,Try Again!");
  // Canvas y grows upwards, so the gap at the bottom is min.y itself, while the one at the top is
  // measured down from 720. Half of the width of 1280 gives the centre, 640.
  EXPECT_FLOAT_EQ(panel().min.y, 100);
  EXPECT_FLOAT_EQ(panel().center().x, 640);

  messages.show("Top", MessagePosition::top, MessageDuration::one_second);
  EXPECT_EQ(messages.text(), "Top") << "a new message replaces the old";
  // The old message's label must be gone as soon as show() returns, with no frame run in between.
  EXPECT_EQ(engine->find_components<Label>().size(), 1u);
  EXPECT_FLOAT_EQ(panel().max.y, 720 - 100);
  EXPECT_FLOAT_EQ(panel().center().x, 640);
}

TEST_F(TransientMessageTest, GoesWhenItsTimeIsUp) {
  for (const MessageDuration duration : {MessageDuration::one_second, MessageDuration::two_seconds,
                                         MessageDuration::three_seconds}) {
    // The enum's numeric value is its length in seconds.
    const double length = static_cast<double>(duration);
    SCOPED_TRACE(length);
    TransientMessages& messages = engine->system<wf::ui::TransientMessages>();
    messages.show("hello", MessagePosition::bottom, duration);
    // Stops one frame short: for one second, 7 frames keep the message up and the eighth removes
    // it.
    seconds(length - 0.125);
    EXPECT_NE(messages.on_screen(), nullptr);
    seconds(0.125);
    EXPECT_EQ(messages.on_screen(), nullptr);
    EXPECT_EQ(messages.text(), "");
  }
}

TEST_F(TransientMessageTest, LeavesWhileTheGameIsPausedAndLetsThePointerThrough) {
  // With a scale of 0 game time stands still, so the message has to count unscaled time to leave.
  engine->time().set_scale(0);
  TransientMessages& messages = engine->system<wf::ui::TransientMessages>();
  messages.show("paused", MessagePosition::top, MessageDuration::two_seconds);
  for (const Image* image : messages.on_screen()->get_components_in_children<Image>()) {
    EXPECT_FALSE(image->raycastTarget);
  }
  seconds(2);
  EXPECT_EQ(messages.on_screen(), nullptr);
}

}  // namespace
}  // namespace wf::ui
