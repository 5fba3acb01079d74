// On-screen controls: fingers landing on the stick, the drag area and the
// buttons drive the movement axes, the camera axes and keys; other fingers
// are the pointer.
#include "wf/ui/touch_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "canvas_scene.h"
#include "engine_fixture.h"
#include "wf/ui/pointer_router.h"

namespace wf::ui {
namespace {

using test::canvas;
using test::element;
using test::rect_at;

// The canvas is 640 x 360, half the pointer's units, so every landing
// point tests the conversion between the two.
std::string controls_scene() {
  // Doubling these numbers gives pointer units: Jump, at 560 to 620 across and 20 to 80 up, is hit
  // from (1120, 40) to (1240, 160). Jump and Use also lie inside Drag, so a finger landing there
  // must go to the button and not to the camera.
  const std::string objects =
      element("Stick", rect_at(0, 0, 200, 360), "") + "," +
      element("Knob", rect_at(80, 80, 40, 40), "") + "," +
      element("Drag", rect_at(320, 0, 320, 360), "") + "," +
      element("Jump", rect_at(560, 20, 60, 60), "") + "," +
      element("Use", rect_at(480, 20, 60, 60), "") + "," +
      element("Tap", rect_at(220, 300, 60, 40) + R"(, {"type": "Image"}, {"type": "Button"})");
  // buttons and keys pair up by index: Jump holds Space and Use holds E.
  const std::string controls = R"({"type": "TouchControls", "fields": {
      "stickArea": "/Pad/Stick", "stickKnob": "/Pad/Knob", "stickRadius": 50,
      "dragArea": "/Pad/Drag", "dragScale": 1,
      "buttons": ["/Pad/Jump", "/Pad/Use"], "keys": ["Space", "E"]}})";
  return test::scene(R"({"name": "Pad", "components": [{"type": "Canvas", "fields":
      {"referenceResolution": [640, 360]}}, )" +
                     controls + R"(], "children": [)" + objects + "]}");
}

class TouchControlsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load("scenes/pad.json", controls_scene());
    frames(1);
  }
  // One host frame: the events, the touch router, the pointer router, the frame.
  template <typename Events>
  void frame(Events&& events) {
    engine->input().begin_frame();
    events(engine->input());
    // The touch router goes first because it decides which finger acts as the pointer, and the
    // pointer router reads that in the same frame.
    touch.process(*engine);
    pointer.process(*engine);
    engine->frame(1.0f / 60.0f);
  }
  // Both routers live as long as the test, since a finger keeps the role it got on landing until
  // it lifts.
  TouchRouter touch;
  PointerRouter pointer;
};

TEST_F(TouchControlsTest, StickFingerSetsTheMovementAxesFromWhereItLanded) {
  frame([](Input& in) { in.touch_down(1, {200, 300}); });  // canvas (100, 150)
  // The landing point is the stick's zero, wherever in the area it is, so a finger that has not
  // moved gives no movement.
  EXPECT_FLOAT_EQ(engine->input().axis("Horizontal"), 0.0f);
  frame([](Input& in) { in.touch_move(1, {240, 330}); });  // 20 right, 15 up of 50
  EXPECT_NEAR(engine->input().axis("Horizontal"), 0.4f, 1e-5f);
  EXPECT_NEAR(engine->input().axis("Vertical"), 0.3f, 1e-5f);
  // The knob moves with the finger in canvas units, from its resting x of 80 to 80 + 20. Lifting
  // the finger puts it back.
  EXPECT_FLOAT_EQ(engine->find("/Pad/Knob")->get_component<UiRect>()->anchoredPosition.x, 100.0f);
  // The finger is now 300 pointer units above its landing point, which is 150 canvas units or
  // three times the radius.
  frame([](Input& in) { in.touch_move(1, {200, 600}); });  // far up: clamped to full
  EXPECT_NEAR(engine->input().axis("Vertical"), 1.0f, 1e-5f);
  EXPECT_NEAR(engine->input().axis("Horizontal"), 0.0f, 1e-5f);
  EXPECT_FALSE(engine->input().pointer_held(0)) << "the stick finger is not the pointer";
  frame([](Input& in) { in.touch_up(1); });
  EXPECT_EQ(engine->input().stick(), vec2(0, 0));
  EXPECT_FLOAT_EQ(engine->find("/Pad/Knob")->get_component<UiRect>()->anchoredPosition.x, 80.0f);
}

