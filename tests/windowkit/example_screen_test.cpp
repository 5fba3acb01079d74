// The example screen played headless through pointer and key events, checked
// from the GUI's draw list and the screen's own state.
#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "wf/imgui/gui_system.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window.h"
#include "windowkit/window_kit_example.h"

namespace wf::test {
namespace {

using game::UIWindow;
using game::WindowKitExample;
using imgui::Rect;

class ExampleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(data_config(WF_SOURCE_DIR));
    ASSERT_NE(engine->load_scene_file_now("scenes/windowkit.json"), nullptr) << engine->failure();
    idle(40);  // the windows fade in
    for (Object* object : engine->active_scene().roots()) {
      if (auto* found = object->get_component<WindowKitExample>()) screen = found;
    }
    ASSERT_NE(screen, nullptr);
  }
  void TearDown() override {
    engine.reset();
    UIWindow::ForgetAll();
    game::UIElements::TablesData.clear();
  }

  static vec2 canvas(vec2 gui) { return {gui.x, 720.0f - gui.y}; }
  void frame(const std::function<void(Input&)>& events) {
    engine->input().begin_frame();
    events(engine->input());
    engine->frame(1.0f / 60.0f);
  }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) frame([](Input&) {});
  }
  // The pointer comes over first: a window knows it is under the pointer from the next repaint on.
  void click(vec2 at) {
    frame([&](Input& in) { in.pointer_move(canvas(at)); });
    frame([&](Input& in) { in.pointer_button(0, true); });
    frame([&](Input& in) { in.pointer_button(0, false); });
  }
  const imgui::DrawData& drawn() const { return engine->system<imgui::GuiSystem>().draw_data(); }
  // The rectangle of the last text drawn that starts with `prefix` (the text over its shadow).
  Rect text_at(std::string_view prefix) const {
    Rect found{-1, -1, 0, 0};
    for (const auto& c : drawn().commands) {
      if (c.kind == imgui::DrawCommand::Kind::text && drawn().text_of(c).starts_with(prefix))
        found = c.rect;
    }
    return found;
  }
  bool picture_drawn(std::string_view name) const {
    return std::any_of(drawn().commands.begin(), drawn().commands.end(), [&](const auto& c) {
      return c.picture != nullptr && c.picture->name == name;
    });
  }

  CaptureSink log;
  ScopedSink attach{log};
  std::unique_ptr<Engine> engine;
  WindowKitExample* screen = nullptr;
};

TEST_F(ExampleScreen, DraggingAWindowByItsTitleMovesItAndItsContent) {
  const Rect title = text_at("READING");
  const Rect field = text_at("Wildfighter");
  ASSERT_GE(title.x, 0);
  const vec2 grab{title.x + title.width / 2, title.y};
  frame([&](Input& in) {
    in.pointer_move(canvas(grab));
    in.pointer_button(0, true);
  });
  frame([&](Input& in) { in.pointer_move(canvas(grab + vec2(60, 40))); });
  frame([&](Input& in) { in.pointer_button(0, false); });
  idle(1);
  EXPECT_EQ(UIWindow::Get(WindowKitExample::kScrolling)->WindowRect().position(), vec2(450, 140));
  EXPECT_EQ(text_at("READING").position(), title.position() + vec2(60, 40));
  EXPECT_EQ(text_at("Wildfighter").position(), field.position() + vec2(60, 40));
}

TEST_F(ExampleScreen, TypingIntoTheTextFieldEditsThePlayersName) {
  const Rect field = text_at("Wildfighter");
  click({field.x_max() + 4, field.y + field.height / 2});
  frame([](Input& in) {
    for (int i = 0; i < 2; ++i) {
      in.key_event(Key::Backspace, true);
      in.key_event(Key::Backspace, false);
    }
    in.text_input("ess!");
  });
  idle(1);
  EXPECT_EQ(screen->shown().playerName, "Wildfightess!");
  EXPECT_GE(text_at("Wildfightess!").x, 0);
  EXPECT_TRUE(engine->system<imgui::GuiSystem>().wants_text_input());
  frame([](Input& in) { in.key_event(Key::Enter, true); });
  EXPECT_FALSE(engine->system<imgui::GuiSystem>().wants_text_input());
}

TEST_F(ExampleScreen, TheWheelScrollsTheTrailMarkers) {
  const Rect first = text_at("Trail marker 1:");
  const Rect second = text_at("Trail marker 2:");
  frame([&](Input& in) {
    in.pointer_move(canvas({first.x + 20, first.y}));
    in.scroll(-2);  // 40 units a notch
  });
  EXPECT_EQ(text_at("Trail marker 2:").y, second.y - 80);
  EXPECT_EQ(text_at("Trail marker 1:").x, first.x);
}

TEST_F(ExampleScreen, ClickingTheMusicToggleTurnsItOn) {
  EXPECT_FALSE(screen->shown().music);
  const Rect words = text_at("Music");
  click({words.x - 20, words.y + 10});  // on its box, left of the words
  idle(1);
  EXPECT_TRUE(screen->shown().music);
  EXPECT_TRUE(picture_drawn("kit/toggle_on"));
}

TEST_F(ExampleScreen, TheFadeButtonFadesTheReadingWindowOutAndInWithItsCallbacks) {
  EXPECT_EQ(screen->shown().opened, 1);
  const Rect fade = text_at("FADE");
  click({fade.x + fade.width / 2, fade.y + fade.height / 2});
  idle(30);
  EXPECT_EQ(screen->shown().closed, 1);
  EXPECT_LT(text_at("READING").x, 0);  // gone
  click({fade.x + fade.width / 2, fade.y + fade.height / 2});
  idle(30);
  EXPECT_EQ(screen->shown().opened, 2);
  EXPECT_GE(text_at("READING").x, 0);
}

}  // namespace
}  // namespace wf::test
