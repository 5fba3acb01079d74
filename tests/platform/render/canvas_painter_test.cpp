/*
 * Paints small JSON scenes with the canvas painter and checks the quads that come out: their
 * places, atlas coordinates, colours and number. A test typically loads a scene, paints it into
 * the fixture's `list` and reads quads back by index, so drawing order is part of what is checked.
 * The paint helpers return that same list, which the next paint overwrites; tests that compare two
 * paints therefore reduce the first to bounds or copy its vertices. Positions count up from the
 * bottom left, and at 1280 x 720 one reference unit is one pixel.
 */
#include "wf/render/canvas_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "wf/render/picture_art.h"

namespace wf::render {
namespace {

using test::canvas;
using test::element;
using test::image;
using test::quad_color;
using test::quad_rect;
using test::quad_uv;
using test::rect_at;
using test::shared_assets;

// `more` is pasted in straight after the font size, so it has to bring its own leading comma, as
// in `, "wrap": false`. The text is not escaped: a quote or backslash in it would change the JSON.
std::string label(std::string_view text, float size, std::string_view more = "") {
  return fmt::format(R"({{"type": "Label", "fields": {{"text": "{}", "fontSize": {}{}}}}})", text,
                     size, more);
}

// The busy screen picks from these with `i % 6`, so a change in their number has to be made there
// too.
constexpr const char* kAnimals[] = {"wolf", "boar", "lynx", "bear", "eagle", "tiger"};

// Stand-ins for the game's fighter portraits: as many pictures, of their size.
std::vector<PictureArt> test_portraits() {
  std::vector<PictureArt> art;
  for (const char* animal : kAnimals) {
    Pixmap p(192, 192);
    // A radius of 90 about the centre (96, 96) leaves 6 pixels free on each side of the 192-pixel
    // picture.
    p.fill(shape::circle({96, 96}, 90), paint::solid({0.6f, 0.4f, 0.2f, 1}));
    art.push_back({fmt::format("tests/portraits/{}", animal), std::move(p), {}});
  }
  return art;
}
WF_REGISTER_PICTURES(test_portraits);

class PainterTest : public test::PaintFixture {};

TEST_F(PainterTest, ABusyScreenIsOneDrawCall) {
  // Cards with portraits, names and stars, bars and buttons: what the
  // fighter selection shows at its fullest.
  std::string children;
  // Three rows of eight: the column is i % 8 and the row is i / 8 in whole numbers. Card 0 lands
  // at (20, 400) and card 23 at (20 + 7 * 155, 400 - 2 * 190) = (1105, 20), so its right edge,
  // 1245, is still on a screen 1280 wide.
  for (int i = 0; i < 24; ++i) {
    const float x = 20.0f + (i % 8) * 155;
    const float y = 400.0f - (i / 8) * 190;
    const std::string star = image(R"({"picture": "star"})");
    children +=
        element(
            fmt::format("Card{}", i),
            rect_at(x, y, 140, 180) + "," + image(R"({"picture": "card", "kind": "sliced"})"),
            element("Portrait", rect_at(10, 50, 120, 120) + "," +
                                    image(fmt::format(R"({{"picture": "tests/portraits/{}"}})",
                                                      kAnimals[i % 6]))) +
                "," + element("Name", rect_at(0, 20, 140, 30) + "," + label("Fighter", 20)) + "," +
                element("Star", rect_at(10, 0, 24, 24) + "," + star) + "," +
                element(
                    "Bar",
                    rect_at(40, 5, 90, 12) +
                        R"(, {"type": "Slider", "fields": {"value": 0.5, "interactable": false}})")) +
        ",";
  }
  // Each card above ends in a comma, so the list is valid JSON only because one more element
  // follows.
  children +=
      element("Next",
              rect_at(1000, 20, 240, 70) + "," +
                  image(R"({"picture": "button", "kind": "sliced"})") + R"(, {"type": "Button"})",
              element("Label", label("NEXT", 32)));
  const DrawList& drawn = paint_scene(canvas("Canvas", children));

  EXPECT_EQ(drawn.draw_calls(), 1);
  // A floor of 480 quads keeps the single draw call from being met by a scene that drew next to
  // nothing.
  EXPECT_GT(drawn.quad_count(), 24u * 20);
  // Two triangles to a quad, three indices each. The largest index then shows that none points
  // past the vertices.
  ASSERT_EQ(drawn.indices().size(), drawn.quad_count() * 6);
  EXPECT_LT(*std::max_element(drawn.indices().begin(), drawn.indices().end()),
            drawn.vertices().size());
  for (const Vertex& v : drawn.vertices()) {
    EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
  }
}

struct Screen {
  vec2 size;
  ui::Rect expected;  // of an element at (100, 100), 200 x 100 reference units
};

class ScalingTest : public PainterTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScalingTest, TheCanvasScalesByItsShorterSideFromTheCorner) {
  const Screen& screen = GetParam();
  // The braces are an empty JSON object, not a format placeholder: an image with no fields set
  // draws one plain quad.
  const DrawList& drawn =
      paint_scene(canvas("Canvas", element("Box", rect_at(100, 100, 200, 100) + "," + image("{}"))),
                  screen.size);
  ASSERT_EQ(drawn.quad_count(), 1u);
  EXPECT_EQ(quad_rect(drawn, 0).min, screen.expected.min);
  EXPECT_EQ(quad_rect(drawn, 0).max, screen.expected.max);
}

// The scale is the shorter side over 720, whichever side that is. 1440 x 1080 gives 1.5, so 100
// becomes 150 and the far corner (300, 200) becomes (450, 300); 2160 x 720 and 720 x 1280 both
// give 1, the extra length being left as room.
INSTANTIATE_TEST_SUITE_P(
    Painter, ScalingTest,
    ::testing::Values(Screen{{1280, 720}, {{100, 100}, {300, 200}}},
                      Screen{{2560, 1440}, {{200, 200}, {600, 400}}},  // a high-density display
                      Screen{{640, 360}, {{50, 50}, {150, 100}}},
                      Screen{{1440, 1080}, {{150, 150}, {450, 300}}},   // 4:3, no bars
                      Screen{{2160, 720}, {{100, 100}, {300, 200}}},    // 3:1, no bars
                      Screen{{720, 1280}, {{100, 100}, {300, 200}}}));  // portrait

struct Fill {
  float amount;
  std::size_t quads;
  float shown;  // share of the width
  bool from_right = false;
};

class FillTest : public PainterTest, public ::testing::WithParamInterface<Fill> {};

TEST_P(FillTest, FilledImagesShowTheirShareFromTheirOrigin) {
  const Fill& fill = GetParam();
  const bool from_right = fill.from_right;
  const DrawList& drawn = paint_scene(
      canvas("Canvas",
             element("Life", rect_at(100, 100, 400, 20) + "," +
                                 image(fmt::format(R"({{"picture": "bar", "kind": "filled",
                                                            "fillAmount": {}, "fillOrigin": "{}"}})",
                                                   fill.amount, from_right ? "right" : "left")))));
  ASSERT_EQ(drawn.quad_count(), fill.quads);
  // An empty bar draws no quad at all, so there is nothing to read below.
  if (fill.quads == 0) return;
  const ui::Rect r = quad_rect(drawn, 0);
  const UvRect whole = shared_assets().pictures().find("bar")->uv;
  const UvRect uv = quad_uv(drawn, 0);
  // The picture is cropped by the same share as the rectangle, not squeezed into it. At 0.25 from
  // the left the quad runs from 100 to 200 and shows the left quarter of the picture; from the
  // right it runs from 400 to 500 and shows the right quarter.
  const float uv_width = (whole.max.x - whole.min.x) * fill.shown;
  if (from_right) {
    EXPECT_FLOAT_EQ(r.max.x, 500);
    EXPECT_FLOAT_EQ(r.min.x, 500 - 400 * fill.shown);
    EXPECT_FLOAT_EQ(uv.max.x, whole.max.x);
    EXPECT_NEAR(uv.min.x, whole.max.x - uv_width, 1e-6);
  } else {
    EXPECT_FLOAT_EQ(r.min.x, 100);
    EXPECT_FLOAT_EQ(r.max.x, 100 + 400 * fill.shown);
    EXPECT_FLOAT_EQ(uv.min.x, whole.min.x);
    EXPECT_NEAR(uv.max.x, whole.min.x + uv_width, 1e-6);
  }
  EXPECT_FLOAT_EQ(uv.min.y, whole.min.y);
  EXPECT_FLOAT_EQ(uv.max.y, whole.max.y);
}

