/*
 * Sends key presses to a FocusNavigator in a small menu scene and checks which button is
 * highlighted and which ones were clicked. grid() writes the scene as text, and open() loads it,
 * attaches a click recorder to the buttons and runs one frame. A test has to call open() before
 * anything else, since the navigator pointer is null until then. The recorded clicks pile up over
 * a whole test, so later expectations repeat the earlier names.
 */
#include "wf/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_scene.h"
#include "engine_fixture.h"
#include "wf/ui/pointer_router.h"

namespace wf::ui {
namespace {

using test::element;
using test::rect_at;

// Two rows of three; the middle of the lower row is not interactable. A
// dialogue with one button, hidden at first, covers the whole canvas.
//   A B C
//   D - F
std::string grid(std::string_view navigator_fields = "{}") {
  std::string buttons;
  const char* names[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) {
    if (!buttons.empty()) buttons += ",";
    // Columns start at x = 100, 400 and 700. Positions count from the bottom-left corner, so y =
    // 500 is the upper row.
    const float x = 100.0f + (i % 3) * 300;
    const float y = i < 3 ? 500.0f : 200.0f;
    buttons += element(
        names[i], rect_at(x, y, 200, 100) +
                      R"(, {"type": "Image"}, {"type": "Button", "fields": {"interactable": )" +
                      (i == 4 ? "false" : "true") + "}}");
  }
  const std::string ok =
      element("Ok", rect_at(540, 300, 200, 100) + R"(, {"type": "Image"}, {"type": "Button"})");
  std::string dialogue =
      element("Dialogue", rect_at(0, 0, 1280, 720) + R"(, {"type": "Image"})", ok);
  // Index 1 is just past the opening brace of the element's text, so the field becomes the
  // object's first. The trailing comma is needed because "name" follows.
  dialogue.insert(1, R"("active": false, )");
  return test::scene(
      element("Menu",
              std::string(R"({"type": "Canvas"}, {"type": "FocusNavigator", "fields": )") +
                  std::string(navigator_fields) + "}",
              buttons + "," + dialogue));
}

class FocusTest : public test::EngineFixture {
 protected:
  void open(std::string_view navigator_fields = "{}") {
    start_engine();
    load("scenes/menu.json", grid(navigator_fields));
    navigator = engine->find("/Menu")->get_component<FocusNavigator>();
    // Ok is expected to be missing from this search while its dialogue is inactive. Tests that
    // click it add their own listener and count one entry per click, so hooking it here as well
    // would record it twice.
    for (Button* b : engine->find("/Menu")->get_components_in_children<Button>()) {
      b->onClick.add([this, b] { clicked.push_back(b->object().name()); });
    }
    frames(1);
  }

  std::string focused() const {
    const Button* b = navigator->focused();
    return b != nullptr ? b->object().name() : "";
  }

  // Belongs to the loaded scene; the fixture only points at it.
  FocusNavigator* navigator = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(FocusTest, ArrowsMoveBetweenUsableButtonsByPosition) {
  open();
  EXPECT_EQ(focused(), "A") << "the top-left button is highlighted from the start";
  struct Move {
    Key key;
    const char* expected;
  };
  // Each move starts where the one before ended, so the order matters: C goes down to F in the
  // same column, and F goes left past E to D.
  const Move moves[] = {
      {Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"},  // nothing further right
      {Key::Down, "F"},  {Key::Left, "D"},                      // E is skipped
      {Key::Up, "A"},
  };
  for (const Move& move : moves) {
    tap(move.key);
    EXPECT_EQ(focused(), move.expected) << key_name(move.key);
  }
  EXPECT_TRUE(clicked.empty());
  tap(Key::Enter);
  tap(Key::Right);
  tap(Key::Space);
  EXPECT_EQ(clicked, std::vector<std::string>{"A"}) << "Space is a jump, not a confirm";
  tap(Key::Enter);
  EXPECT_EQ(clicked, (std::vector<std::string>{"A", "B"}));
}

TEST_F(FocusTest, StartsFromTheChosenButtonAndShowsItAsHovered) {
  open(R"({"firstSelected": "/Menu/F"})");
  EXPECT_EQ(focused(), "F");
  const Button& f = *engine->find("/Menu/F")->get_component<Button>();
  // No pointer is moved in this test, so the hovered look has to come from the highlight.
  EXPECT_EQ(button_look(f, nullptr), ButtonLook::hovered);
  tap(Key::Enter);
  EXPECT_EQ(clicked, std::vector<std::string>{"F"});
}

TEST_F(FocusTest, AHighlightedButtonThatGoesAwayHandsTheHighlightToTheFirst) {
  open();
  tap(Key::Right);
  ASSERT_EQ(focused(), "B");
  engine->find("/Menu/B")->set_active(false);
  // No frame runs after the button is switched off, so the answer must already be right at once.
  // It falls back to A, not to the neighbour C.
  EXPECT_EQ(focused(), "A");
}

TEST_F(FocusTest, AnOpenDialogueTakesTheHighlightAndEscapeClosesItFirst) {
  open(R"({"backButtons": ["/Menu/Dialogue/Ok", "/Menu/D"]})");
  tap(Key::Right);
  ASSERT_EQ(focused(), "B");
  engine->find("/Menu/Dialogue")->set_active(true);
  engine->find("/Menu/Dialogue/Ok")->get_component<Button>()->onClick.add([this] {
    clicked.push_back("Ok");
  });
  EXPECT_EQ(focused(), "Ok") << "the buttons under the dialogue are out of reach";
  tap(Key::Left);
  EXPECT_EQ(focused(), "Ok");
  tap(Key::Escape);
  EXPECT_EQ(clicked, std::vector<std::string>{"Ok"});
  // Ok's listener only records the click, so the test has to hide the dialogue itself. With Ok
  // gone, the next Escape reaches D, the second entry of backButtons.
  engine->find("/Menu/Dialogue")->set_active(false);
  EXPECT_EQ(focused(), "B") << "the screen's highlight comes back where it was";
  tap(Key::Escape);
  EXPECT_EQ(clicked, (std::vector<std::string>{"Ok", "D"}));
}

TEST_F(FocusTest, APressThatBeganBeforeADialogueOpenedNeverClicksIt) {
  // The dialogue's safe choice is highlighted first, over the top-left one.
  open(R"({"dialogueFirst": ["/Menu/Dialogue/Ok"]})");
  engine->find("/Menu/Dialogue/Ok")->get_component<Button>()->onClick.add([this] {
    clicked.push_back("Ok");
  });
  ASSERT_EQ(focused(), "A");
  // The dialogue opens in the very frame Enter goes down (a fight ending
  // under the thumb), and while it is still held.
  engine->input().begin_frame();
  // The key is sent by hand because the press must span several frames, with the dialogue opening
  // between the key event and the frame that handles it.
  engine->input().key_event(Key::Enter, true);
  engine->find("/Menu/Dialogue")->set_active(true);
  engine->frame(1.0f / 60);
  frames(3);
  engine->input().begin_frame();
  // The release gets a frame of its own, so a click made on letting go would show up here too.
  engine->input().key_event(Key::Enter, false);
  engine->frame(1.0f / 60);
  EXPECT_TRUE(clicked.empty()) << "neither the dialogue nor the button behind it";
  EXPECT_EQ(focused(), "Ok");
  tap(Key::Enter);
  EXPECT_EQ(clicked, std::vector<std::string>{"Ok"}) << "a fresh press does";
}

}  // namespace
}  // namespace wf::ui
