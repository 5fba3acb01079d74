/*
 * Feeds key, pointer, scroll and touch events by hand into an Input and checks what a game would
 * read back from it: held states, one-frame edges, and axes that ramp or follow movement. Nearly
 * all tests go through frame(), which clears the last frame's edges and movement, delivers the new
 * events and then advances the axes, so results are read after it returns and hold until the next
 * call. Every test that needs an Input builds its own, so no state passes between them. Most use
 * the default tables, and one supplies its own axis.
 */
#include "wf/core/input.h"

#include <gtest/gtest.h>

namespace wf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One host frame: clear, deliver the events, ramp the axes.
template <typename Events>
void frame(Input& input, Events&& events, float dt = kFrame) {
  // Clearing has to come first, or it would wipe the edges and movement of the events just
  // delivered. The axes come last, so a key pressed in this frame already ramps for the whole of
  // dt.
  input.begin_frame();
  events();
  input.update_axes(dt);
}

void idle_frame(Input& input, float dt = kFrame) {
  frame(
      input, [] {}, dt);
}

TEST(KeyNames, RoundTripEveryKey) {
  // The cast needs the keys to be numbered from 0 without gaps. Two keys sharing a name would fail
  // too, as a name leads back to one key.
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(key_from_name(key_name(key)), key) << key_name(key);
  }
  // The round trip would accept any distinct spellings, so a few are pinned here.
  EXPECT_EQ(key_name(Key::LeftShift), "LeftShift");
  EXPECT_EQ(key_name(Key::Digit7), "7");
  EXPECT_EQ(key_from_name("Escape"), Key::Escape);
  EXPECT_EQ(key_from_name("Up"), Key::Up);
  EXPECT_EQ(key_from_name("F12"), Key::F12);
}

TEST(KeyNames, UnknownAndWrongCaseAreRejected) {
  // Names match by exact case: "W" is a key, "w" is not.
  EXPECT_FALSE(key_from_name("w"));
  EXPECT_FALSE(key_from_name("space"));
  EXPECT_FALSE(key_from_name("F13"));
  EXPECT_FALSE(key_from_name(""));
}

TEST(InputKeys, DownAndUpLastExactlyOneFrame) {
  Input input;
  frame(input, [&] { input.key_event(Key::E, true); });
  EXPECT_TRUE(input.key(Key::E));
  EXPECT_TRUE(input.key_down(Key::E));
  EXPECT_FALSE(input.key_up(Key::E));

  // A press of a key that is already held is no new edge, so key_down stays false while key stays
  // true.
  frame(input, [&] { input.key_event(Key::E, true); });  // auto-repeat
  EXPECT_TRUE(input.key(Key::E));
  EXPECT_FALSE(input.key_down(Key::E));

  frame(input, [&] { input.key_event(Key::E, false); });
  EXPECT_FALSE(input.key(Key::E));
  EXPECT_TRUE(input.key_up(Key::E));

  idle_frame(input);
  EXPECT_FALSE(input.key_up(Key::E));
  EXPECT_FALSE(input.key_down(Key::E));
}

TEST(InputKeys, TapWithinOneFrameReportsBothEdgesAndEndsReleased) {
  Input input;
  frame(input, [&] {
    input.key_event(Key::Space, true);
    input.key_event(Key::Space, false);
  });
  // Edges are kept apart from the held state, so a tap shorter than a frame is still seen although
  // the key ends up released.
  EXPECT_TRUE(input.key_down(Key::Space));
  EXPECT_TRUE(input.key_up(Key::Space));
  EXPECT_FALSE(input.key(Key::Space));
  EXPECT_TRUE(input.button_down("Jump"));
  EXPECT_TRUE(input.button_up("Jump"));
}

TEST(InputKeys, ReleaseOfUnpressedKeyIsIgnored) {
  Input input;
  // An up edge needs a key that was held before.
  frame(input, [&] { input.key_event(Key::F, false); });
  EXPECT_FALSE(input.key_up(Key::F));
}

TEST(InputButtons, JumpFollowsSpace) {
  Input input;
  frame(input, [&] { input.key_event(Key::Space, true); });
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_TRUE(input.button_down("Jump"));
  idle_frame(input);
  EXPECT_TRUE(input.button("Jump"));
  EXPECT_FALSE(input.button_down("Jump"));
  frame(input, [&] { input.key_event(Key::Space, false); });
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_TRUE(input.button_up("Jump"));
}

