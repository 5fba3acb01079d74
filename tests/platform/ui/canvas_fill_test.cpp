// Canvases fill every screen shape: 720 units on the shorter side, edges
// and corners where the screen's are, the safe area kept clear.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "canvas_scene.h"
#include "engine_fixture.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/pointer_router.h"

namespace wf::ui {
namespace {

using test::canvas;
using test::element;

std::string anchored(std::string_view name, vec2 anchor, vec2 position, vec2 size,
                     std::string_view extra = "", bool full_screen = false) {
  return element(name, fmt::format(R"({{"type": "UiRect", "fields": {{"anchorMin": [{0}, {1}],
      "anchorMax": [{0}, {1}], "pivot": [{0}, {1}], "anchoredPosition": [{2}, {3}],
      "sizeDelta": [{4}, {5}], "fullScreen": {6}}}}}{7})",
                                   anchor.x, anchor.y, position.x, position.y, size.x, size.y,
                                   full_screen, extra));
}

// Corner buttons 10 units in from each corner, a background over the whole
// screen, and a panel (no rectangle of its own) filling the safe area.
std::string corners_scene() {
  const std::string button = R"(, {"type": "Image"}, {"type": "Button"})";
  const std::string stretched = R"({"type": "UiRect", "fields": {"anchorMin": [0, 0],
      "anchorMax": [1, 1], "sizeDelta": [0, 0], "fullScreen": true}}, {"type": "Image"})";
  return test::scene(
      canvas("Canvas", element("Background", stretched) + "," +
                           anchored("BottomLeft", {0, 0}, {10, 10}, {100, 50}, button) + "," +
                           anchored("TopRight", {1, 1}, {-10, -10}, {100, 50}, button) + "," +
                           element("Panel", "")));
}

struct Screen {
  vec2 pixels;
  Insets safe;
  vec2 canvas;    // expected canvas size in units
  vec2 safe_min;  // expected safe area in units
  vec2 safe_max;
};

class CanvasFill : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load("scenes/corners.json", corners_scene());
  }
  Rect rect_of(std::string_view name) const {
    return canvas_rect(at(std::string("/Canvas/") += name));
  }
};

const Screen kScreens[] = {
    {{1280, 720}, {}, {1280, 720}, {0, 0}, {1280, 720}},                   // 16:9
    {{2340, 1080}, {}, {1560, 720}, {0, 0}, {1560, 720}},                  // 19.5:9 phone
    {{1600, 1200}, {}, {960, 720}, {0, 0}, {960, 720}},                    // 4:3 tablet
    {{2520, 1080}, {}, {1680, 720}, {0, 0}, {1680, 720}},                  // 21:9
    {{720, 1280}, {}, {720, 1280}, {0, 0}, {720, 1280}},                   // portrait
    {{2340, 1080}, {120, 0, 0, 0}, {1560, 720}, {80, 0}, {1560, 720}},     // notch on the left
    {{2340, 1080}, {90, 90, 30, 45}, {1560, 720}, {60, 30}, {1500, 700}},  // every side
    {{1280, 720}, {1000, 1000, 0, 0}, {1280, 720}, {640, 0}, {640, 720}},  // insets too wide
};

TEST_F(CanvasFill, TheCanvasCoversTheScreenAndItsCornersAnchorInsideTheSafeArea) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{} insets {},{},{},{}", s.pixels.x, s.pixels.y, s.safe.left,
                             s.safe.right, s.safe.top, s.safe.bottom));
    engine->display().size = s.pixels;
    engine->display().safe_area = s.safe;
    const CanvasView view = fit_canvas(kPointerReference, s.pixels);
    EXPECT_EQ(view.offset, vec2(0, 0)) << "no bars";
    EXPECT_EQ(view.to_screen(s.canvas), s.pixels);
    EXPECT_EQ(rect_of("Background").min, vec2(0, 0));
    EXPECT_EQ(rect_of("Background").max, s.canvas);
    EXPECT_EQ(rect_of("Panel").min, s.safe_min);
    EXPECT_EQ(rect_of("Panel").max, s.safe_max);
    EXPECT_EQ(rect_of("BottomLeft").min, s.safe_min + vec2(10, 10));
    EXPECT_EQ(rect_of("TopRight").max, s.safe_max - vec2(10, 10));
  }
}

TEST_F(CanvasFill, ThePointerMeetsTheCornerButtonsOfEveryScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", s.pixels.x, s.pixels.y));
    engine->display().size = s.pixels;
    engine->display().safe_area = s.safe;
    const CanvasView view = fit_canvas(kPointerReference, s.pixels);
    const auto hit = [&](vec2 units) {
      const Object* target = pointer_target(*engine, view.to_screen(units), s.pixels);
      return target != nullptr ? target->name() : std::string("nothing");
    };
    EXPECT_EQ(hit(s.safe_min + vec2(12, 12)), "BottomLeft");
    EXPECT_EQ(hit(s.safe_max - vec2(12, 12)), "TopRight");
    EXPECT_EQ(hit(s.safe_max - vec2(120, 12)), "Background");
  }
}

TEST(CanvasView, OtherReferencesScaleByTheirShorterSideToo) {
  // A canvas laid out for 1920 x 1080 is 1080 units high on any landscape
  // screen; the pointer's 720-unit position meets it 1.5 times further out.
  const vec2 screen{2340, 1080};
  EXPECT_EQ(canvas_size({1920, 1080}, screen), vec2(2340, 1080));
  const vec2 pointer{100, 200};
  EXPECT_EQ(fit_canvas({1920, 1080}, screen)
                .to_canvas(fit_canvas(kPointerReference, screen).to_screen(pointer)),
            pointer * 1.5f);
}

}  // namespace
}  // namespace wf::ui