// Amounts outside 0 to 1 are clamped: 1.7 draws the full bar and -0.5 draws nothing, just like 0.
INSTANTIATE_TEST_SUITE_P(Painter, FillTest,
                         ::testing::Values(Fill{0.25f, 1, 0.25f}, Fill{1, 1, 1}, Fill{0, 0, 0},
                                           Fill{1.7f, 1, 1}, Fill{-0.5f, 0, 0},
                                           Fill{0.25f, 1, 0.25f, true}, Fill{1, 1, 1, true},
                                           Fill{0, 0, 0, true}));

TEST_F(PainterTest, SlicedImagesKeepTheirBordersAndStretchTheMiddle) {
  const PictureInfo& button = *shared_assets().pictures().find("button");
  // The numbers below are worked out from a border of 26, so a redrawn button picture stops the
  // test here instead of failing them one by one.
  ASSERT_EQ(button.border, (Border{26, 26, 26, 26}));
  const std::string scene = canvas(
      "Canvas", element("Wide", rect_at(100, 100, 300, 100) + "," +
                                    image(R"({"picture": "button", "kind": "sliced"})")) +
                    "," +
                    element("Small", rect_at(600, 100, 40, 30) + "," +
                                         image(R"({"picture": "button", "kind": "sliced"})")));

  struct Case {
    vec2 screen;
    float border;  // screen pixels
  };
  load("scenes/sliced.json", test::scene(scene));
  for (const Case c : {Case{{1280, 720}, 26}, Case{{2560, 1440}, 52}}) {
    SCOPED_TRACE(c.border);
    const float s = c.screen.x / 1280;
    paint(c.screen);
    // Wide gives a full three by three grid, numbered in rows from the bottom left: 0 is the
    // bottom-left corner, 4 the middle, 8 the top-right corner. Small has no room for edges or a
    // middle, which leaves four corners, numbered from 9.
    ASSERT_EQ(list.quad_count(), 9u + 4u) << "the small one is all corners";
    // Bottom-left corner, middle, top-right corner of the wide one.
    EXPECT_EQ(quad_rect(list, 0).min, vec2(100, 100) * s);
    EXPECT_EQ(quad_rect(list, 0).max, vec2(100, 100) * s + c.border);
    EXPECT_EQ(quad_rect(list, 4).min, vec2(100, 100) * s + c.border);
    // Borders grow with the canvas scale. At 2560 x 1440 the rectangle ends at (800, 400) and the
    // border is 52, so the middle ends at (748, 348).
    EXPECT_EQ(quad_rect(list, 4).max, vec2(400, 200) * s - c.border);
    EXPECT_EQ(quad_rect(list, 8).max, vec2(400, 200) * s);
    // The corner shows exactly the picture's corner.
    const float side = static_cast<float>(shared_assets().atlas().side());
    const UvRect corner = quad_uv(list, 0);
    // Still 26 atlas pixels when the corner covers 52 on screen: only the drawn size scales, not
    // the part of the picture taken.
    EXPECT_NEAR(corner.max.x - corner.min.x, 26 / side, 1e-6);
    EXPECT_NEAR(corner.max.y - corner.min.y, 26 / side, 1e-6);
    // Atlas coordinates run downwards while screen positions run upwards, so the bottom of the
    // picture is at its largest y.
    EXPECT_NEAR(corner.max.y, button.uv.max.y, 1e-6) << "the bottom-left corner of the picture";
    // The small one's borders shrink evenly to fit: 40 x 30 of 52 x 52.
    EXPECT_EQ(quad_rect(list, 9).min, vec2(600, 100) * s);
    // Two borders of 26 need 52 each way, so they are cut to half of the 40 x 30 rectangle, 20
    // across and 15 up.
    EXPECT_EQ(quad_rect(list, 9).max, (vec2(600, 100) + vec2(20, 15)) * s);
  }
}

