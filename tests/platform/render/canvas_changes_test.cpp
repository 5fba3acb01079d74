// The painter keeps each object's quads between frames: whatever changes
// must show in the next frame exactly as a painter drawing everything anew
// would draw it, and a frame in which nothing changed must draw nothing anew
// and leave the output as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render_fixture.h"
#include "wf/core/engine.h"
#include "wf/render/canvas_painter.h"
#include "wf/ui/canvas_layout.h"

namespace wf::render {
namespace {

using test::canvas;
using test::element;
using test::image;
using test::rect_at;
using test::shared_assets;

// A little of everything: a panel with a button (image and caption), a
// label, a filled bar, a slider, an outlined card, and a button sized for a
// thumb; a second canvas over the first.
std::string busy_screen() {
  const std::string button = R"(, {"type": "Button"})";
  const std::string caption =
      R"({"type": "Label", "fields": {"text": "Play", "fontSize": 24, "wrap": false}})";
  // Offsets are relative to Panel, whose corner is at (100, 100): on a 1280 x 720 screen Go covers
  // x 120 to 320 and y 120 to 180, which is where the hover case below puts the pointer. Thumb is
  // authored 10 units square with a minDp of 48, so its drawn size follows the display density.
  const std::string panel_children =
      element("Go",
              rect_at(20, 20, 200, 60) + "," + image(R"({"picture": "button", "kind": "sliced"})") +
                  button,
              element("Caption", caption)) +
      "," +
      element("Title",
              rect_at(20, 100, 300, 40) +
                  R"(, {"type": "Label", "fields": {"text": "Wildfight", "fontSize": 30}})") +
      "," +
      element("Bar",
              rect_at(20, 160, 200, 20) + "," + image(R"({"kind": "filled", "fillAmount": 0.5})")) +
      "," +
      element("Volume",
              rect_at(20, 200, 200, 20) + R"(, {"type": "Slider", "fields": {"value": 0.3}})") +
      "," +
      element("Card", rect_at(300, 20, 100, 100) + "," + image(R"({"picture": "star"})") +
                          R"(, {"type": "Outline"})") +
      "," +
      element("Thumb", R"({"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
          "pivot": [0, 0], "anchoredPosition": [450, 20], "sizeDelta": [10, 10], "minDp": 48}},
          {"type": "Image"})" +
                           button);
  const std::string corner =
      R"({"type": "UiRect", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
      "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [80, 40]}}, {"type": "Image"})";
  // The sort order 5 puts Over above Screen. The two do not overlap, yet swapping them still
  // counts as a change, because same_vertices compares quads in the order they were drawn.
  return canvas("Screen", element("Panel", rect_at(100, 100, 800, 400), panel_children)) + "," +
         canvas("Over", element("Corner", corner), 5);
}

// Compares exactly, with no tolerance and with order counting, so quads kept from an earlier frame
// have to equal fresh ones value for value. The sizes are compared first so that one counter can
// index both lists.
bool same_vertices(const DrawList& a, const DrawList& b) {
  if (a.vertices().size() != b.vertices().size() || a.indices() != b.indices()) return false;
  for (std::size_t i = 0; i < a.vertices().size(); ++i) {
    const Vertex& x = a.vertices()[i];
    const Vertex& y = b.vertices()[i];
    if (x.position != y.position || x.uv != y.uv || !(x.color == y.color)) return false;
  }
  return true;
}

class CanvasChanges : public test::PaintFixture {
 protected:
  void SetUp() override {
    PaintFixture::SetUp();
    load("scenes/paint.json", test::scene(busy_screen()));
  }
  // Paints with the painter under test, and again from nothing with a
  // painter of its own, which must agree.
  const DrawList& paint_and_check(const char* what) {
    // The painter under test may reuse what it kept, while `anew` starts with nothing, so a
    // difference points to a change the first one missed. The result is a reference to `list`,
    // which the next paint overwrites: copy it to compare across frames.
    painter.paint(*engine, screen, &router, list);
    CanvasPainter anew(shared_assets());
    DrawList from_nothing;
    anew.paint(*engine, screen, &router, from_nothing);
    EXPECT_TRUE(same_vertices(list, from_nothing)) << what;
    return list;
  }
  template <typename T>
  T& on(std::string_view path) {
    return part<T>(std::string("/Screen/Panel/") += path);
  }
  void move_pointer(vec2 to) {
    // A hover reaches the picture through the router, so the move has to be processed before the
    // next paint; begin_frame opens a new input frame first.
    engine->input().begin_frame();
    engine->input().pointer_move(to);
    router.process(*engine);
  }

  vec2 screen{1280, 720};
  ui::PointerRouter router;
};

