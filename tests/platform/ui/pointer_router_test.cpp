/*
 * Feeds pointer events through a PointerRouter and checks which button is clicked, how buttons
 * look and how a slider follows a drag. The fixture loads one scene of overlapping elements and
 * records clicks by name; step() then plays one host frame at a time, and the router carries hover
 * and press from step to step. GestureTest runs a table of press, move and release sequences over
 * the same scene. The last test calls pointer_target() directly, with a screen of its own
 * choosing.
 */
#include "wf/ui/pointer_router.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "canvas_scene.h"
#include "engine_fixture.h"

namespace wf::ui {
namespace {

using test::canvas;
using test::element;
using test::rect_at;

std::string button(std::string_view name, float x, float y, float w, float h,
                   bool interactable = true) {
  // rect_at() gives the first component, so the text added after it starts with a comma to
  // continue the JSON list.
  return element(name,
                 rect_at(x, y, w, h) +
                     R"(, {"type": "Image"}, {"type": "Button", "fields": {"interactable": )" +
                     (interactable ? std::string("true") : std::string("false")) + "}}");
}

// Back and Over overlap (Over drawn later); Panel covers Under; the Glass
// image lets the pointer through to Seen; Top lies on a canvas sorted above,
// though it comes first in the file.
std::string router_scene() {
  // Later siblings are drawn over earlier ones, so the order here is part of the tests: with Panel
  // placed before Under, a press at (650, 150) would reach the button.
  const std::string main = canvas(
      "Canvas",
      button("Back", 100, 100, 200, 100) + "," + button("Over", 250, 100, 200, 100) + "," +
          button("Under", 600, 100, 200, 100) + "," +
          element("Panel", rect_at(600, 100, 200, 100) + R"(, {"type": "Image"})") + "," +
          button("Seen", 900, 100, 200, 100) + "," +
          element("Glass", rect_at(900, 100, 200, 100) +
                               R"(, {"type": "Image", "fields": {"raycastTarget": false}})") +
          "," + button("Off", 100, 400, 200, 100, false) + "," +
          element("Volume", rect_at(600, 400, 200, 20) +
                                R"(, {"type": "Slider", "fields": {"maxValue": 10}})"));
  // Top covers only x and y from 100 to 130, a corner of Back. Points such as (150, 150) still
  // reach Back, while (120, 120) lies in both.
  const std::string popup = canvas("Popup", button("Top", 100, 100, 30, 30), 1);
  return test::scene(popup + "," + main);
}

class PointerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load("scenes/router.json", router_scene());
    for (const char* name : {"Back", "Over", "Under", "Seen", "Off", "Top"}) {
      Object* o =
          engine->find(std::string(name == std::string("Top") ? "/Popup/" : "/Canvas/") + name);
      ASSERT_NE(o, nullptr) << name;
      // name is captured by value: it points to a string literal, which outlives the loop and the
      // listener.
      o->get_component<Button>()->onClick.add([this, name] { clicked.push_back(name); });
    }
  }

  // The path must name an object that has a Button, since both lookups are dereferenced directly.
  Button& button_at(std::string_view path) { return *engine->find(path)->get_component<Button>(); }

  // One host frame: the pointer events, the router, then the engine's frame.
  void step(std::optional<vec2> move, std::optional<bool> press = {}) {
    engine->input().begin_frame();
    // An empty move or press sends no event, so the pointer stays where it was and the button
    // keeps its state.
    if (move) engine->input().pointer_move(*move);
    if (press) engine->input().pointer_button(0, *press);
    router.process(*engine);
    engine->frame(1.0f / 60.0f);
  }

  // One router serves the whole test, because a release is judged against the press seen in an
  // earlier step.
  PointerRouter router;
  std::vector<std::string> clicked;
};

// One row of the table: the pointer goes to press with the button up, is pressed there, visits
// each of moves_while_held in a frame of its own, and is released at the last place. clicked lists
// the names expected, empty for no click.
struct Gesture {
  const char* what;
  vec2 press;
  std::vector<vec2> moves_while_held;
  std::vector<std::string> clicked;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Gesture.
void PrintTo(const Gesture& gesture, std::ostream* out) {
  *out << gesture.what;
}

class GestureTest : public PointerTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GestureTest, ClicksOnReleaseOverThePressedButtonOnly) {
  const Gesture& g = GetParam();
  step(g.press);
  step({}, true);
  for (const vec2 at : g.moves_while_held) step(at);
  step({}, false);
  EXPECT_EQ(clicked, g.clicked) << g.what;
}