TEST_F(PainterTest, SlidersShowTheirValueAndAHandleWhenInteractable) {
  const DrawList& drawn = paint_scene(canvas(
      "Canvas",
      element("Volume",
              rect_at(100, 100, 400, 20) +
                  R"(, {"type": "Slider", "fields": {"minValue": 0, "maxValue": 4, "value": 1,
                                  "backgroundColor": [0, 0, 1, 1], "fillColor": [0, 1, 0, 1]}})") +
          "," +
          element("Loading",
                  rect_at(100, 300, 400, 20) +
                      R"(, {"type": "Slider", "fields": {"value": 0.5, "interactable": false}})")));
  // Each bar is sliced twice (background, fill); bars this thin are all
  // border top and bottom, so six parts each. Only the first has a handle.
  ASSERT_EQ(drawn.quad_count(), 6u + 6u + 1u + 6u + 6u);
  // Quads come in drawing order: 0 to 5 are the background of Volume, 6 to 11 its fill, 12 its
  // handle, and 13 to 24 the two layers of Loading.
  EXPECT_EQ(quad_color(drawn, 0), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(quad_rect(drawn, 5).max, vec2(500, 120));
  EXPECT_EQ(quad_color(drawn, 6), (Rgba8{0, 255, 0, 255}));
  // A value of 1 between 0 and 4 is a quarter, and 100 + 400 / 4 = 200. The handle is centred on
  // that same end of the fill.
  EXPECT_FLOAT_EQ(quad_rect(drawn, 11).max.x, 200) << "a quarter of the bar";
  const ui::Rect knob = quad_rect(drawn, 12);
  EXPECT_FLOAT_EQ(knob.center().x, 200);
  EXPECT_FLOAT_EQ(knob.center().y, 110);
}