TEST_F(CanvasChanges, EachKindOfChangeShowsInTheNextFrame) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // Each case starts from a freshly loaded scene, so their order does not matter. "Wildlight" has
  // nine letters like "Wildfight", which catches a comparison by length alone.
  const Change changes[] = {
      {"label text", [this] { on<ui::Label>("Title").text = "Wildfight!"; }},
      {"label text of the same length", [this] { on<ui::Label>("Title").text = "Wildlight"; }},
      {"label colour",
       [this] {
         on<ui::Label>("Title").color = {1, 0, 0, 1};
       }},
      {"label size", [this] { on<ui::Label>("Title").fontSize = 40; }},
      {"label alignment", [this] { on<ui::Label>("Title").alignment = ui::TextAlignment::right; }},
      {"label emptied", [this] { on<ui::Label>("Title").text.clear(); }},
      {"image colour (a fade)",
       [this] {
         on<ui::Image>("Card").color = {1, 1, 1, 0.5f};
       }},
      {"image picture", [this] { on<ui::Image>("Card").picture.name = "button"; }},
      {"image fill", [this] { on<ui::Image>("Bar").fillAmount = 0.75f; }},
      {"image turned", [this] { on<ui::Image>("Card").rotation = 30; }},
      {"image mirrored", [this] { on<ui::Image>("Card").mirrored = true; }},
      {"image disabled", [this] { on<ui::Image>("Card").set_enabled(false); }},
      {"image on the canvas above",
       [this] {
         part<ui::Image>("/Over/Corner").color = {0, 1, 0, 1};
       }},
      {"outline colour",
       [this] {
         on<ui::Outline>("Card").effectColor = {0, 0, 1, 1};
       }},
      {"slider value", [this] { on<ui::Slider>("Volume").set_value(0.9f); }},
      {"slider no longer interactable", [this] { on<ui::Slider>("Volume").interactable = false; }},
      {"button disabled", [this] { on<ui::Button>("Go").interactable = false; }},
      {"button hovered",
       [this] {
         move_pointer({250, 150});
       }},
      {"rectangle moved (its children follow)",
       [this] {
         part<ui::UiRect>("/Screen/Panel").anchoredPosition = {150, 90};
       }},
      {"rectangle resized",
       [this] {
         on<ui::UiRect>("Go").sizeDelta = {260, 60};
       }},
      {"object hidden", [this] { at("/Screen/Panel/Go").set_active(false); }},
      {"object added",
       [this] {
         Object& added = ui::make_child(at("/Screen/Panel"), "Added");
         ui::pin(added, {0, 0}, {0, 0}, {600, 20}, {50, 50});
         added.add_component<ui::Image>();
       }},
      {"object destroyed", [this] { engine->destroy(at("/Screen/Panel/Bar")); }},
      {"canvas order", [this] { part<ui::Canvas>("/Over").sortOrder = -1; }},
      {"safe area",
       [this] {
         engine->display().safe_area = {40, 0, 0, 20};
       }},
      {"display density (the thumb button grows)", [this] { engine->display().dpi = 480; }},
      {"screen resized",
       [this] {
         // The size is held twice, by the engine's display and by the argument of paint, so both
         // change together. At 2340 x 1080 the canvas scale goes from 1 to 1080 / 720 = 1.5.
         engine->display().size = {2340, 1080};
         screen = {2340, 1080};
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // The previous case may have changed the scene, the display, the screen size or the hover
    // state, so all of them are made anew. The old engine is released before SetUp starts another.
    engine.reset();
    SetUp();
    screen = {1280, 720};
    router = {};
    // (1200, 10) is over no element, so Go begins without its hover look and the hover case has
    // something to change.
    move_pointer({1200, 10});
    paint_and_check("first frame");
    const DrawList before = paint_and_check("unchanged frame");
    change.make();
    frames(1);  // a destroyed object goes at the end of the frame
    const DrawList& after = paint_and_check(change.what);
    // Agreement with a fresh painter would also hold if the change had no visible effect; this
    // makes sure that the case tested something.
    EXPECT_FALSE(same_vertices(before, after)) << "the change shows";
  }
}

TEST_F(CanvasChanges, AnUnchangedFrameDrawsNothingAnewAndLeavesTheOutputAsItWas) {
  painter.paint(*engine, screen, &router, list);
  // The scene has eleven objects: the two canvases, Panel, its seven descendants and Corner.
  EXPECT_GT(painter.objects_drawn(), 10u);
  const DrawList first = list;
  const DrawList::Stamp stamp = list.stamp();
  painter.paint(*engine, screen, &router, list);
  EXPECT_EQ(painter.objects_drawn(), 0u);
  // Equal vertices alone would not tell an untouched list from one refilled with the same quads;
  // the stamp does.
  EXPECT_EQ(list.stamp(), stamp) << "the output is not touched";
  EXPECT_TRUE(same_vertices(list, first));

  // Into another list, or with a layer between: the same quads, copied.
  DrawList other;
  painter.paint(*engine, screen, &router, other);
  EXPECT_EQ(painter.objects_drawn(), 0u);
  EXPECT_TRUE(same_vertices(other, first));
  const auto gui = [](DrawList& out) {
    out.add_quad({{0, 0}, {5, 5}}, shared_assets().pictures().white().uv, {});
  };
  painter.paint(*engine, screen, &router, list, gui);
  EXPECT_EQ(list.quad_count(), first.quad_count() + 1);
  painter.paint(*engine, screen, &router, list);
  EXPECT_TRUE(same_vertices(list, first)) << "the layer between is gone with it";

  // Something drawn over the output after the paint is drawn over again.
  list.add_quad({{0, 0}, {5, 5}}, shared_assets().pictures().white().uv, {});
  // The scene has not changed, yet this paint cannot skip its output: the painter has to notice
  // that the list is no longer as it left it.
  painter.paint(*engine, screen, &router, list);
  EXPECT_TRUE(same_vertices(list, first));
}

TEST_F(CanvasChanges, AChangedObjectIsTheOnlyOneDrawnAgain) {
  painter.paint(*engine, screen, &router, list);
  on<ui::Label>("Title").color = {0, 1, 0, 1};
  painter.paint(*engine, screen, &router, list);
  EXPECT_EQ(painter.objects_drawn(), 1u);
  // A moved parent moves all its children with it.
  part<ui::UiRect>("/Screen/Panel").anchoredPosition = {120, 100};
  painter.paint(*engine, screen, &router, list);
  // Eight are Panel and the seven objects under it: Go, Caption inside Go, Title, Bar, Volume,
  // Card and Thumb. Corner hangs from another canvas and keeps its quads.
  EXPECT_EQ(painter.objects_drawn(), 8u);
}

}  // namespace
}  // namespace wf::render
