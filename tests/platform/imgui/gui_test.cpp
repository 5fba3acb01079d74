// The immediate-mode GUI through frames of input events.
#include <gmock/gmock.h>

#include "gui_frames.h"

namespace wf::test {
namespace {

using imgui::Rect;
using ::testing::ElementsAre;

// Fixes both sizes so that the expected rectangles rest on no font or picture. A width of 0 leaves
// the width to the stretch flag or to a maximum, as the row style of the stacking test does.
imgui::Style plain(float width, float height) {
  imgui::Style s;
  s.fixed_width = width;
  s.fixed_height = height;
  return s;
}

// One case is a run of frames, each a list of input steps, with one expected result per frame.
// Both outer lists must have the same length, since the test compares them as whole vectors.
struct ClickCase {
  const char* name;
  std::vector<std::vector<Step>> frames;
  std::vector<bool> clicked;  // per frame
  // gtest finds this by argument-dependent lookup and prints the name of a failing case in place
  // of its raw bytes.
  friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClicks, ClickOnlyOnAReleaseInsideAfterAPressInside) {
  GuiFrames gui;
  const imgui::Style style = plain(100, 40);
  std::vector<bool> clicked;
  for (const auto& steps : GetParam().frames) {
    // The callback runs once for each pass of the frame, and the button reports its click in one
    // of them, so the results are gathered over the whole frame.
    bool any = false;
    // The button stands to the left of || so that it is called in every pass. With the operands
    // swapped, a click would skip the control in the passes that follow it.
    gui.frame(steps, [&] { any = imgui::button({10, 10, 100, 40}, {"OK"}, style) || any; });
    clicked.push_back(any);
  }
  EXPECT_EQ(clicked, GetParam().clicked);
}

// The button spans x 10 to 110 and y 10 to 50, so (20, 20) and (30, 25) are inside it and (300,
// 300) is not. The lambda makes each case name part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, ButtonClicks,
    ::testing::Values(ClickCase{"press_hold_release_inside",
                                {{press_at(20, 20)}, {move_to(30, 25)}, {release_at(30, 25)}},
                                {false, false, true}},
                      ClickCase{"press_and_release_in_one_frame",
                                {{press_at(20, 20), release_at(21, 20)}},
                                {true}},
                      ClickCase{"press_inside_release_outside",
                                {{press_at(20, 20)}, {release_at(300, 300)}},
                                {false, false}},
                      ClickCase{"press_outside_release_inside",
                                {{press_at(300, 300)}, {release_at(20, 20)}},
                                {false, false}},
                      ClickCase{"release_without_press",
                                {{move_to(20, 20)}, {release_at(20, 20)}},
                                {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// The keyboard highlight: on the top-left control from the second frame,
// moved by the arrows to the nearest control that way, Enter clicks it; a
// text field being edited keeps the keys.
TEST(Highlight, ArrowsMoveItEnterClicksItAndAnEditedFieldKeepsTheKeys) {
  GuiFrames gui;
  const imgui::Style style = plain(100, 40);
  imgui::Style field = plain(200, 30);
  field.font_size = 20;
  std::string text = "ab";
  std::vector<int> clicked;
  // Two buttons side by side, one under the first, and a field at the bottom.
  const std::vector<Rect> places = {{10, 10, 100, 40}, {200, 10, 100, 40}, {10, 100, 100, 40}};
  // Each frame draws the same four controls from the same places. A click stores the index of its
  // button, so the list shows both which button was clicked and how often.
  auto draw = [&] {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (imgui::button(places[i], {"b"}, style)) clicked.push_back(static_cast<int>(i));
    }
    text = imgui::text_field({10, 300, 200, 30}, text, field);
  };
  const auto highlighted = [&] { return imgui::highlight(*gui.context); };
  gui.frame({}, draw);
  gui.frame({}, draw);
  ASSERT_TRUE(highlighted().has_value());
  EXPECT_EQ(*highlighted(), places[0]);
  struct Move {
    Key key;
    std::size_t to;
  };
  // The second Right finds nothing further that way and leaves the highlight on button 1. Down
  // then goes to button 2, although it stands under the first one, and Up from there returns to
  // button 0, straight above.
  for (const Move m : {Move{Key::Right, 1}, Move{Key::Right, 1}, Move{Key::Down, 2},
                       Move{Key::Up, 0}, Move{Key::Down, 2}}) {
    gui.frame({key_down(m.key), key_up(m.key)}, draw);
    // The highlight is read after one more frame without input, so the check does not depend on
    // whether the move already shows in the frame of the key.
    gui.frame({}, draw);
    EXPECT_EQ(*highlighted(), places[m.to]) << static_cast<int>(m.key);
  }
  gui.frame({key_down(Key::Enter), key_up(Key::Enter)}, draw);
  // One entry, although the buttons were drawn in several passes of that frame: Enter clicks once.
  EXPECT_THAT(clicked, ElementsAre(2));
  gui.frame({press_at(20, 310), release_at(20, 310)}, draw);  // editing the field
  // Up and Enter both go to the field, so the highlight stays on button 2 and the list of clicks
  // keeps its single entry from before.
  gui.frame({key_down(Key::Up), key_up(Key::Up), key_down(Key::Enter)}, draw);
  gui.frame({}, draw);
  EXPECT_EQ(*highlighted(), places[2]) << "Up moved the caret";
  EXPECT_THAT(clicked, ElementsAre(2)) << "Enter ended the editing";
  EXPECT_FALSE(imgui::wants_text_input(*gui.context));
}

// Nothing the GUI drew stays on the screen once no GUI runs.
TEST(Passes, AFrameWithoutGuiDrawsNothing) {
  GuiFrames gui;
  gui.frame({}, [] {
    imgui::window(
        1, {0, 0, 100, 100},
        [](int) {
          imgui::button({0, 0, 50, 50}, {"x"}, plain(50, 50));
        },
        {}, plain(100, 100));
  });
  ASSERT_FALSE(gui.drawn().commands.empty());
  // Ending a frame in which no pass ran stands for a program that has stopped drawing its GUI. The
  // commands of the frame before must go, and the highlight with them.
  imgui::end_frame(*gui.context);
  EXPECT_TRUE(gui.drawn().commands.empty());
  EXPECT_FALSE(imgui::highlight(*gui.context).has_value());
}

TEST(Passes, ARunOfMovementsIsOnePassCarryingTheWholeMovement) {
  GuiFrames gui;
  std::vector<std::pair<int, glm::vec2>> seen;  // event type and delta
  auto draw = [&] { seen.emplace_back(imgui::current_event().type, imgui::current_event().delta); };
  gui.frame({press_at(10, 10)}, draw);
  // Drops the passes of the frame with the press. That frame is needed because it leaves the
  // button held at (10, 10), the point from which the movement is counted.
  seen.clear();
  gui.frame({move_to(20, 10), move_to(30, 15), move_to(40, 30), release_at(40, 30)}, draw);
  using T = imgui::EventType;
  // Three moves make one drag pass with the delta (40 - 10, 30 - 10) = (30, 20). It comes before
  // the release, so a control has seen the whole movement when the button goes up.
  EXPECT_THAT(seen, ElementsAre(std::pair{int(T::layout), glm::vec2(0, 0)},
                                std::pair{int(T::pointer_drag), glm::vec2(30, 20)},
                                std::pair{int(T::pointer_up), glm::vec2(0, 0)},
                                std::pair{int(T::repaint), glm::vec2(0, 0)}));
  // With nothing held a move makes no pass: the repaint sees where the pointer rests.
  seen.clear();
  gui.frame({move_to(60, 40), move_to(70, 45)}, draw);
  EXPECT_THAT(seen, ElementsAre(std::pair{int(T::layout), glm::vec2(0, 0)},
                                std::pair{int(T::repaint), glm::vec2(0, 0)}));
}

// The callback notes two rectangles in each pass: entries 0 and 1 come from the layout pass, 2 and
// 3 from the key, 4 and 5 from the repaint. The flexible space can be sized only when the whole
// row is known, which is why the layout pass hands out placeholders.
TEST(Layout, PassesAfterTheLayoutPassReturnItsRectangles) {
  GuiFrames gui;
  const imgui::Style cell = plain(50, 20);
  std::vector<Rect> seen;
  gui.frame({key_down(Key::A)}, [&] {
    imgui::begin_horizontal();
    imgui::space(10);
    seen.push_back(imgui::layout_rect({0, 0}, cell));
    imgui::flexible_space();
    seen.push_back(imgui::layout_rect({0, 0}, cell));
    imgui::end_horizontal();
  });
  // Three passes: layout (placeholders), the key, the repaint.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0], (Rect{0, 0, 1, 1}));
  EXPECT_EQ(seen[2], (Rect{10, 0, 50, 20}));
  EXPECT_EQ(seen[3], (Rect{1230, 0, 50, 20}));  // the flexible space takes the rest of 1280
  EXPECT_EQ(seen[4], seen[2]);
  EXPECT_EQ(seen[5], seen[3]);
}

TEST(Layout, GroupsStackWithMarginsAndStretchAcross) {
  GuiFrames gui;
  imgui::Style row = plain(0, 30);
  // The four numbers of a margin or a padding are left, right, top and bottom.
  row.margin = {0, 0, 4, 6};
  row.stretch_width = true;
  imgui::Style padded;
  padded.padding = {8, 8, 5, 5};
  std::vector<Rect> rows;
  Rect group;
  gui.frame({}, [&] {
    imgui::begin_area({100, 100, 300, 400});
    imgui::begin_vertical(padded, {.width = 200});
    rows.push_back(imgui::layout_rect({0, 0}, row));
    // The maximum overrules the stretching: this row gets 50 where the one above fills 200 - 8 - 8
    // = 184.
    rows.push_back(imgui::layout_rect({0, 0}, row, {.max_width = 50}));
    imgui::end_vertical();
    // Taken after the group has ended, so it is the rectangle of the group and not of its last
    // row. Each pass overwrites it, and the value of the repaint remains.
    group = imgui::last_rect();
    imgui::end_area();
  });
  // Two passes of two rows each. Entries 0 and 1 are the placeholders of the layout pass, so the
  // checks read 2 and 3.
  ASSERT_EQ(rows.size(), 4u);
  // Rectangles inside an area count from its corner, so the area's own (100, 100) does not appear
  // here.
  EXPECT_EQ(rows[2], (Rect{8, 9, 184, 30}));  // padding 8 and 5, margin 4 on top
  EXPECT_EQ(rows[3], (Rect{8, 45, 50, 30}));  // the larger of 6 below and 4 above apart
  EXPECT_EQ(group, (Rect{0, 0, 200, 86}));    // 5 + 4 + 30 + 6 + 30 + 6 + 5
}

TEST(Layout, WrappedTextMeasuresItsHeightAtTheWidthItIsGiven) {
  GuiFrames gui;
  imgui::Style text;
  text.word_wrap = true;
  text.font_size = 20;  // 10 units per character, lines 24 high
  Rect got;
  gui.frame({}, [&] {
    imgui::begin_vertical(imgui::empty_style(), {.width = 100});
    // Each pass overwrites the result, so the rectangle of the repaint is the one checked below.
    // The 14 characters would like 140 units in a column of 100.
    got = imgui::layout_rect("aaaa bbbb cccc", nullptr, text);
    imgui::end_vertical();
  });
  EXPECT_EQ(got.width, 140);  // as wide as it wants: no stretch
  imgui::Style stretched = text;
  stretched.stretch_width = true;
  gui.frame({}, [&] {
    imgui::begin_vertical(imgui::empty_style(), {.width = 100});
    got = imgui::layout_rect("aaaa bbbb cccc", nullptr, stretched);
    imgui::end_vertical();
  });
  // The first line takes "aaaa bbbb", 90 units wide; adding " cccc" would need 140, more than the
  // 100 there are. Two lines of 24 make the height of 48.
  EXPECT_EQ(got, (Rect{0, 0, 100, 48}));  // two lines of 9 characters at most
}

// The layout is kept from frame to frame; whatever a call asks for that it
// did not ask for last time is arranged anew.
TEST(Layout, AFrameAskingForSomethingElseIsArrangedAgain) {
  GuiFrames gui;
  imgui::Style text;
  text.font_size = 20;  // 10 units per character, lines 24 high
  imgui::Style wrapped = text;
  wrapped.word_wrap = true;
  wrapped.stretch_width = true;
  struct Asked {
    std::string first, wrapped;
    int rows;
    float second_x, wrapped_height, column_height;
  };
  // The second label starts where the first one ends, so its x is 10 times the characters of the
  // first. The column's height is 24 for the top row, plus the wrapped text, plus 24 for each
  // further row: 24 + 48 + 2 * 24 = 120 in the fourth frame.
  const std::vector<Asked> frames = {
      {"ab", "aaaa bbbb", 2, 20, 24, 24 + 24 + 2 * 24},
      {"ab", "aaaa bbbb", 2, 20, 24, 96},            // the same: kept
      {"abcdef", "aaaa bbbb", 2, 60, 24, 96},        // a wider first label
      {"abcdef", "aaaa bbbb cccc", 2, 60, 48, 120},  // the same width, two lines
      {"abcdef", "aaaa bbbb cccc", 1, 60, 48, 96},   // a row fewer
  };
  // The frames share one GUI on purpose: with a new one for each there would be no kept layout to
  // go stale, and the test would prove nothing.
  for (const Asked& f : frames) {
    Rect second, block, column;
    gui.frame({}, [&] {
      imgui::begin_vertical(imgui::empty_style(), {.width = 100});
      imgui::begin_horizontal();
      imgui::label({f.first}, text);
      imgui::label({"cd"}, text);
      // Read before the horizontal group ends, while the last rectangle is still that of the label
      // "cd".
      second = imgui::last_rect();
      imgui::end_horizontal();
      imgui::label({f.wrapped}, wrapped);
      block = imgui::last_rect();
      for (int r = 0; r < f.rows; ++r) imgui::label({"row"}, text);
      imgui::end_vertical();
      column = imgui::last_rect();
    });
    SCOPED_TRACE(f.first + " / " + f.wrapped + " / " + std::to_string(f.rows));
    EXPECT_EQ(second.x, f.second_x);
    EXPECT_EQ(block.height, f.wrapped_height);
    EXPECT_EQ(column.height, f.column_height);
  }
}

TEST(Windows, OnlyTheWindowUnderThePointerSeesIt) {
  GuiFrames gui;
  const imgui::Style style;
  bool lower_clicked = false, upper_clicked = false;
  // Controls in a window count from its corner, so the upper button covers 100 to 150 on the
  // screen. The point (120, 120) therefore lies on both buttons, and (50, 50) on the lower one
  // alone.
  auto draw = [&] {
    imgui::window(
        1, {0, 0, 200, 200},
        [&](int) {
          lower_clicked |= imgui::button({0, 0, 200, 200}, {}, style);
        },
        {}, style);
    imgui::window(
        2, {100, 100, 200, 200},
        [&](int) {
          upper_clicked |= imgui::button({0, 0, 50, 50}, {}, style);
        },
        {}, style);
  };
  gui.frame({}, draw);  // the windows exist from here on
  gui.frame({press_at(120, 120)}, draw);
  gui.frame({release_at(120, 120)}, draw);
  EXPECT_FALSE(lower_clicked);  // covered there by window 2
  EXPECT_TRUE(upper_clicked);
  gui.frame({press_at(50, 50)}, draw);
  gui.frame({release_at(50, 50)}, draw);
  EXPECT_TRUE(lower_clicked);
}

TEST(Windows, DraggingByTheRegionMovesTheWindowAndAPressBringsItToFront) {
  GuiFrames gui;
  const imgui::Style style;
  Rect a{0, 0, 200, 200};
  const Rect b{150, 0, 200, 200};
  imgui::Style filled;
  filled.normal.background = gui.pictures.find("frame");
  // A window returns where it now stands, and the caller must hand that back in the next frame.
  // Without storing it in a, the drag would be lost.
  auto draw = [&] {
    a = imgui::window(
        1, a,
        [&](int) {
          imgui::drag_window({0, 0, 200, 30});
        },
        {}, filled);
    imgui::window(
        2, b, [](int) {}, {}, filled);
  };
  gui.frame({}, draw);
  // Windows are drawn from back to front, so the last command belongs to the topmost one and its x
  // tells which that is.
  EXPECT_EQ(gui.drawn().commands.back().rect.x, 150);  // window 2 on top
  // The press lands in the top 30 units of window 1, left of window 2. The way from (10, 10) to
  // (60, 35) is split over two frames, so the drag must outlast a frame; it adds up to (50, 25).
  gui.frame({press_at(10, 10), move_to(40, 25)}, draw);
  gui.frame({move_to(60, 35), release_at(60, 35)}, draw);
  EXPECT_EQ(a, (Rect{50, 25, 200, 200}));
  EXPECT_EQ(gui.drawn().commands.back().rect.x, 50);  // window 1 came to front when pressed
  gui.frame({press_at(10, 100), move_to(40, 120), release_at(40, 120)},
            draw);  // outside the region
  EXPECT_EQ(a, (Rect{50, 25, 200, 200}));
}

TEST(TextField, TypingEditingSelectingAndTheClipboard) {
  GuiFrames gui;
  imgui::Style field = plain(200, 30);
  field.padding = {5, 5, 5, 5};
  field.font_size = 20;  // 10 units per character
  std::string value = "abc";
  // The field returns the edited text, which has to be passed in again the next time or the edit
  // is lost.
  auto draw = [&] { value = imgui::text_field({0, 0, 200, 30}, value, field); };
  struct Edit {
    std::vector<Step> steps;
    std::string expected;
  };
  // Each edit goes on from the text, caret, selection and clipboard left by the one before, so
  // their order matters. The press at x 26 is 21 units past the padding, nearest to the gap after
  // two characters. The Right after copying drops the selection; otherwise the paste would replace
  // it and leave the text as "éc".
  const std::vector<Edit> edits = {
      {{press_at(26, 15), release_at(26, 15)}, "abc"},  // caret after "ab"
      {{type_text("X")}, "abXc"},
      {{key_down(Key::Backspace), key_up(Key::Backspace)}, "abc"},
      {{key_down(Key::LeftShift), key_down(Key::Left), key_up(Key::Left), key_down(Key::Left),
        key_up(Key::LeftShift), type_text("é")},
       "éc"},
      {{key_down(Key::LeftCtrl), key_down(Key::A), key_down(Key::C), key_up(Key::LeftCtrl),
        key_down(Key::Right)},
       "éc"},
      {{key_down(Key::LeftCtrl), key_down(Key::V), key_up(Key::LeftCtrl)}, "écéc"},
      {{key_down(Key::Enter), type_text("zz")}, "écéc"},  // Enter ends the editing
      {{press_at(500, 500), type_text("q")}, "écéc"},
  };
  for (const Edit& edit : edits) {
    gui.frame(edit.steps, draw);
    EXPECT_EQ(value, edit.expected);
  }
  EXPECT_FALSE(imgui::wants_text_input(*gui.context));
}

TEST(ScrollView, TheWheelScrollsWithinTheContentAndTheViewClips) {
  GuiFrames gui;
  const imgui::Style line = plain(100, 50);
  imgui::Style label = line;
  label.font_size = 20;
  label.normal.text = {1, 1, 1, 1};
  glm::vec2 scroll{0, 0};
  auto draw = [&] {
    imgui::begin_area({0, 0, 300, 100});
    scroll = imgui::begin_scroll_view(scroll, {.height = 100});
    for (const char* text : {"one", "two", "three", "four"}) imgui::label({text}, label);
    imgui::end_scroll_view();
    imgui::end_area();
  };
  // The content is 4 * 50 = 200 high in a view of 100, so the scroll ends at 100. A notch moves
  // 40: the first gives 40, three more would give 160 and are held at 100, and two back give 100 -
  // 80 = 20.
  const std::vector<std::pair<float, float>> wheel = {{-1, 40}, {-3, 100}, {2, 20}};
  for (const auto& [notches, expected] : wheel) {
    gui.frame({move_to(50, 50), scroll_by(notches)}, draw);
    EXPECT_EQ(scroll.y, expected) << notches;
  }
  const imgui::DrawCommand* two = gui.text_command("two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->rect.y, 30);                    // 50 down the content, scrolled by 20
  EXPECT_EQ(two->clip, (Rect{0, 0, 290, 100}));  // the view, less its bar
  // "four" starts at 150 - 20 = 130, below the view's end at 100, so no command is made for it.
  EXPECT_EQ(gui.text_command("four"), nullptr);  // wholly outside the view
}

TEST(State, StateOfControlsNotDrawnForAFrameIsDropped) {
  GuiFrames gui;
  int* kept = nullptr;
  gui.frame({}, [&] { imgui::state<int>(42) = 7; });
  gui.frame({}, [&] { kept = &imgui::state<int>(42); });
  EXPECT_EQ(*kept, 7);
  // A single frame without the call is enough to drop the value. The call after it starts again
  // from 0, and the pointer is taken anew because the old one named the dropped state.
  gui.frame({}, [] {});
  gui.frame({}, [&] { kept = &imgui::state<int>(42); });
  EXPECT_EQ(*kept, 0);
}

TEST(Ids, TheSameCallsGetTheSameIdsInEveryPassAndScopesSeparateThem) {
  GuiFrames gui;
  std::vector<imgui::Id> ids;
  gui.frame({}, [&] {
    ids.push_back(imgui::control_id(1, imgui::Focus::passive));
    ids.push_back(imgui::control_id(1, imgui::Focus::passive));
    // The scope lasts until the callback returns, so the next pass starts outside it again. It
    // needs a name: a temporary would end at once and leave the id below unscoped.
    const imgui::IdScope scope("panel");
    ids.push_back(imgui::control_id(1, imgui::Focus::passive));
  });
  ASSERT_EQ(ids.size(), 6u);  // layout and repaint
  EXPECT_EQ(ids[0], ids[3]);
  EXPECT_EQ(ids[2], ids[5]);
  // The same number asked for twice in a pass gives two ids, so repeated controls do not share
  // their state.
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[0], ids[2]);
}

TEST(Tooltip, TheTopmostElementUnderThePointerGivesIt) {
  GuiFrames gui;
  const imgui::Style style;
  auto draw = [&] {
    imgui::label({0, 0, 100, 100}, {"", nullptr, "under"}, style);
    imgui::label({50, 50, 100, 100}, {"", nullptr, "over"}, style);
  };
  // The labels overlap from 50 to 100, where the one drawn later wins. The last case also shows
  // that a tooltip does not linger once the pointer has left.
  const std::vector<std::pair<glm::vec2, std::string>> cases = {
      {{10, 10}, "under"}, {{60, 60}, "over"}, {{300, 300}, ""}};
  for (const auto& [at, expected] : cases) {
    gui.frame({move_to(at.x, at.y)}, draw);
    EXPECT_EQ(imgui::last_tooltip(*gui.context), expected);
  }
}

TEST(Drawing, TintColourTagsAndNineSlicesReachTheDrawList) {
  GuiFrames gui;
  imgui::Style style = plain(100, 40);
  style.normal.background = gui.pictures.find("frame");
  style.border = {10, 10, 10, 10};
  style.normal.text = {0, 0, 0, 1};
  style.font_size = 20;
  gui.frame({}, [&] {
    imgui::set_color({1, 1, 1, 0.5f});
    imgui::label({0, 0, 100, 40}, {"<color=#ff0000>a</color>b"}, style);
  });
  const auto& commands = gui.drawn().commands;
  // The background comes first and the text second, so that the text lies over it.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(commands[0].nine_slice);
  EXPECT_EQ(commands[0].color.a, 0.5f);
  EXPECT_TRUE(commands[1].rich);
  EXPECT_EQ(commands[1].rect.width, 20);  // the tags take no room
}

}  // namespace
}  // namespace wf::test