// A slider a thumb takes: a thin bar across the middle of a taller
// rectangle, and a handle sized to the rectangle.
TEST_F(PainterTest, AThinSliderBarSitsAcrossTheMiddleOfItsTouchArea) {
  const DrawList& drawn = paint_scene(
      canvas("Canvas", element("Volume", rect_at(100, 100, 400, 64) +
                                             R"(, {"type": "Slider", "fields": {"value": 0.5,
                                            "trackHeight": 16}})")));
  ASSERT_EQ(drawn.quad_count(), 6u + 6u + 1u);
  // The bar is centred in the rectangle: (64 - 16) / 2 = 24 units are left below it and above it,
  // so it runs from 124 to 140.
  EXPECT_FLOAT_EQ(quad_rect(drawn, 0).min.y, 124) << "the bar's bottom, 24 above the area's";
  EXPECT_FLOAT_EQ(quad_rect(drawn, 5).max.y, 140);
  const ui::Rect knob = quad_rect(drawn, 12);
  EXPECT_FLOAT_EQ(knob.size().y, 48) << "three quarters of the touch area";
  EXPECT_FLOAT_EQ(knob.center().x, 300);
  EXPECT_FLOAT_EQ(knob.center().y, 132);
}

// The GUI's layer goes over the game's canvases and under the adverts'.
TEST_F(PainterTest, TheLayerBetweenGoesUnderCanvasesSortedAboveTheGui) {
  const std::string red = image(R"({"color": [1, 0, 0, 1]})");
  const std::string blue = image(R"({"color": [0, 0, 1, 1]})");
  load("scenes/paint.json",
       test::scene(canvas("Game", element("Panel", rect_at(0, 0, 100, 100) + "," + red)) + "," +
                   canvas("Advert", element("Banner", rect_at(0, 0, 100, 100) + "," + blue),
                          ui::kAboveGuiSortOrder)));
  const Rgba8 green{0, 255, 0, 255};
  // The callback draws into the same list while the paint is under way, after Game and before
  // Advert. All three quads start at (0, 0), so their order decides which one is seen.
  painter.paint(*engine, {1280, 720}, nullptr, list, [&](DrawList& out) {
    out.add_quad({{0, 0}, {10, 10}}, shared_assets().pictures().white().uv, green);
  });
  ASSERT_EQ(list.quad_count(), 3u);
  EXPECT_EQ(quad_color(list, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(quad_color(list, 1), green);
  EXPECT_EQ(quad_color(list, 2), (Rgba8{0, 0, 255, 255}));
}

TEST_F(PainterTest, OutlinesFrameTheirElement) {
  const DrawList& drawn = paint_scene(canvas(
      "Canvas", element("Card", rect_at(100, 100, 200, 100) +
                                    R"(, {"type": "Outline", "fields": {"effectColor": [1, 0, 0, 1],
                                                                       "effectDistance": [4, -6]}})")));
  ASSERT_EQ(drawn.quad_count(), 4u);
  ui::Rect bounds = quad_rect(drawn, 0);
  for (std::size_t i = 0; i < 4; ++i) {
    bounds.min = glm::min(bounds.min, quad_rect(drawn, i).min);
    bounds.max = glm::max(bounds.max, quad_rect(drawn, i).max);
    EXPECT_EQ(quad_color(drawn, i), (Rgba8{255, 0, 0, 255}));
    // None covers the element itself.
    const ui::Rect q = quad_rect(drawn, i);
    // The comparisons are strict, so a strip may touch the edge of the card but not reach inside
    // it.
    EXPECT_FALSE(q.min.x < 300 && q.max.x > 100 && q.min.y < 200 && q.max.y > 100);
  }
  // Only the size of effectDistance matters here, not its sign: [4, -6] pushes the frame out by 4
  // on the left and right and by 6 at the top and bottom.
  EXPECT_EQ(bounds.min, vec2(96, 94));
  EXPECT_EQ(bounds.max, vec2(304, 206));
}

TEST_F(PainterTest, ButtonImagesTakeTheTintOfTheirLook) {
  const DrawList& normal = paint_scene(canvas(
      "Canvas",
      element("Go", rect_at(100, 100, 200, 100) + "," + image(R"({"color": [1, 0.5, 0.5, 1]})") +
                        R"(, {"type": "Button", "fields": {"normalColor": [1, 1, 1, 1],
                                        "hoverColor": [0.5, 1, 1, 1], "pressedColor": [0.5, 0.5, 1, 1],
                                        "disabledColor": [1, 1, 1, 0.5]}})")));
  // The drawn colour is the image's colour times the tint of the button's look, channel by
  // channel. Normal leaves 0.5 as 128; hovering halves red as well; pressing gives green 0.5 * 0.5
  // = 0.25, which is 64.
  EXPECT_EQ(quad_color(normal, 0), (Rgba8{255, 128, 128, 255}));

  ui::PointerRouter router;
  engine->input().begin_frame();
  engine->input().pointer_move({150, 150});
  router.process(*engine);
  EXPECT_EQ(quad_color(paint({1280, 720}, &router), 0), (Rgba8{128, 128, 128, 255}));
  engine->input().begin_frame();
  engine->input().pointer_button(0, true);
  router.process(*engine);
  EXPECT_EQ(quad_color(paint({1280, 720}, &router), 0), (Rgba8{128, 64, 128, 255}));
  // The pointer is still down on the button, and the router is not run again: the disabled look
  // has to win over the pressed one at the next paint.
  engine->find("/Canvas/Go")->get_component<ui::Button>()->interactable = false;
  EXPECT_EQ(quad_color(paint({1280, 720}, &router), 0), (Rgba8{255, 128, 128, 128}));
}

TEST_F(PainterTest, OnlyLiveObjectsAndComponentsDrawAndCanvasesFollowTheirSortOrder) {
  const DrawList& drawn = paint_scene(
      canvas("Front",
             element("Red", rect_at(0, 0, 10, 10) + "," + image(R"({"color": [1, 0, 0, 1]})")), 2) +
      "," +
      canvas("Back",
             element("Green", rect_at(0, 0, 10, 10) + "," + image(R"({"color": [0, 1, 0, 1]})")) +
                 "," + R"({"name": "Hidden", "active": false, "components": [{"type": "Image"}]})" +
                 "," + element("Off", R"({"type": "Image", "enabled": false})") + "," +
                 element("Clear", image(R"({"color": [1, 1, 1, 0]})")),
             1));
  // Only Red and Green are left. Hidden is inactive, Off has its image disabled, and Clear has an
  // alpha of 0, for which no quad is made. Front comes first in the scene, so file order alone
  // would give red first.
  ASSERT_EQ(drawn.quad_count(), 2u);
  EXPECT_EQ(quad_color(drawn, 0), (Rgba8{0, 255, 0, 255})) << "the lower sort order first";
  EXPECT_EQ(quad_color(drawn, 1), (Rgba8{255, 0, 0, 255}));
}

TEST_F(PainterTest, AnUnknownPictureDrawsPlainAndIsReportedOnce) {
  paint_scene(canvas(
      "Canvas", element("Odd", rect_at(0, 0, 10, 10) + "," + image(R"({"picture": "missing"})"))));
  // A second paint of the same scene, so that the count of one below means once over several
  // frames.
  paint();
  ASSERT_EQ(list.quad_count(), 1u);
  EXPECT_EQ(quad_uv(list, 0).min, shared_assets().pictures().white().uv.min);
  EXPECT_EQ(log.count("no picture named \"missing\"; drawing a plain rectangle"), 1);
}

// --- Text ----------------------------------------------------------------

struct TextBounds {
  // Starts inside out, so that the first quad replaces both corners. With no quads it stays that
  // way, which is why the tests look at the count as well.
  ui::Rect box{vec2(1e9f), vec2(-1e9f)};
  int quads = 0;
};

TextBounds text_bounds(const DrawList& list) {
  TextBounds bounds;
  for (std::size_t i = 0; i < list.quad_count(); ++i) {
    bounds.box.min = glm::min(bounds.box.min, quad_rect(list, i).min);
    bounds.box.max = glm::max(bounds.box.max, quad_rect(list, i).max);
    ++bounds.quads;
  }
  return bounds;
}

TEST_F(PainterTest, LabelsAlignWithinTheirRectangleAndCentreVertically) {
  struct Case {
    const char* alignment;
    float (*edge)(const ui::Rect&);
    float expected;
  };
  // The rectangle runs from 100 to 700, so its left edge, centre and right edge are at 100, 400
  // and 700. Each case measures the one point of the text that its alignment fixes.
  const Case cases[] = {
      {"left", [](const ui::Rect& r) { return r.min.x; }, 100},
      {"center", [](const ui::Rect& r) { return r.center().x; }, 400},
      {"right", [](const ui::Rect& r) { return r.max.x; }, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    load("scenes/text.json",
         test::scene(canvas(
             "Canvas",
             element("Text", rect_at(100, 100, 600, 200) + "," +
                                 label("WILDFIGHT", 40,
                                       fmt::format(R"(, "alignment": "{}")", c.alignment))))));
    const TextBounds text = text_bounds(paint());
    EXPECT_EQ(text.quads, 9);
    // Glyph bearings leave a pixel or few between the box and the ink.
    EXPECT_NEAR(c.edge(text.box), c.expected, 4);
    EXPECT_NEAR(text.box.center().y, 200, 6);
    EXPECT_NEAR(text.box.size().y, 30, 4) << "cap height of 40-unit type";
    // text_bounds spans the whole list, so this canvas has to be gone before the next case is
    // painted. destroy_now does not wait for the end of a frame.
    engine->destroy_now(*engine->find("/Canvas"));
  }
}

TEST_F(PainterTest, WrappedLabelsStayInsideTheirWidth) {
  const std::string text = "a fight is won by the one who keeps moving";
  const TextBounds one_line = text_bounds(paint_scene(canvas(
      "Canvas",
      element("Text", rect_at(100, 100, 200, 300) + "," + label(text, 24, R"(, "wrap": false)")))));
  engine->destroy_now(*engine->find("/Canvas"));
  const TextBounds wrapped = text_bounds(paint_scene(
      canvas("Canvas", element("Text", rect_at(100, 100, 200, 300) + "," + label(text, 24)))));

  EXPECT_GT(one_line.box.size().x, 300) << "without wrapping the line overhangs";
  EXPECT_LT(one_line.box.size().y, 30);
  EXPECT_GE(wrapped.box.min.x, 100);
  EXPECT_LE(wrapped.box.max.x, 300);
  EXPECT_GT(wrapped.box.size().y, 3 * 24) << "four lines or more";
  EXPECT_NEAR(wrapped.box.center().y, 250, 8);
  // Wrapping moves letters to other lines but loses none, and the spaces at the breaks draw no
  // quads in either form.
  EXPECT_EQ(wrapped.quads, one_line.quads);
}

TEST_F(PainterTest, TextIsRasterisedAtTheScreensSizeInItsColour) {
  const std::string scene =
      canvas("Canvas", element("Text", rect_at(100, 100, 600, 200) + "," +
                                           label("Hi", 30, R"(, "color": [1, 0.5, 0, 1])")));
  const TextBounds small = text_bounds(paint_scene(scene));
  const TextBounds large = text_bounds(paint({2560, 1440}));
  // Doubled within a pixel or so, not exactly: the glyphs are made again for the larger size
  // rather than stretched.
  EXPECT_NEAR(large.box.size().y, 2 * small.box.size().y, 2);
  EXPECT_NEAR(large.box.size().x, 2 * small.box.size().x, 3);
  EXPECT_EQ(quad_color(list, 0), (Rgba8{255, 128, 0, 255}));
}

TEST_F(PainterTest, LabelsAreLaidOutAgainOnlyWhenTheirLayoutChanges) {
  struct Change {
    const char* name;
    void (*apply)(ui::Label& label, ui::UiRect& rect, vec2& screen);
    bool lays_out_again;
  };
  // A layout depends on what decides the glyphs and the line breaks: text, size, face, alignment,
  // wrapping, width, scale and the glyphs' places in the atlas. Colour, position and height can be
  // applied to a kept layout. The last case assigns an equal string, so the text has to be
  // compared by content and not by whether it was written to.
  const Change changes[] = {
      {"text", [](ui::Label& l, ui::UiRect&, vec2&) { l.text = "Wild fighter"; }, true},
      {"font size", [](ui::Label& l, ui::UiRect&, vec2&) { l.fontSize = 30; }, true},
      {"face: a button on it draws it bold",
       [](ui::Label& l, ui::UiRect&, vec2&) { l.object().add_component<ui::Button>(); }, true},
      {"alignment",
       [](ui::Label& l, ui::UiRect&, vec2&) { l.alignment = ui::TextAlignment::right; }, true},
      {"wrapping", [](ui::Label& l, ui::UiRect&, vec2&) { l.wrap = false; }, true},
      {"box width", [](ui::Label&, ui::UiRect& r, vec2&) { r.sizeDelta.x = 90; }, true},
      {"screen size",
       [](ui::Label&, ui::UiRect&, vec2& screen) {
         screen = {1920, 1080};
       },
       true},
      {"glyphs made anew", [](ui::Label&, ui::UiRect&, vec2&) { shared_assets().glyphs().clear(); },
       true},
      {"colour",
       [](ui::Label& l, ui::UiRect&, vec2&) {
         l.color = {1, 0, 0, 1};
       },
       false},
      {"position",
       [](ui::Label&, ui::UiRect& r, vec2&) { r.anchoredPosition += vec2(37.5f, -11.25f); }, false},
      {"box height", [](ui::Label&, ui::UiRect& r, vec2&) { r.sizeDelta.y = 300; }, false},
      {"the same text again",
       [](ui::Label& l, ui::UiRect&, vec2&) { l.text = std::string(l.text); }, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    load("scenes/relayout.json",
         test::scene(canvas("Canvas", element("Text", rect_at(100, 100, 160, 200) + "," +
                                                          label("Wild fight", 24)))));
    Object& text = *engine->find("/Canvas/Text");
    ui::Label& shown = *text.get_component<ui::Label>();
    vec2 screen{1280, 720};
    paint(screen);
    paint(screen);
    ASSERT_EQ(shown.layout().times_laid_out, 1u) << "an unchanged label keeps its layout";

    change.apply(shown, *text.get_component<ui::UiRect>(), screen);
    // Copied, because the paint of the fresh layout below writes into the same list.
    const std::vector<Vertex> drawn = paint(screen).vertices();
    EXPECT_EQ(shown.layout().times_laid_out, change.lays_out_again ? 2u : 1u);
    // Whatever was kept draws what a fresh layout draws.
    shown.layout() = ui::LabelLayout{};
    const std::vector<Vertex>& fresh = paint(screen).vertices();
    ASSERT_EQ(drawn.size(), fresh.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].position, fresh[i].position) << i;
      EXPECT_EQ(drawn[i].uv, fresh[i].uv) << i;
      EXPECT_EQ(drawn[i].color, fresh[i].color) << i;
    }
    engine->destroy_now(*engine->find("/Canvas"));
  }
}

}  // namespace
}  // namespace wf::render

