// Pointer interaction of rectangles, text with shadows, buttons and toggles.
#include <gmock/gmock.h>

#include "kit_fixture.h"

namespace wf::test {
namespace {

using game::Align;
using game::RectInteraction;
using game::UIElements;
using imgui::Rect;

// One pointer story: the events of each frame, and beside them whether that frame is to report a
// click. `frames` and `clicked` need equal lengths, since the test compares the whole vector.
struct PressCase {
  const char* name;
  std::vector<std::vector<Pointer>> frames;
  std::vector<bool> clicked;  // per frame
  bool pressed_between;       // IsPressed in the second frame's repaint
  // GoogleTest finds this through the argument's type and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class Presses : public KitFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(Presses, AClickIsOnlyAReleaseInsideAfterAPressInside) {
  std::vector<bool> clicked;
  bool pressed = false;
  for (const auto& steps : GetParam().frames) {
    bool click = false;
    frame(steps, [&] {
      const RectInteraction r = RectInteraction::Get({100, 100, 100, 50});
      // The drawing code can run several times in a frame, and the click shows in just one of
      // those passes, so the passes are joined with "or".
      click = click || r.Click;
      // `clicked` gains its entry after each frame, so a size of 1 means that the second frame is
      // running.
      if (imgui::repainting() && clicked.size() == 1) pressed = r.IsPressed;
    });
    clicked.push_back(click);
  }
  EXPECT_EQ(clicked, GetParam().clicked);
  EXPECT_EQ(pressed, GetParam().pressed_between);
}

// The control spans x 100 to 200 and y 100 to 150. In the second case the pointer is at (300, 300)
// in the second frame, so the control is not pressed then, and coming back inside does not revive
// the press.
INSTANTIATE_TEST_SUITE_P(
    Frames, Presses,
    ::testing::Values(PressCase{"inside_inside",
                                {{press_at(120, 120)}, {move_to(130, 120)}, {release_at(130, 120)}},
                                {false, false, true},
                                true},
                      PressCase{"out_and_back_in",
                                {{press_at(120, 120)},
                                 {move_to(300, 300)},
                                 {move_to(130, 120)},
                                 {release_at(130, 120)}},
                                {false, false, false, false},
                                false},
                      PressCase{"press_outside_release_inside",
                                {{press_at(20, 20)}, {move_to(130, 120)}, {release_at(130, 120)}},
                                {false, false, false},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// A finger rests on a control for a few frames before it lifts: every kind
// of control inside a scroll view (and a table's rows, whose body is one)
// takes that press as a click.
struct HeldCase {
  const char* name;
  // Draws the control at the top of the scroll view; returns whether it was
  // clicked in this pass and sets where to press (scroll content coordinates).
  std::function<bool(vec2&)> control;
  friend void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }
};

class HeldInScrollView : public KitFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldInScrollView, APressHeldOverSeveralFramesClicks) {
  bool clicked = false;
  vec2 at{0, 0};
  glm::vec2 scroll{0, 0};
  auto draw = [&] {
    imgui::begin_area({100, 100, 400, 500});
    imgui::space(120);  // the view does not start at the area's corner
    // The caller owns the scroll position: it goes in and comes back changed, so it must be stored
    // for the next pass.
    scroll = UIElements::BeginScrollView(scroll, {.height = 300});
    clicked |= GetParam().control(at);
    for (int i = 0; i < 20; ++i) UIElements::Label("filler");  // taller than the view
    UIElements::EndScrollView();
    imgui::end_area();
  };
  // Two frames without events let the layout settle and set `at`, which the press below depends
  // on.
  frame({}, draw);
  frame({}, draw);
  clicked = false;
  // From content to screen coordinates: the area starts at (100, 100) and the space adds 120 down,
  // so (50, 20) in the content is (150, 240) on the screen. This holds while the view is not
  // scrolled.
  const vec2 screen = at + vec2(100, 220);
  frame({press_at(screen.x, screen.y)}, draw);
  // The button stays down through these frames without any new event.
  for (int i = 0; i < 3; ++i) frame({}, draw);
  EXPECT_FALSE(clicked) << "not before the release";
  frame({release_at(screen.x, screen.y)}, draw);
  EXPECT_TRUE(clicked);
  EXPECT_EQ(scroll.y, 0) << "a press that does not move scrolls nothing";
}

// Call it straight after drawing the control, before anything else is laid out.
void centre_of_last(vec2& at) {
  at = imgui::last_rect().center();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HeldInScrollView,
    ::testing::Values(HeldCase{"button",
                               [](vec2& at) {
                                 const bool c = UIElements::Button("go");
                                 centre_of_last(at);
                                 return c;
                               }},
                      HeldCase{"gui_button",
                               [](vec2& at) {
                                 const bool c = imgui::button({"go"}, imgui::style("label"));
                                 centre_of_last(at);
                                 return c;
                               }},
                      HeldCase{"toggle",
                               [](vec2& at) {
                                 // The input is false in every pass, so a true result can come
                                 // only from a click.
                                 const bool on = UIElements::Toggle(false, "Sound");
                                 at = imgui::last_rect().position() + vec2(30, 20);
                                 return on;
                               }},
                      HeldCase{"toggle_list",
                               [](vec2& at) {
                                 const std::vector<std::string> items = {"Easy", "Hard"};
                                 // The group makes last_rect cover the whole list, not its last
                                 // item.
                                 imgui::begin_vertical();
                                 const int picked = UIElements::ToggleList(0, items);
                                 imgui::end_vertical();
                                 // Items are 40 high with 10 between them, so the second spans 50
                                 // to 90 and 70 is its middle. It has index 1, while the list is
                                 // told that 0 is selected.
                                 at = imgui::last_rect().position() + vec2(34, 70);
                                 return picked == 1;
                               }},
                      HeldCase{"table_row",
                               [](vec2& at) {
                                 UIElements::BeginTable(1);
                                 UIElements::BeginTableBody(100);
                                 const RectInteraction row = UIElements::BeginTableRow();
                                 UIElements::TableColumn("Wolf");
                                 UIElements::EndTableRow();
                                 // Read before the other rows are drawn, while the last rectangle
                                 // still belongs to the first row.
                                 at = imgui::last_rect().position() + vec2(10, 10);
                                 // With these rows the content outgrows the body's 100 units, so
                                 // the press has to survive two scroll views, one inside the
                                 // other.
                                 for (int i = 0; i < 8; ++i) {  // the body scrolls too
                                   UIElements::BeginTableRow();
                                   UIElements::TableColumn("Boar");
                                   UIElements::EndTableRow();
                                 }
                                 UIElements::EndTableBody();
                                 UIElements::EndTable();
                                 return row.Click;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitFixture, WithoutUsingEventsAControlUnderneathGetsTheSamePress) {
  bool top = false, under = false;
  auto draw = [&](bool use) {
    // `use` is captured by value because it is a parameter of the outer lambda and is gone when
    // the inner one runs. The two flags outlive both and are captured by reference.
    return [&, use] {
      // The upper control asks first. With `use` set it consumes the event, and the larger
      // rectangle around it, asked next, no longer sees a press.
      top |= RectInteraction::Get({100, 100, 100, 50}, use).Click;
      under |= RectInteraction::Get({90, 90, 200, 100}).Click;
    };
  };
  frame({press_at(120, 120)}, draw(false));
  frame({release_at(120, 120)}, draw(false));
  EXPECT_TRUE(top);
  EXPECT_TRUE(under);
  top = under = false;
  frame({press_at(120, 120)}, draw(true));
  frame({release_at(120, 120)}, draw(true));
  EXPECT_TRUE(top);
  EXPECT_FALSE(under);
}

TEST_F(KitFixture, TheShadowStripsColourTagsWhileTheTextKeepsThem) {
  // Colour tags alone are removed; other markup such as <b> stays.
  EXPECT_EQ(UIElements::StripColorTag("<color=#ff0000>a</color>b <b>c</b>"), "ab <b>c</b>");
  frame({}, [&] {
    UIElements::TextWithShadow(Rect{10, 10, 100, 30}, {"<color=#ff0000>a</color>b"},
                               skin.style("label"), {1, 1, 1, 1}, {0, 0, 0, 1}, {1, 1});
  });
  // The shadow is found by its stripped text and the main text by its tagged one, which tells the
  // two draw commands apart.
  const auto shadow = texts("ab");
  const auto text = texts("<color=#ff0000>a</color>b");
  ASSERT_EQ(shadow.size(), 1u);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(shadow[0]->color, (Color{0, 0, 0, 1}));
  // The text's corner (10, 10) moved by the offset (1, 1).
  EXPECT_EQ(shadow[0]->rect.position(), vec2(11, 11));
  EXPECT_TRUE(text[0]->rich);  // the painter shows "a" in red
}

TEST_F(KitFixture, AnImageBoxOfAMissingPictureDrawsNothingAndTakesNoRoom) {
  Rect after;
  frame({}, [&] {
    UIElements::ImageBox("pictures/none");
    imgui::label({"x"}, skin.style("label"));
    after = imgui::last_rect();
  });
  // The label lands at the very top, so the missing picture left no gap above it.
  EXPECT_EQ(after.y, 0);
  EXPECT_EQ(drawn().commands.size(), 1u);
}

struct ButtonCase {
  const char* name;
  std::vector<Pointer> before;  // a frame to press in, or hover
  Color text;
  Color shadow;
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonLooks : public KitFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonLooks, TheTextTakesTheColoursOfTheButtonsState) {
  auto draw = [] { UIElements::Button("go"); };
  // The first frame brings the pointer into place and the second draws with that state known. No
  // release follows, so a pressed button is still pressed when the texts are read.
  frame(GetParam().before, draw);
  frame({}, draw);
  // The button draws its caption in capitals, so "go" is looked up as "GO".
  const auto words = texts("GO");
  ASSERT_EQ(words.size(), 3u);  // in the frame style, then shadow and text
  EXPECT_EQ(words[1]->color, GetParam().shadow);
  EXPECT_EQ(words[2]->color, GetParam().text);
}

// (60, 40) lies within the button's hit rectangle, x 16 to 104 and y 15 to 72. Every state has its
// own pair of colours, so a mix-up of states or of text and shadow shows.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonLooks,
    ::testing::Values(ButtonCase{"away", {}, {1, 1, 1, 1}, {0, 0, 0, 1}},
                      ButtonCase{"hovered", {move_to(60, 40)}, {1, 1, 0, 1}, {0, 0, 1, 1}},
                      ButtonCase{"pressed", {press_at(60, 40)}, {1, 0, 0, 1}, {0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitFixture, AButtonIgnoresItsOuterMarginAndAnEmptyOneDrawsNoText) {
  // "GO" is 20 wide: the button is 120 by 90; its hit rectangle (16, 15, 88, 57).
  bool clicked = false;
  auto draw = [&] { clicked |= UIElements::Button("go"); };
  // x = 8 is on the drawn button but left of its hit rectangle, which starts at 16.
  frame({press_at(8, 40)}, draw);
  frame({release_at(8, 40)}, draw);
  EXPECT_FALSE(clicked);
  frame({press_at(60, 40)}, draw);
  frame({release_at(60, 40)}, draw);
  EXPECT_TRUE(clicked);
  frame({}, [] { UIElements::Button(""); });
  EXPECT_EQ(pictures_named("frame").size(), 1u);
  EXPECT_EQ(pictures_named("gloss").size(), 1u);
  // The frame and the gloss are the whole drawing: an empty caption adds neither text nor shadow.
  EXPECT_EQ(drawn_but_ring().size(), 2u);
}

TEST_F(KitFixture, AToggleReturnsItsInputUntilClickedAndTheCallerKeepsTheState) {
  bool state = false;
  std::vector<bool> seen;
  // The result is fed back in on every pass, so a click in one pass is carried through the later
  // passes and frames.
  auto draw = [&] { state = UIElements::Toggle(state, "Sound"); };
  for (const auto& steps :
       std::vector<std::vector<Pointer>>{{}, {press_at(40, 20)}, {release_at(40, 20)}, {}}) {
    frame(steps, draw);
    seen.push_back(state);
  }
  EXPECT_THAT(seen, ::testing::ElementsAre(false, false, true, true));
}

struct ListCase {
  int selected;
  int items;
  int expected;
};

TEST_F(KitFixture, AToggleListClampsItsSelection) {
  // Too high falls to the last index, below zero rises to 0, a valid index is kept, and an empty
  // list gives -1, as there is nothing to select.
  const std::vector<ListCase> cases = {{7, 3, 2}, {-3, 3, 0}, {1, 3, 1}, {0, 0, -1}};
  for (const ListCase& c : cases) {
    std::vector<std::string> items;
    for (int i = 0; i < c.items; ++i) items.push_back("item" + std::to_string(i));
    // 99 is none of the expected results, so a list that was never drawn cannot pass.
    int got = 99;
    frame({}, [&] { got = UIElements::ToggleList(c.selected, items); });
    EXPECT_EQ(got, c.expected) << c.selected << " of " << c.items;
  }
}

TEST_F(KitFixture, ClickingAToggleListItemsTextSelectsIt) {
  const std::vector<std::string> items = {"Easy", "Normal", "Hard"};
  int selected = 0;
  auto draw = [&] { selected = UIElements::ToggleList(selected, items); };
  // Items are 40 high, 10 apart; the text starts 14 + 40 in.
  frame({press_at(80, 120)}, draw);
  // The third item spans 100 to 140, so y = 120 is its middle, and x = 80 is past the start of the
  // text at 54. That selects index 2.
  frame({release_at(80, 120)}, draw);
  EXPECT_EQ(selected, 2);
}

}  // namespace
}  // namespace wf::test
