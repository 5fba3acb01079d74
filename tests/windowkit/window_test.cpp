// Windows: registration, anchoring and dragging, fades with their callbacks,
// the pointer over windows, and the frame's pieces.
#include <gmock/gmock.h>

#include "kit_fixture.h"

namespace wf::test {

// Defined in this one source file because the header is included by several, and a second
// definition would break the link. The empty body leaves `draw` undescribed to reflection.
void GuiProbe::describe(TypeBuilder<GuiProbe>&) {}
WF_REGISTER_COMPONENT(GuiProbe);

namespace {

using game::Anchor;
using game::UIWindow;
using imgui::Rect;

class Windows : public KitFixture {
 protected:
  // Runs one frame in which the registered windows are the whole GUI. The fade tests pass their
  // own dt to make the opacity steps round numbers.
  void draw_all(const std::vector<Pointer>& steps = {}, float dt = 1.0f / 60.0f) {
    frame(
        steps, [] { UIWindow::DrawAll(); }, dt);
  }
};

// The rectangle checked after the throw is the first window's, which shows that a refused id
// leaves the existing window untouched.
TEST_F(Windows, IdsAreUniqueAndLookupsOfUnknownIdsGiveNone) {
  UIWindow::Create({0, 0, 100, 100}, 7, nullptr);
  EXPECT_THROW(UIWindow::Create({5, 5, 10, 10}, 7, nullptr), std::invalid_argument);
  EXPECT_EQ(UIWindow::Get(7)->WindowRect(), (Rect{0, 0, 100, 100}));
  EXPECT_EQ(UIWindow::Get(8), nullptr);
}

struct FadeCase {
  const char* name;
  bool fading;
  std::vector<float> alphas;  // after each of five frames of 0.125 s
  // How often the open callback is expected to have run, which is not at all when the window
  // appears without a fade.
  int opened;
  friend void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }
};

class Fades : public Windows, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, ShowingRisesToFullOpacityCallingTheOpenCallbackOnceAtTheStart) {
  UIWindow& w = UIWindow::Create({0, 0, 200, 200}, 1, nullptr);
  int opened = 0, closed = 0;
  w.SetOnOpen([&] { ++opened; });
  w.SetOnClose([&] { ++closed; });
  w.SetUseFadeAnimation(GetParam().fading);
  w.Show();
  std::vector<float> alphas;
  for (int i = 0; i < 5; ++i) {
    draw_all({}, 0.125f);
    // Read after the frame has advanced the fade, so the first value is already one step above 0.
    alphas.push_back(w.WindowAlpha);
  }
  EXPECT_THAT(alphas, ::testing::Pointwise(::testing::FloatNear(1e-3f), GetParam().alphas));
  EXPECT_EQ(opened, GetParam().opened);
  w.Show();  // already shown: nothing
  draw_all();
  EXPECT_EQ(opened, GetParam().opened);
  EXPECT_EQ(closed, 0);
}