// Back spans x 100 to 300 and Over 250 to 450, so x = 275 lies in both. The point (150, 300) is
// over nothing: Back ends at y = 200 and Off starts at 400.
INSTANTIATE_TEST_SUITE_P(
    Pointer, GestureTest,
    ::testing::Values(Gesture{"press and release inside", {150, 150}, {}, {"Back"}},
                      Gesture{"slide off before the release", {150, 150}, {{150, 300}}, {}},
                      Gesture{"press outside, release inside", {150, 300}, {{150, 150}}, {}},
                      Gesture{"slide off and back", {150, 150}, {{150, 300}, {160, 160}}, {"Back"}},
                      Gesture{"press on one, release on another", {150, 150}, {{900, 150}}, {}},
                      Gesture{"overlap: the one drawn later", {275, 150}, {}, {"Over"}},
                      Gesture{"a panel above blocks", {650, 150}, {}, {}},
                      Gesture{"an image that is no target lets through", {950, 150}, {}, {"Seen"}},
                      Gesture{"not interactable", {150, 450}, {}, {}},
                      Gesture{"a canvas sorted above wins", {120, 120}, {}, {"Top"}}));

// Press and release arrive before the router runs, when the button is already up again, so looking
// only at the held state would miss the tap. The engine's frame is not run either: the click comes
// out of process() itself.
TEST_F(PointerTest, ATapWithinOneFrameClicks) {
  engine->input().begin_frame();
  engine->input().pointer_move({150, 150});
  engine->input().pointer_button(0, true);
  engine->input().pointer_button(0, false);
  router.process(*engine);
  EXPECT_EQ(clicked, std::vector<std::string>{"Back"});
}

TEST_F(PointerTest, ButtonsLookNormalHoveredPressedOrDisabled) {
  const Button& back = button_at("/Canvas/Back");
  EXPECT_EQ(button_look(button_at("/Canvas/Off"), &router), ButtonLook::disabled);
  EXPECT_EQ(button_look(back, &router), ButtonLook::normal);
  step(vec2{150, 150});
  EXPECT_EQ(button_look(back, &router), ButtonLook::hovered);
  step({}, true);
  EXPECT_EQ(button_look(back, &router), ButtonLook::pressed);
  step(vec2{150, 300});
  EXPECT_EQ(button_look(back, &router), ButtonLook::normal) << "held, but the pointer is off it";
  step(vec2{150, 150});
  EXPECT_EQ(button_look(back, &router), ButtonLook::pressed);
  step({}, false);
  EXPECT_EQ(button_look(back, &router), ButtonLook::hovered);
  // Leaving takes effect at once, with no step in between.
  router.pointer_left();
  EXPECT_EQ(button_look(back, &router), ButtonLook::normal);
  EXPECT_EQ(look_color(back, ButtonLook::pressed), back.pressedColor);
}

TEST_F(PointerTest, NothingIsHoveredBeforeThePointerShowsUp) {
  // The pointer starts at the origin; a button there is not under it yet.
  load("scenes/corner.json", test::scene(canvas("Corner", button("Origin", 0, 0, 50, 50))));
  step({});
  EXPECT_EQ(router.hovered(), nullptr);
  step(vec2{10, 10});
  EXPECT_EQ(router.hovered(), &button_at("/Corner/Origin"));
}

// The slider spans x 600 to 800 for values 0 to 10, so 650 gives 50 / 200 * 10 = 2.5. At (1000,
// 300) the pointer is off the slider altogether, yet the drag goes on and the value stops at 10.
TEST_F(PointerTest, DraggingASliderFollowsThePointerWithinItsRange) {
  Slider& volume = *engine->find("/Canvas/Volume")->get_component<Slider>();
  step(vec2{650, 410});
  step({}, true);
  EXPECT_FLOAT_EQ(volume.value, 2.5f);
  step(vec2{1000, 300});
  EXPECT_FLOAT_EQ(volume.value, 10);
  step(vec2{500, 410});
  EXPECT_FLOAT_EQ(volume.value, 0);
  step({}, false);
  // Were the drag still on, x = 700 would set the value to 5.
  step(vec2{700, 410});
  EXPECT_FLOAT_EQ(volume.value, 0) << "released: moving no longer drags";
}

TEST(PointerTarget, CanvasesOfOtherReferencesMeetThePointerWhereTheyAreDrawn) {
  test::ScratchData data;
  Engine engine(test::data_config(data.root()));
  data.write("scenes/small.json",
             test::scene(canvas("Small", button("Tiny", 90, 90, 20, 20), 0, "[640, 360]")));
  ASSERT_NE(engine.load_scene_file_now("scenes/small.json"), nullptr);
  // A 16:10 screen: both canvases scale by the height and sit centred.
  const vec2 screen{1920, 1200};
  // Small has half the pointer's units, so (200, 200) is (100, 100) there, the middle of Tiny. The
  // second probe at x = 300 becomes 150, past Tiny's right edge at 110.
  const vec2 pointer_on_screen = fit_canvas(kPointerReference, screen).to_screen({200, 200});
  const Object* hit = pointer_target(engine, pointer_on_screen, screen);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name(), "Tiny");
  EXPECT_EQ(
      pointer_target(engine, fit_canvas(kPointerReference, screen).to_screen({300, 200}), screen),
      nullptr);
}

}  // namespace
}  // namespace wf::ui