namespace wf::render {
namespace {

TEST_F(PainterTest, WhenGlyphsFillTheAtlasTheOldOnesMakeWay) {
  // A small atlas holds either alphabet in huge type, not both.
  std::string problem;
  // These assets belong to this test alone, with their own painter: filling the atlas here leaves
  // the shared one as it was.
  const auto assets = RenderAssets::create(font_files(WF_SOURCE_DIR), problem, 1536);
  ASSERT_NE(assets, nullptr) << problem;
  CanvasPainter small(*assets);
  const auto screen = [](std::string_view letters) {
    return test::scene(
        canvas("Canvas", element("Text", rect_at(0, 0, 1280, 720) + "," + label(letters, 210))));
  };
  load("scenes/upper.json", screen("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
  small.paint(*engine, {1280, 720}, nullptr, list);
  EXPECT_EQ(list.quad_count(), 26u);
  EXPECT_EQ(assets->glyphs().size(), 26u);

  // Once the capitals are off the screen, nothing drawn needs their glyphs and they may be
  // dropped. With both texts shown, 52 glyphs would be needed at once, more than this atlas holds.
  engine->destroy_now(*engine->find("/Canvas"));
  load("scenes/lower.json", screen("abcdefghijklmnopqrstuvwxyz"));
  small.paint(*engine, {1280, 720}, nullptr, list);
  EXPECT_EQ(list.quad_count(), 26u) << "every letter drawn";
  // 26 and not 52: making room for the second alphabet emptied out the first.
  EXPECT_EQ(assets->glyphs().size(), 26u) << "the capitals were dropped to make room";
  // Dropping old glyphs is normal work and must not be reported as a full atlas, neither by the
  // flag nor in the log.
  EXPECT_FALSE(assets->glyphs().ran_out_of_room());
  EXPECT_EQ(
      log.count("the text on screen needs more glyphs than the atlas holds; some are left out"), 0);
}

}  // namespace
}  // namespace wf::render