TEST(InputAxes, RampsAtThreeUnitsPerSecondAndCapsAtOne) {
  Input input;
  // The frame of the press counts in full: 3 units per second for 1/12 s gives 0.25, and the idle
  // frame after it brings 0.5. The raw value skips the ramp and is 1 at once.
  frame(
      input, [&] { input.key_event(Key::D, true); }, 1.0f / 12.0f);
  idle_frame(input, 1.0f / 12.0f);
  EXPECT_NEAR(input.axis("Horizontal"), 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(input.axis_raw("Horizontal"), 1.0f);

  // Another second would add 3 units, so this runs well into the cap.
  for (int i = 0; i < 60; ++i) idle_frame(input);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
}

TEST(InputAxes, SixtyHertzFramesReachHalfAfterOneSixthSecond) {
  Input input;
  frame(input, [&] { input.key_event(Key::W, true); });
  // Starts at 1 because the press above was the first of the ten frames: 10/60 s at 3 units per
  // second is 0.5.
  for (int i = 1; i < 10; ++i) idle_frame(input);
  EXPECT_NEAR(input.axis("Vertical"), 0.5f, 1e-5f);
}

TEST(InputAxes, ArrowKeysDriveTheSameAxesAsLetters) {
  Input input;
  frame(input, [&] {
    input.key_event(Key::Left, true);
    input.key_event(Key::Down, true);
  });
  // One short frame moves the ramp just a little, so only its sign is checked; the raw values show
  // the full direction.
  EXPECT_LT(input.axis("Horizontal"), 0.0f);
  EXPECT_LT(input.axis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis_raw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(input.axis_raw("Vertical"), -1.0f);
}

TEST(InputAxes, GravityReturnsToZeroAtThreeUnitsPerSecond) {
  Input input;
  frame(
      input, [&] { input.key_event(Key::D, true); }, 1.0f);
  ASSERT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);

  frame(
      input, [&] { input.key_event(Key::D, false); }, 0.25f);
  // 1 - 3 * 0.25 = 0.25. The same step again would lead to -0.5, so the return has to stop at
  // zero.
  EXPECT_NEAR(input.axis("Horizontal"), 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(input.axis_raw("Horizontal"), 0.0f);
  idle_frame(input, 0.25f);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);  // does not overshoot
}

TEST(InputAxes, OppositeKeysTogetherFallBackToZero) {
  Input input;
  frame(
      input, [&] { input.key_event(Key::D, true); }, 1.0f);
  frame(
      input, [&] { input.key_event(Key::A, true); }, 0.1f);
  // The two keys cancel to a raw value of 0, so the axis falls back from 1 by 3 * 0.1. A snap
  // would have given 0 here, but it takes a reversal, not a tie.
  EXPECT_NEAR(input.axis("Horizontal"), 0.7f, 1e-6f);
  EXPECT_FLOAT_EQ(input.axis_raw("Horizontal"), 0.0f);
}

TEST(InputAxes, ReversalSnapsToZeroBeforeRamping) {
  Input input;
  frame(
      input, [&] { input.key_event(Key::D, true); }, 1.0f);
  frame(
      input,
      [&] {
        input.key_event(Key::D, false);
        input.key_event(Key::A, true);
      },
      0.1f);
  // Without the snap this would read 0.7.
  EXPECT_NEAR(input.axis("Horizontal"), -0.3f, 1e-6f);
}

TEST(InputAxes, TableIsData) {
  // E pushes this axis up and Q down, at 10 units per second, and the last value turns the snap
  // off. The empty second list leaves no buttons.
  Input input({{"Lean", AxisSource::keys, {Key::E}, {Key::Q}, 10.0f, 1.0f, false}}, {});
  frame(
      input, [&] { input.key_event(Key::E, true); }, 0.05f);
  // 10 * 0.05 = 0.5. Reversing for 0.01 s then takes off 0.1, where a snap would have led to -0.1.
  EXPECT_NEAR(input.axis("Lean"), 0.5f, 1e-6f);
  frame(
      input,
      [&] {
        input.key_event(Key::E, false);
        input.key_event(Key::Q, true);
      },
      0.01f);
  EXPECT_NEAR(input.axis("Lean"), 0.4f, 1e-6f);  // no snap: ramps through
  // The given tables replace the default ones, so their names are unknown here.
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.0f);
  EXPECT_FALSE(input.button("Jump"));
}

