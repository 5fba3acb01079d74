#include "wf/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_scene.h"
#include "engine_fixture.h"
#include "wf/ui/pointer_router.h"

namespace wf {
namespace {

using test::element;
using test::rect_at;

// Two rows of three; the middle of the lower row is not interactable.
//   A B C
//   D - F
std::string grid(std::string_view navigator_fields = "{}") {
  std::string buttons;
  const char* names[] = {"A", "B", "C", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) {
    if (!buttons.empty()) buttons += ",";
    const float x = 100.0f + (i % 3) * 300;
    const float y = i < 3 ? 500.0f : 200.0f;
    buttons += element(
        names[i], rect_at(x, y, 200, 100) +
                      R"(, {"type": "Image"}, {"type": "Button", "fields": {"interactable": )" +
                      (i == 4 ? "false" : "true") + "}}");
  }
  return test::scene(
      element("Menu",
              std::string(R"({"type": "Canvas"}, {"type": "FocusNavigator", "fields": )") +
                  std::string(navigator_fields) + "}",
              buttons));
}

class FocusTest : public test::EngineFixture {
 protected:
  void open(std::string_view navigator_fields = "{}") {
    start_engine();
    load("scenes/menu.json", grid(navigator_fields));
    navigator = engine->find("/Menu")->get_component<FocusNavigator>();
    for (Button* b : engine->find("/Menu")->get_components_in_children<Button>()) {
      b->onClick.add([this, b] { clicked.push_back(b->object().name()); });
    }
    frames(1);
  }

  void press(Key key) {
    engine->input().begin_frame();
    engine->input().key_event(key, true);
    engine->frame(1.0f / 60.0f);
    engine->input().begin_frame();
    engine->input().key_event(key, false);
    engine->frame(1.0f / 60.0f);
  }

  std::string focused() const {
    const Button* b = navigator->focused();
    return b != nullptr ? b->object().name() : "";
  }

  FocusNavigator* navigator = nullptr;
  std::vector<std::string> clicked;
};

TEST_F(FocusTest, ArrowsMoveBetweenUsableButtonsByPosition) {
  open();
  EXPECT_EQ(focused(), "") << "no highlight before a key asks for one";
  struct Move {
    Key key;
    const char* expected;
  };
  const Move moves[] = {
      {Key::Right, "A"},  // the first key highlights the top-left button
      {Key::Right, "B"}, {Key::Right, "C"}, {Key::Right, "C"},  // nothing further right
      {Key::Down, "F"},  {Key::Left, "D"},                      // E is skipped
      {Key::Up, "A"},
  };
  for (const Move& move : moves) {
    press(move.key);
    EXPECT_EQ(focused(), move.expected) << key_name(move.key);
  }
  EXPECT_TRUE(clicked.empty());
  press(Key::Enter);
  press(Key::Right);
  press(Key::Space);
  EXPECT_EQ(clicked, (std::vector<std::string>{"A", "B"}));
}

TEST_F(FocusTest, StartsFromTheChosenButtonAndShowsItAsHovered) {
  open(R"({"firstSelected": "/Menu/F"})");
  press(Key::Up);
  EXPECT_EQ(focused(), "F");
  const Button& f = *engine->find("/Menu/F")->get_component<Button>();
  EXPECT_EQ(button_look(f, nullptr), ButtonLook::hovered);
  press(Key::Enter);
  EXPECT_EQ(clicked, std::vector<std::string>{"F"});
}

TEST_F(FocusTest, AHighlightedButtonThatGoesAwayLeavesNoHighlight) {
  open();
  press(Key::Down);
  ASSERT_EQ(focused(), "A");
  engine->find("/Menu/A")->set_active(false);
  EXPECT_EQ(focused(), "");
  press(Key::Enter);
  EXPECT_EQ(focused(), "B") << "confirm without a highlight highlights the first usable button";
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace wf