// The fading case uses the default duration: 0.125 s adds 0.25, so full opacity takes 0.5 s. The
// fifth frame checks that the opacity stops at 1.
INSTANTIATE_TEST_SUITE_P(Windows, Fades,
                         ::testing::Values(FadeCase{"fading", true, {0.25f, 0.5f, 0.75f, 1, 1}, 1},
                                           FadeCase{"at_once", false, {1, 1, 1, 1, 1}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Windows, HidingFadesOutKeepsDrawingUntilTheEndThenCallsTheCloseCallback) {
  UIWindow& w = UIWindow::Create({0, 0, 200, 200}, 1, nullptr);
  int closed = 0;
  w.SetOnClose([&] { ++closed; });
  w.SetFadeDuration(0.25f);
  w.Show();
  // At 0.125 s a frame, a fade of 0.25 s moves by 0.5, so two frames reach full opacity and the
  // third makes sure that the fade in is over before hiding.
  for (int i = 0; i < 3; ++i) draw_all({}, 0.125f);
  w.Hide();
  EXPECT_EQ(w.animationCurrentMethod, game::FadeMethods::Out);
  draw_all({}, 0.125f);
  EXPECT_NEAR(w.WindowAlpha, 0.5f, 1e-3f);
  EXPECT_FALSE(drawn().commands.empty());  // still drawn while fading out
  EXPECT_EQ(closed, 0);
  // The remaining 0.5 is used up in the first of these frames. The second shows that the callback
  // is not called again and that a hidden window draws nothing.
  draw_all({}, 0.125f);
  draw_all({}, 0.125f);
  EXPECT_EQ(w.WindowAlpha, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(drawn().commands.empty());
}

// A fade turned back part of the way runs back from the opacity it had
// reached, at the same rate, and ends at its target.
struct ReversalCase {
  const char* name;
  // Chooses the direction: true fades out first and then shows again, false fades in first and
  // then hides.
  bool start_shown;
  int frames_before;          // of 0.1 s, with a fade of 1 s
  std::vector<float> alphas;  // after each frame of the reversed fade
  friend void PrintTo(const ReversalCase& c, std::ostream* os) { *os << c.name; }
};

class FadeReversals : public Windows, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(FadeReversals, RunBackFromWhereTheyAre) {
  UIWindow& w = UIWindow::Create({0, 0, 200, 200}, 1, nullptr);
  w.SetFadeDuration(1);
  if (GetParam().start_shown) {
    // Showing without a fade puts the window at full opacity at once. The fade is switched back on
    // afterwards so that the coming Hide runs gradually from 1.
    w.SetUseFadeAnimation(false);
    w.Show();
    w.SetUseFadeAnimation(true);
  }
  draw_all({}, 0.1f);
  GetParam().start_shown ? w.Hide() : w.Show();
  for (int i = 0; i < GetParam().frames_before; ++i) draw_all({}, 0.1f);
  GetParam().start_shown ? w.Show() : w.Hide();
  std::vector<float> alphas;
  for (std::size_t i = 0; i < GetParam().alphas.size(); ++i) {
    draw_all({}, 0.1f);
    alphas.push_back(w.WindowAlpha);
  }
  EXPECT_THAT(alphas, ::testing::Pointwise(::testing::FloatNear(1e-3f), GetParam().alphas));
  EXPECT_EQ(w.animationCurrentMethod, game::FadeMethods::None);
}

// Eight frames in reach 0.8, so the first frame back gives 0.7. Seven frames out leave 0.3, so the
// first frame back gives 0.4. A reversal that restarted from either end would miss these values.
// The repeated last number checks that the fade holds its target.
INSTANTIATE_TEST_SUITE_P(
    Windows, FadeReversals,
    ::testing::Values(ReversalCase{"in_past_half_way_then_out",
                                   false,
                                   8,
                                   {0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0, 0}},
                      ReversalCase{"out_past_half_way_then_in",
                                   true,
                                   7,
                                   {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// An anchored window's rectangle is an offset from the anchor point: the bottom left corner is (0,
// 720), so {30, -90} appears at (30, 630). A drag of (10, 5) must change the offset to (40, -85)
// and not store the screen position.
TEST_F(Windows, AnAnchoredWindowFollowsItsCornerAndADragMovesItRelativeToIt) {
  UIWindow& w = UIWindow::Create({30, -90, 200, 80}, 1, nullptr);
  w.SetAnchor(Anchor::BottomLeft);
  w.SetUseFadeAnimation(false);
  w.SetDraggable(true);
  w.Show();
  draw_all();
  draw_all();
  EXPECT_EQ(w.CurrentRect(), (Rect{30, -90, 200, 80}));
  EXPECT_EQ(pictures_named("tl2").at(0).position(), glm::vec2(30, 630));  // drawn at (30, H - 90)
  // The press lies inside the drawn window, which covers x 30 to 230 and y 630 to 710. Press and
  // move arrive in the same frame, and the release comes in the next.
  draw_all({press_at(100, 660), move_to(110, 665)});
  draw_all({release_at(110, 665)});
  EXPECT_EQ(w.WindowRect(), (Rect{40, -85, 200, 80}));  // the size stays
}

TEST_F(Windows, AnchoredWindowsKeepToTheSafeAreaOfANotchedScreen) {
  // 1280 x 720 pixels, so one pixel is one unit: a notch 100 wide at the
  // left, 30 kept clear at the top, 40 at the right and 20 at the bottom.
  engine->display().safe_area = {100, 40, 30, 20};
  struct Case {
    Anchor anchor;
    vec2 corner;  // the anchor's point, GUI coordinates
  };
  // The clear area runs from x 100 to 1240 and from y 30 to 700. Its middle is therefore (670,
  // 365), not the screen's own centre (640, 360).
  const Case cases[] = {{Anchor::TopLeft, {100, 30}},     {Anchor::TopRight, {1240, 30}},
                        {Anchor::BottomLeft, {100, 700}}, {Anchor::BottomRight, {1240, 700}},
                        {Anchor::Middle, {670, 365}},     {Anchor::BottomMiddle, {670, 700}}};
  for (const Case& c : cases) {
    // Starts off any expected point, so the check fails if the drawing code never runs.
    vec2 got{-1, -1};
    frame({}, [&] { got = UIWindow::GetAnchorPosition(c.anchor); });
    EXPECT_EQ(got, c.corner) << static_cast<int>(c.anchor);
  }
}

// The grab point is relative to the window, which stands at (100, 100), so {150, 50} is pressed at
// (250, 150) on the screen.
struct DragRegionCase {
  const char* name;
  const char* title;
  vec2 grab;  // window coordinates
  bool moves;
  friend void PrintTo(const DragRegionCase& c, std::ostream* os) { *os << c.name; }
};

class DragRegions : public Windows, public ::testing::WithParamInterface<DragRegionCase> {};

TEST_P(DragRegions, TitledWindowsDragByTheirBandOthersAnywhere) {
  UIWindow& w = UIWindow::Create({100, 100, 300, 300}, 1, nullptr);
  w.SetUseFadeAnimation(false);
  w.SetDraggable(true);
  w.SetTitle(GetParam().title);
  w.Show();
  draw_all();
  draw_all();
  const vec2 at = vec2(100, 100) + GetParam().grab;
  draw_all({press_at(at.x, at.y), move_to(at.x + 20, at.y + 10)});
  draw_all({release_at(at.x + 20, at.y + 10)});
  // The pointer travels (20, 10) while held, so a window that was grabbed ends at (120, 110) and
  // one that was not keeps its place.
  EXPECT_EQ(w.WindowRect().position(), GetParam().moves ? vec2(120, 110) : vec2(100, 100));
}

// The two untitled cases show that even a corner takes hold. With a title, the same height of 50
// drags at x 150 but not at x 20, so the band stops short of the window's side as well as its
// lower part.
INSTANTIATE_TEST_SUITE_P(
    Windows, DragRegions,
    ::testing::Values(DragRegionCase{"untitled_middle", "", {150, 200}, true},
                      DragRegionCase{"untitled_corner", "", {5, 5}, true},
                      DragRegionCase{"titled_band", "Settings", {150, 50}, true},
                      DragRegionCase{"titled_below_band", "Settings", {150, 200}, false},
                      DragRegionCase{"titled_band_edge", "Settings", {20, 50}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The windows overlap from (100, 100) to (300, 300), and the second is on top there. Its body
// draws nothing, yet it must still keep the pointer from the first window's widget.
TEST_F(Windows, WidgetsOfACoveredWindowGetNoPointerState) {
  std::vector<game::RectInteraction> lower;
  UIWindow& a = UIWindow::Create({0, 0, 300, 300}, 1, [&](int) {
    // Adds an entry whenever the window's body runs, so `lower` grows over passes and frames. It
    // is cleared before each stretch that is checked, which drops entries from while the pointer
    // was settling.
    lower.push_back(game::RectInteraction::Get({0, 0, 300, 300}));
  });
  UIWindow& b = UIWindow::Create({100, 100, 300, 300}, 2, nullptr);
  for (UIWindow* w : {&a, &b}) {
    w->SetUseFadeAnimation(false);
    w->Show();
  }
  draw_all({move_to(150, 150)});
  draw_all({move_to(150, 150)});
  EXPECT_EQ(UIWindow::MouseOverWindowId(), 2);
  EXPECT_TRUE(b.IsMouseOver());
  lower.clear();
  draw_all({press_at(150, 150)});
  draw_all({release_at(150, 150)});
  for (const auto& r : lower) EXPECT_FALSE(r.IsHovered || r.IsPressed || r.Click || r.Drag);
  // (50, 50) lies in the first window only, so the same widget must report hovering again. This
  // rules out a widget that passed the earlier check merely by never reacting.
  draw_all({move_to(50, 50)});
  draw_all({move_to(50, 50)});
  EXPECT_TRUE(a.IsMouseOver());
  lower.clear();
  draw_all({move_to(50, 50)});
  EXPECT_TRUE(lower.back().IsHovered);
  // The point is outside both rectangles, and -1 stands for no window.
  draw_all({move_to(600, 500)});  // over no window
  EXPECT_EQ(UIWindow::MouseOverWindowId(), -1);
  EXPECT_FALSE(a.IsMouseOver());
  EXPECT_FALSE(b.IsMouseOver());
}

TEST_F(Windows, TheTopTileCountAndTheUntitledFrame) {
  // Corners 50 wide leave 200 of a 300-wide window: floor(200 / 40) + 1 tiles, the last clipped.
  frame({}, [] { UIWindow::DrawBackground({0, 0, 300, 200}, true); });
  // The sixth tile of each edge lies wholly past the corner: cut away, it reaches no quad.
  const auto tiles = pictures_named("hz");
  // Five tiles of 40 fill the 200 between the corners on each of the two edges. The sixth would
  // start at 50 + 5 * 40 = 250, where the right corner begins, and the two of them make up the
  // clipped_away count.
  ASSERT_EQ(tiles.size(), 10u);
  EXPECT_EQ(drawn().clipped_away, 2u);
  // The top edge is drawn first, so index 4 is its last tile, at 50 + 4 * 40 = 210, and index 5
  // begins the bottom edge.
  EXPECT_EQ(tiles[4], (Rect{210, 16, 40, 30}));
  EXPECT_EQ(tiles[5], (Rect{50, 164, 40, 30}));  // the bottom row, lifted to show its lower part
  EXPECT_EQ(pictures_named("hl").size(), 2u);    // the header band's ends
  frame({}, [] { UIWindow::DrawBackground({0, 0, 300, 200}, false); });
  EXPECT_TRUE(pictures_named("hz").empty());
  EXPECT_EQ(pictures_named("hz2").at(0).y, 6);
  EXPECT_TRUE(pictures_named("hl").empty());
}

// Eight characters of 10 units make the text 80 wide, so it starts at (400 - 80) / 2 = 160. The
// plate adds 13 at either side (106 wide) and the overlay 7 (94 wide), which keeps all three
// centred on x 200.
TEST_F(Windows, TheTitleIsUpperCaseCentredBetweenItsPlateAndOverlay) {
  frame({}, [] { UIWindow::DrawTitle({0, 0, 400, 300}, "settings"); });
  const auto title = texts("SETTINGS");
  ASSERT_EQ(title.size(), 2u);  // shadow and text
  EXPECT_EQ(title[1]->rect, (Rect{160, 66, 80, 24}));
  EXPECT_EQ(pictures_named("plate").at(0), (Rect{147, 58, 106, 38}));
  EXPECT_EQ(pictures_named("gloss").at(0), (Rect{153, 65, 94, 21}));
}

}  // namespace
}  // namespace wf::test