TEST(InputPointer, AxesFollowThisFramesMovementWithYUp) {
  Input input;
  frame(input, [&] { input.pointer_move({100.0f, 100.0f}); });
  // The first position is where the pointer is, not a movement.
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 0.0f);

  // Movements within a frame add up: (10, 5) and (20, 15) make (30, 20). The axes read a tenth of
  // that.
  frame(input, [&] {
    input.pointer_move({110.0f, 105.0f});
    input.pointer_move({130.0f, 120.0f});
  });
  EXPECT_EQ(input.pointer_position(), glm::vec2(130.0f, 120.0f));
  EXPECT_EQ(input.pointer_delta(), glm::vec2(30.0f, 20.0f));
  EXPECT_NEAR(input.axis("Mouse X"), 3.0f, 1e-6f);
  EXPECT_NEAR(input.axis("Mouse Y"), 2.0f, 1e-6f);  // moved up the canvas
  EXPECT_NEAR(input.axis_raw("Mouse X"), 3.0f, 1e-6f);

  // A frame without events clears the movement but keeps the position.
  idle_frame(input);
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis("Mouse Y"), 0.0f);
  EXPECT_EQ(input.pointer_position(), glm::vec2(130.0f, 120.0f));
}

TEST(InputPointer, LockedMotionMovesAxesButNotPosition) {
  Input input;
  input.set_pointer_locked(true);
  input.set_pointer_visible(false);
  EXPECT_TRUE(input.pointer_locked());
  EXPECT_FALSE(input.pointer_visible());
  // The first position is no movement, so the axes show the motion alone, a tenth of (-5, -10).
  // The motion in turn leaves the position where it was.
  frame(input, [&] {
    input.pointer_move({640.0f, 360.0f});
    input.pointer_motion({-5.0f, -10.0f});
  });
  EXPECT_EQ(input.pointer_position(), glm::vec2(640.0f, 360.0f));
  EXPECT_NEAR(input.axis("Mouse X"), -0.5f, 1e-6f);
  EXPECT_NEAR(input.axis("Mouse Y"), -1.0f, 1e-6f);
}

TEST(InputPointer, ButtonsHaveEdgesAndIgnoreBadIndices) {
  Input input;
  frame(input, [&] {
    input.pointer_button(0, true);
    // Valid indices run from 0 to kPointerButtonCount - 1. Presses outside that range are dropped,
    // and asking for such a button gives false.
    input.pointer_button(kPointerButtonCount, true);
    input.pointer_button(-1, true);
  });
  EXPECT_TRUE(input.pointer_held(0));
  EXPECT_TRUE(input.pointer_down(0));
  EXPECT_FALSE(input.pointer_held(1));
  EXPECT_FALSE(input.pointer_held(kPointerButtonCount));
  EXPECT_FALSE(input.pointer_held(-1));

  frame(input, [&] { input.pointer_button(0, false); });
  EXPECT_FALSE(input.pointer_held(0));
  EXPECT_FALSE(input.pointer_down(0));
  EXPECT_TRUE(input.pointer_up(0));
  idle_frame(input);
  EXPECT_FALSE(input.pointer_up(0));
}

TEST(InputPointer, ScrollWheelIsATenthPerNotchForOneFrame) {
  Input input;
  frame(input, [&] {
    input.scroll(1.0f);
    input.scroll(2.0f);
  });
  // Both notches of the frame are summed, 1 + 2 = 3, and the axis reads 0.3. The next frame starts
  // again from zero, so its -1 gives -0.1.
  EXPECT_FLOAT_EQ(input.scroll_delta(), 3.0f);
  EXPECT_NEAR(input.axis("Mouse ScrollWheel"), 0.3f, 1e-6f);
  frame(input, [&] { input.scroll(-1.0f); });
  EXPECT_NEAR(input.axis("Mouse ScrollWheel"), -0.1f, 1e-6f);
  idle_frame(input);
  EXPECT_FLOAT_EQ(input.axis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputOverride, WinsOverKeysAndClears) {
  Input input;
  frame(
      input, [&] { input.key_event(Key::D, true); }, 1.0f);
  // The key has already brought the axis to 1 and stays down, so a reading of -0.25 can only come
  // from the override. It replaces the raw value as well.
  input.set_axis_override("Horizontal", -0.25f);
  idle_frame(input);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.25f);
  EXPECT_FLOAT_EQ(input.axis_raw("Horizontal"), -0.25f);

  // A new value replaces the old one at once, without a frame in between.
  input.set_axis_override("Horizontal", 0.5f);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);

  input.clear_axis_override("Horizontal");
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);  // the keys kept ramping underneath
  input.clear_axis_override("Horizontal");          // clearing twice is harmless
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1.0f);
}