TEST_F(TouchControlsTest, DragFingerTurnsTheCameraAxes) {
  frame([](Input& in) { in.touch_down(4, {900, 500}); });
  frame([](Input& in) { in.touch_move(4, {930, 490}); });
  // Dragging counts in pointer units, not canvas units: 30 across times 0.1 gives 3, where halved
  // units would give 1.5.
  EXPECT_NEAR(engine->input().axis("Mouse X"), 30 * 0.1f, 1e-5f);
  EXPECT_NEAR(engine->input().axis("Mouse Y"), -10 * 0.1f, 1e-5f);
  // The finger is still down but has not moved.
  frame([](Input&) {});
  EXPECT_FLOAT_EQ(engine->input().axis("Mouse X"), 0.0f) << "only this frame's movement counts";
}

TEST_F(TouchControlsTest, ButtonsHoldTheirKeysWhileAFingerIsOnThem) {
  frame([](Input& in) { in.touch_down(2, {1180, 100}); });  // Jump
  EXPECT_TRUE(engine->input().button_down("Jump"));
  frame([](Input& in) { in.touch_down(3, {1010, 100}); });  // Use
  EXPECT_TRUE(engine->input().button("Jump"));
  EXPECT_TRUE(engine->input().key_down(Key::E));
  // Lifting one finger releases only the key of its own button; finger 3 still holds E.
  frame([](Input& in) { in.touch_up(2); });
  EXPECT_TRUE(engine->input().button_up("Jump"));
  EXPECT_TRUE(engine->input().key(Key::E));
  // A key held on the keyboard is not released by the controls.
  frame([](Input& in) {
    in.touch_up(3);
    in.key_event(Key::F, true);
  });
  // A further frame without touch events lets the touch router run again while F is held, which
  // must leave F alone.
  frame([](Input&) {});
  EXPECT_FALSE(engine->input().key(Key::E));
  EXPECT_TRUE(engine->input().key(Key::F));
}

TEST_F(TouchControlsTest, FirstFingerOffTheControlsIsThePointer) {
  int clicks = 0;
  engine->find("/Pad/Tap")->get_component<Button>()->onClick.add([&] { ++clicks; });
  frame([](Input& in) {
    in.touch_down(1, {200, 300});  // stick
    // In canvas units this is (250, 320), inside Tap and in the gap between Stick, ending at 200,
    // and Drag, starting at 320. Finger 1 landed first but belongs to the stick, so finger 2
    // becomes the pointer.
    in.touch_down(2, {500, 640});  // the Tap button
  });
  EXPECT_TRUE(engine->input().pointer_held(0));
  frame([](Input& in) { in.touch_up(2); });
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine->input().pointer_held(0));
}

TEST_F(TouchControlsTest, DisablingLetsGoOfEverything) {
  frame([](Input& in) {
    in.touch_down(1, {200, 300});
    in.touch_down(2, {1180, 100});
  });
  frame([](Input& in) { in.touch_move(1, {260, 300}); });
  // 60 pointer units are 30 canvas units, and 30 / 50 gives 0.6.
  ASSERT_GT(engine->input().axis("Horizontal"), 0.5f);
  // No frame runs after this, so disabling has to release the key and centre the stick on the
  // spot.
  engine->find("/Pad")->get_component<TouchControls>()->set_enabled(false);
  EXPECT_FALSE(engine->input().button("Jump"));
  EXPECT_EQ(engine->input().stick(), vec2(0, 0));
  EXPECT_EQ(TouchControls::active(), nullptr);
}

}  // namespace
}  // namespace wf::ui