TEST(InputOverride, PointerAxisOverrideSurvivesFrames) {
  Input input;
  // The override is set before any frame and is not cleared at the start of one, unlike the
  // movement. That is still tracked underneath: the first move sets the position, the second adds
  // 50, and clearing the override shows 5.
  input.set_axis_override("Mouse X", 2.0f);
  frame(input, [&] { input.pointer_move({0.0f, 0.0f}); });
  frame(input, [&] { input.pointer_move({50.0f, 0.0f}); });
  EXPECT_FLOAT_EQ(input.axis("Mouse X"), 2.0f);
  input.clear_axis_override("Mouse X");
  EXPECT_NEAR(input.axis("Mouse X"), 5.0f, 1e-6f);
}

TEST(InputNames, UnknownAxesAndButtonsReadZeroAndFalse) {
  Input input;
  // Both keys are down, so a look-up that ignored case would find "horizontal" and "jump" active
  // and fail the checks.
  frame(input, [&] {
    input.key_event(Key::Space, true);
    input.key_event(Key::D, true);
  });
  EXPECT_FLOAT_EQ(input.axis("horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(input.axis_raw("Fire1"), 0.0f);
  EXPECT_FALSE(input.button("jump"));
  EXPECT_FALSE(input.button_down("Fire1"));
  EXPECT_FALSE(input.button_up(""));
}

TEST(InputTouch, FingersBeginMoveAndEndOverFrames) {
  Input input;
  frame(input, [&] {
    input.touch_down(7, {100.0f, 100.0f});
    input.touch_down(3, {900.0f, 200.0f});
    input.touch_move(99, {0.0f, 0.0f});  // never put down: ignored
    input.touch_up(98);
  });
  ASSERT_EQ(input.touches().size(), 2u);
  // Touches are listed in the order the fingers went down, not by their number, so 7 stands before
  // 3.
  EXPECT_EQ(input.touches()[0].finger, 7);
  EXPECT_TRUE(input.touches()[0].began);
  frame(input, [&] {
    input.touch_move(7, {110.0f, 95.0f});
    input.touch_move(7, {120.0f, 90.0f});
    input.touch_up(3);
  });
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_FALSE(input.touches()[0].began);
  // From (100, 100) by way of (110, 95) to (120, 90) is (20, -10) in all.
  EXPECT_EQ(input.touches()[0].delta, glm::vec2(20.0f, -10.0f)) << "moves add up within a frame";
  EXPECT_TRUE(input.touches()[1].ended) << "a lifted finger is seen for its last frame";
  idle_frame(input);
  // The lifted finger is dropped when the next frame starts. The other stays, with no movement
  // left over from the frame before.
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].delta, glm::vec2(0.0f, 0.0f));
}

TEST(InputTouch, FingersBeyondTheLimitAreIgnored) {
  Input input;
  frame(input, [&] {
    // Two fingers more than fit. The last one kept is number kMaxTouches - 1, so late fingers are
    // turned away and do not push out earlier ones.
    for (int finger = 0; finger < static_cast<int>(kMaxTouches) + 2; ++finger) {
      input.touch_down(finger, {10.0f * static_cast<float>(finger), 0.0f});
    }
  });
  EXPECT_EQ(input.touches().size(), kMaxTouches);
  EXPECT_EQ(input.touches().back().finger, static_cast<int>(kMaxTouches) - 1);
}

TEST(InputTouch, StickDrivesTheMovementAxesUntilCentred) {
  Input input;
  frame(input, [&] {
    input.key_event(Key::W, true);
    input.set_stick({-0.5f, 0.25f});
  });
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0.25f) << "the stick wins over the keys";
  EXPECT_FLOAT_EQ(input.axis_raw("Vertical"), 0.25f);
  // Zero on both axes hands control back to the keys, and W is still held.
  frame(input, [&] { input.set_stick({0.0f, 0.0f}); });
  EXPECT_FLOAT_EQ(input.axis_raw("Vertical"), 1.0f) << "centred, the keys count again";
  // The ramp goes on from the stick's 0.25. From zero, two frames of W would have reached just
  // 0.1.
  EXPECT_GT(input.axis("Vertical"), 0.25f);
}

}  // namespace
}  // namespace wf
