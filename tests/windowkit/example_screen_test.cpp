// The example screen played headless through pointer and key events, checked
// from the GUI's draw list and the screen's own state.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "wf/fight/fight_manager.h"
#include "wf/imgui/gui_system.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_layout.h"
#include "wf/ui/canvas_view.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window.h"
#include "windowkit/window_kit_example.h"

namespace wf::test {
namespace {

using game::UIWindow;
using game::WindowKitExample;
using imgui::Rect;

// Loads the scene into a fresh engine for each test and lets the windows finish appearing. Tests
// then send pointer or key events through frame() and read back rectangles from the draw list or
// values from the screen's state.
class ExampleScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<Engine>(data_config(WF_SOURCE_DIR));
    ASSERT_NE(engine->load_scene_file_now("scenes/windowkit.json"), nullptr) << engine->failure();
    // 40 frames of 1/60 s are two thirds of a second. Text is looked up by its drawn position, so
    // the tests start once the windows have settled.
    idle(40);  // the windows fade in
    for (Object* object : engine->active_scene().roots()) {
      if (auto* found = object->get_component<WindowKitExample>()) screen = found;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests use `screen` without
    // checking it again.
    ASSERT_NE(screen, nullptr);
  }

  // Turns a GUI point, whose y grows downward from the top, into an input point, whose y grows
  // upward from the bottom of a screen 720 units high: GUI y 100 becomes 620.
  static vec2 canvas(vec2 gui) { return {gui.x, 720.0f - gui.y}; }
  // One call is one frame of 1/60 s: the input's new frame opens first, then the events go in,
  // then the engine runs on them. Events of one call therefore share a frame, and events that must
  // be seen apart need separate calls.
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
    // Press and release get a frame each, so a click takes three frames with the move. The tests
    // that look at what a click changed mostly let further frames pass first.
    frame([&](Input& in) { in.pointer_button(0, true); });
    frame([&](Input& in) { in.pointer_button(0, false); });
  }
  // Refers to the GUI system's own data, which later frames redraw. Take copies of what must
  // outlast a frame, as text_at does by returning its rectangle by value.
  const imgui::DrawData& drawn() const { return engine->system<imgui::GuiSystem>().draw_data(); }
  // The rectangle of the last text drawn that starts with `prefix` (the text over its shadow).
  Rect text_at(std::string_view prefix) const {
    // An x of -1 means that no such text was drawn, so tests check presence with x >= 0 and
    // absence with x < 0. A later match replaces an earlier one.
    Rect found{-1, -1, 0, 0};
    for (const auto& c : drawn().commands) {
      if (c.kind == imgui::DrawCommand::Kind::text && drawn().text_of(c).starts_with(prefix))
        found = c.rect;
    }
    return found;
  }
  // Matches the whole picture name, unlike text_at's prefix. Commands without a picture carry a
  // null pointer, which has to be ruled out before the name is read.
  bool picture_drawn(std::string_view name) const {
    return std::any_of(drawn().commands.begin(), drawn().commands.end(), [&](const auto& c) {
      return c.picture != nullptr && c.picture->name == name;
    });
  }

  // Members are destroyed in reverse order, so the engine goes before the sink and the log it may
  // still write to. Keep these two above it.
  CaptureSink log;
  ScopedSink attach{log};
  std::unique_ptr<Engine> engine;
  // Borrowed from the loaded scene: it is not to be used once its object or the engine is
  // destroyed.
  WindowKitExample* screen = nullptr;
};

TEST_F(ExampleScreen, DraggingAWindowByItsTitleMovesItAndItsContent) {
  const Rect title = text_at("READING");
  // A text from inside the same window, to show that the content travels with the title.
  const Rect field = text_at("Wildfighter");
  const vec2 placed = UIWindow::Get(WindowKitExample::kScrolling)->WindowRect().position();
  ASSERT_GE(title.x, 0);
  const vec2 grab{title.x + title.width / 2, title.y};
  // The move precedes the press within the frame, so the button goes down on the title and not
  // where the pointer was before.
  frame([&](Input& in) {
    in.pointer_move(canvas(grab));
    in.pointer_button(0, true);
  });
  // A single step of 60 right and 40 down in GUI units. canvas() flips y on the way in, so the
  // window's own y must grow by 40.
  frame([&](Input& in) { in.pointer_move(canvas(grab + vec2(60, 40))); });
  frame([&](Input& in) { in.pointer_button(0, false); });
  idle(1);
  EXPECT_EQ(UIWindow::Get(WindowKitExample::kScrolling)->WindowRect().position(),
            placed + vec2(60, 40));
  EXPECT_EQ(text_at("READING").position(), title.position() + vec2(60, 40));
  EXPECT_EQ(text_at("Wildfighter").position(), field.position() + vec2(60, 40));
}

TEST_F(ExampleScreen, TypingIntoTheTextFieldEditsThePlayersName) {
  const Rect field = text_at("Wildfighter");
  // 4 units past the last letter, level with the middle of the text, so that the caret lands at
  // the end of the name.
  click({field.x_max() + 4, field.y + field.height / 2});
  frame([](Input& in) {
    // Two full key strokes take the "er" off "Wildfighter", leaving "Wildfight".
    for (int i = 0; i < 2; ++i) {
      in.key_event(Key::Backspace, true);
      in.key_event(Key::Backspace, false);
    }
    // Sent after the Backspaces because the events of a frame apply in order: "Wildfight" and
    // "ess!" give "Wildfightess!". Typed first, the text would lose its own "s!" instead.
    in.text_input("ess!");
  });
  idle(1);
  EXPECT_EQ(screen->shown().playerName, "Wildfightess!");
  EXPECT_GE(text_at("Wildfightess!").x, 0);
  // The field asks for text input while it is being edited, and Enter ends the editing.
  EXPECT_TRUE(engine->system<imgui::GuiSystem>().wants_text_input());
  frame([](Input& in) { in.key_event(Key::Enter, true); });
  EXPECT_FALSE(engine->system<imgui::GuiSystem>().wants_text_input());
}

TEST_F(ExampleScreen, TheWheelScrollsTheTrailMarkers) {
  // The colon in the prefix keeps markers such as 10 or 11 from matching in place of marker 1.
  const Rect first = text_at("Trail marker 1:");
  ASSERT_GE(first.x, 0);
  // Text outside the view is missing from the draw list, so text_at answers with x = -1.
  EXPECT_LT(text_at("Trail marker 3:").x, 0) << "below the view";
  frame([&](Input& in) {
    in.pointer_move(canvas({first.x + 20, first.y + 4}));
    in.scroll(-2);  // 40 units a notch
  });
  // Two notches of 40 move the content up by 80, and GUI y shrinks upward. There is no idle frame
  // before this check: the wheel's own frame must already draw the new position.
  EXPECT_EQ(text_at("Trail marker 1:").y, first.y - 80);
  EXPECT_EQ(text_at("Trail marker 1:").x, first.x);
  EXPECT_GE(text_at("Trail marker 3:").x, 0) << "scrolled into the view";
}

// On a phone there is no wheel: a finger drags the trail itself.
TEST_F(ExampleScreen, AFingerDraggingTheTrailUpScrollsIt) {
  const Rect first = text_at("Trail marker 1:");
  ASSERT_GE(first.x, 0);
  const vec2 at{first.x + 20, first.y + 4};
  frame([&](Input& in) {
    in.pointer_move(canvas(at));
    in.pointer_button(0, true);
  });
  // Each position is measured from the starting point, not from the last step: 20, 40, then 60
  // units up. The total drag is 60, which the content must follow one to one.
  for (int step = 1; step <= 3; ++step)
    frame([&](Input& in) { in.pointer_move(canvas(at - vec2(0, 20.0f * step))); });
  frame([&](Input& in) { in.pointer_button(0, false); });
  idle(1);
  // Read a frame after the release: the trail stays exactly where the finger left it.
  EXPECT_EQ(text_at("Trail marker 1:").y, first.y - 60);
  EXPECT_EQ(text_at("Trail marker 1:").x, first.x);
}

TEST_F(ExampleScreen, ClickingTheMusicToggleTurnsItOn) {
  EXPECT_FALSE(screen->shown().music);
  const Rect words = text_at("Music");
  click({words.x - 20, words.y + 10});  // on its box, left of the words
  idle(1);
  EXPECT_TRUE(screen->shown().music);
  // The new state must show in the picture as well as in the screen's data.
  EXPECT_TRUE(picture_drawn("kit/toggle_on"));
}

// An advert's canvas is drawn over the GUI's windows, so a tap on it is its
// own; a canvas of the game, drawn under them, leaves the tap to the GUI.
TEST_F(ExampleScreen, ATapOnACanvasDrawnOverTheWindowsIsNotTheirs) {
  Object& cover = engine->create_object("Cover");
  // The reference is kept because the test changes this canvas's order halfway through, with the
  // rest of the scene left as it is.
  auto& layer = cover.add_component<ui::Canvas>();
  Object& panel = ui::make_child(cover, "Panel");
  ui::stretch(panel);
  panel.add_component<ui::Image>();
  const Rect words = text_at("Music");
  const vec2 box{words.x - 20, words.y + 10};

  // The boundary value itself already counts as above the windows, so the image on the stretched
  // panel takes the tap.
  layer.sortOrder = ui::kAboveGuiSortOrder;
  click(box);
  idle(1);
  EXPECT_FALSE(screen->shown().music) << "the tap went through the advert";

  // One less puts the same canvas beneath the windows. The same tap at the same point now reaches
  // the toggle, which is still off from the first half.
  layer.sortOrder = ui::kAboveGuiSortOrder - 1;
  click(box);
  idle(1);
  EXPECT_TRUE(screen->shown().music) << "the game's own canvas is under the windows";
}

TEST_F(ExampleScreen, TheFadeButtonFadesTheReadingWindowOutAndInWithItsCallbacks) {
  // The first opening, during SetUp's frames, has already been counted once.
  EXPECT_EQ(screen->shown().opened, 1);
  const Rect fade = text_at("FADE");
  click({fade.x + fade.width / 2, fade.y + fade.height / 2});
  // 30 frames are half a second, enough for the fade to end and its callback to count.
  idle(30);
  EXPECT_EQ(screen->shown().closed, 1);
  EXPECT_LT(text_at("READING").x, 0);  // gone
  // The FADE button stays in place while the reading window is gone, so the rectangle read at the
  // start serves for both clicks.
  click({fade.x + fade.width / 2, fade.y + fade.height / 2});
  idle(30);
  EXPECT_EQ(screen->shown().opened, 2);
  EXPECT_GE(text_at("READING").x, 0);
}

// Whatever shows or hides a window in the middle of a frame, every pass of
// that frame makes the same layout calls: no control is drawn out of place.
TEST_F(ExampleScreen, ShowingAndHidingWindowsLeavesNoFrameGarbled) {
  const Rect fade = text_at("FADE");
  const Rect more = text_at("MORE");
  ASSERT_GE(fade.x, 0);
  ASSERT_GE(more.x, 0);
  // The first click on FADE hides the reading window, the second shows it again, and MORE follows.
  // Both rectangles are read once, so the buttons must hold their places throughout.
  for (const Rect& button : {fade, fade, more}) {
    const vec2 at{button.x + button.width / 2, button.y + button.height / 2};
    frame([&](Input& in) { in.pointer_move(canvas(at)); });
    frame([&](Input& in) { in.pointer_button(0, true); });
    frame([&](Input& in) { in.pointer_button(0, false); });
    // The check comes before idle, so round 0 looks at the very frame of the release, where a
    // change in mid-frame would show. Rounds 1 and 2 look at the two frames after it.
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(text_at("FADE"), fade) << "frame " << i << " after the click";
      idle(1);
    }
    idle(30);
  }
  // The sink has been attached since before the engine was made, so this also covers messages
  // logged while the scene loaded.
  for (const std::string& line : log.texts())
    EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("other layout calls")));
}

// The screen's windows go with it: nothing it drew stays over what comes next.
TEST_F(ExampleScreen, NothingItDrewOutlivesTheScreen) {
  // Without something drawn beforehand, the empty list at the end would prove nothing.
  ASSERT_FALSE(drawn().commands.empty());
  // `screen` must not be used from here on.
  engine->destroy(screen->object());
  idle(2);
  EXPECT_TRUE(drawn().commands.empty());
}

// The keyboard alone: a highlight from the start, moved by the arrows
// towards the Music toggle (as a player steers it) and clicked by Enter.
TEST_F(ExampleScreen, TheArrowsMoveAHighlightThatEnterClicks) {
  // Asks the GUI again at each call, because the highlight moves with the keys. The result is
  // optional, so the first assertion makes sure there is one before it is dereferenced.
  const auto highlighted = [&] {
    return imgui::highlight(engine->system<imgui::GuiSystem>().context());
  };
  const auto press = [&](Key key) {
    frame([&](Input& in) {
      in.key_event(key, true);
      in.key_event(key, false);
    });
  };
  ASSERT_TRUE(highlighted().has_value());
  const Rect words = text_at("Music");
  const vec2 music{words.x - 20, words.y + 10};  // its box
  // At most 12 key presses, so a highlight that circles without reaching the toggle ends in a
  // failure and not in an endless loop.
  for (int step = 0; step < 12 && !highlighted()->contains(music); ++step) {
    const Rect from = *highlighted();
    const vec2 way = music - from.center();
    // Steers along the larger distance. GUI y grows downward, so a way of (30, -80) presses Up and
    // (90, 20) presses Right; a tie goes to the vertical.
    const Key key = std::abs(way.x) > std::abs(way.y) ? (way.x > 0 ? Key::Right : Key::Left)
                                                      : (way.y > 0 ? Key::Down : Key::Up);
    press(key);
    ASSERT_NE(*highlighted(), from) << "the highlight moves";
  }
  ASSERT_TRUE(highlighted()->contains(music));
  EXPECT_FALSE(screen->shown().music);
  press(Key::Enter);
  EXPECT_TRUE(screen->shown().music);
  EXPECT_TRUE(highlighted()->contains(music)) << "it stays where it was clicked";
}

// Back, or Escape, goes back to the Options screen the toolkit was opened from.
TEST(ExampleScreenBack, BackAndEscapeReturnToOptions) {
  CaptureSink log;
  ScopedSink attach{log};
  // Each way back gets its own engine, since the first one ends in another scene.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Back");
    Engine engine(data_config(WF_SOURCE_DIR));
    ASSERT_TRUE(engine.load_build_list()) << engine.failure();
    ASSERT_TRUE(engine.load_scene_now(3)) << engine.failure();
    const auto frame = [&](const std::function<void(Input&)>& events) {
      engine.input().begin_frame();
      events(engine.input());
      engine.frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 40; ++i) frame([](Input&) {});
    if (escape) {
      frame([](Input& in) { in.key_event(Key::Escape, true); });
    } else {
      const imgui::DrawData& drawn = engine.system<imgui::GuiSystem>().draw_data();
      Rect back{-1, -1, 0, 0};
      for (const auto& c : drawn.commands) {
        // Compares the whole text, where the fixture's text_at takes a prefix, and keeps the last
        // match.
        if (c.kind == imgui::DrawCommand::Kind::text && drawn.text_of(c) == "BACK") back = c.rect;
      }
      ASSERT_GE(back.x, 0);
      const vec2 at{back.center().x, 720.0f - back.center().y};
      frame([&](Input& in) { in.pointer_move(at); });
      frame([](Input& in) { in.pointer_button(0, true); });
      // The button is held for three frames before it lifts, as a real tap would be.
      for (int i = 0; i < 3; ++i) frame([](Input&) {});
      frame([](Input& in) { in.pointer_button(0, false); });
    }
    // Leaves the scene change a few frames to happen before the menus are looked up.
    for (int i = 0; i < 5; ++i) frame([](Input&) {});
    const fight::FightManager* menus = fight::FightManager::instance();
    ASSERT_NE(menus, nullptr) << "the menus' scene is back";
    EXPECT_EQ(menus->current_screen_kind(), fight::ScreenKind::options);
    EXPECT_EQ(engine.active_scene().build_index(), 1);
  }
}

// The screen laid out for phones and tablets: on every page the windows
// shown cover none of one another and stay inside the safe area, and every
// control is a thumb's size at the display's density.
struct Shape {
  const char* name;
  vec2 pixels;
  float dpi;
  Insets safe;  // left, right, top, bottom
};

// The check box test picks entry 3, the phone with a notch and a gesture bar, by index: add new
// shapes at the end.
const Shape kShapes[] = {
    {"4:3 tablet", {1600, 1200}, 240, {}},
    {"19.5:9 phone", {2340, 1080}, 400, {}},
    {"21:9 phone", {2560, 1080}, 450, {}},
    {"19.5:9 phone, notch and gesture bar", {2340, 1080}, 480, {110, 0, 0, 60}},
    {"18:9 phone at xxhdpi, tall gesture bar", {2160, 1080}, 480, {0, 0, 0, 90}},
    {"20:9 phone, dense, notches", {3200, 1440}, 560, {130, 130, 0, 0}},
};

// An engine with the example screen on a given display. It is a plain struct, not a fixture, so
// that one test can build several in turn.
struct Shaped {
  explicit Shaped(const Shape& shape)
      : engine(std::make_unique<Engine>(data_config(WF_SOURCE_DIR))) {
    // The display is described before the scene loads, so the screen finds its final size and safe
    // area when it first lays itself out.
    Display& d = engine->display();
    d.size = shape.pixels;
    d.dpi = shape.dpi;
    d.safe_area = shape.safe;
    engine->input().set_screen_size(ui::canvas_size(ui::kPointerReference, shape.pixels));
    // A constructor cannot use the ASSERT macros, so a failed load does not stop here and callers
    // check `screen` for null themselves.
    EXPECT_NE(engine->load_scene_file_now("scenes/windowkit.json"), nullptr) << engine->failure();
    for (Object* object : engine->active_scene().roots()) {
      if (auto* found = object->get_component<WindowKitExample>()) screen = found;
    }
    // Converts dp to pixels and then to canvas units, the unit of the draw list. With 3 pixels to
    // a dp and a scale of 1.5, one dp is 2 units.
    thumb = ui::kThumbDp * d.pixels_per_dp() / ui::fit_canvas(ui::kPointerReference, d.size).scale;
    const ui::Rect s = ui::safe_rect(ui::kPointerReference, d);
    const vec2 units = engine->input().screen_size();
    // safe_rect measures y from the bottom and the GUI from the top, so the upper edge becomes the
    // height less max.y: 720 - 700 gives y = 20.
    safe = {s.min.x, units.y - s.max.y, s.size().x, s.size().y};
  }
  void idle(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine->input().begin_frame();
      engine->frame(1.0f / 60.0f);
    }
  }
  // The window's rectangle on the screen, its anchor applied.
  Rect on_screen(const UIWindow& window) const {
    Rect r = window.WindowRect();
    if (!window.Anchored()) return r;
    // An anchored window's position is an offset from a corner of the safe area. With the right
    // edge at 1200, an x of -300 means 900 on the screen.
    const bool right = window.GetAnchor() == game::Anchor::TopRight ||
                       window.GetAnchor() == game::Anchor::BottomRight;
    const bool bottom = window.GetAnchor() == game::Anchor::BottomLeft ||
                        window.GetAnchor() == game::Anchor::BottomRight;
    r.x += right ? safe.x_max() : safe.x;
    r.y += bottom ? safe.y_max() : safe.y;
    return r;
  }
  std::unique_ptr<Engine> engine;
  WindowKitExample* screen = nullptr;
  float thumb = 0;
  Rect safe;
};

// Strict comparisons: windows that merely share an edge, such as 0 to 100 and 100 to 200, do not
// overlap.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x_max() && b.x < a.x_max() && a.y < b.y_max() && b.y < a.y_max();
}

bool inside(const Rect& a, const Rect& b) {
  // Slack for float rounding in scaled rectangles.
  const float e = 0.01f;
  return a.x >= b.x - e && a.y >= b.y - e && a.x_max() <= b.x_max() + e &&
         a.y_max() <= b.y_max() + e;
}

// A control's frame as the skin draws it, and the part of it the pointer
// takes: the frame less these edges (left + right, top + bottom).
struct Frame {
  const char* picture;
  // The sum of both edges on each axis, not one side's: a button 120 by 90 with {32, 33} leaves 88
  // by 57 to press.
  vec2 inset;
};
// Pictures not listed here go unmeasured. The toggle's box is one: it is drawn smaller than its
// touch area, which has its own test below.
const Frame kFrames[] = {
    {"kit/button", {32, 33}},     {"kit/small_button", {8, 8}}, {"kit/tiny_button", {8, 8}},
    {"kit/heart_button", {0, 0}}, {"kit/plus_button", {0, 0}},  {"kit/decline_button", {0, 0}},
    {"kit/star_button", {0, 0}},  {"kit/arrow_left", {0, 0}},   {"kit/arrow_middle", {0, 0}},
    {"kit/arrow_right", {0, 0}},
};

TEST(ExampleScreenShapes, PagesOfWindowsThatCoverNoneAnotherWithControlsAThumbsSize) {
  CaptureSink log;
  ScopedSink attach{log};
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(
        fmt::format("{} ({}x{}, {} dpi)", shape.name, shape.pixels.x, shape.pixels.y, shape.dpi));
    Shaped s(shape);
    ASSERT_NE(s.screen, nullptr);
    s.idle(2);
    const auto& pages = s.screen->pages();
    ASSERT_FALSE(pages.empty());
    std::size_t laid_out = 0, controls = 0;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      SCOPED_TRACE(fmt::format("page {}", page + 1));
      ASSERT_EQ(s.screen->page(), static_cast<int>(page));
      s.idle(40);  // the page fades in
      std::vector<const UIWindow*> shown;
      for (const int id :
           {WindowKitExample::kButtons, WindowKitExample::kScrolling, WindowKitExample::kFighters,
            WindowKitExample::kProgress, WindowKitExample::kControls, WindowKitExample::kChoices}) {
        const UIWindow* window = UIWindow::Get(id);
        ASSERT_NE(window, nullptr);
        if (window->ShowWindow()) shown.push_back(window);
      }
      // Two windows belong to no page and stay up on every one, hence the 2.
      EXPECT_EQ(shown.size(), pages[page].size() + 2) << "the page's, the bar and the controls";
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const Rect r = s.on_screen(*shown[i]);
        EXPECT_GE(r.x, s.safe.x) << shown[i]->WindowId;
        EXPECT_GE(r.y, s.safe.y) << shown[i]->WindowId;
        EXPECT_LE(r.x_max(), s.safe.x_max()) << shown[i]->WindowId;
        EXPECT_LE(r.y_max(), s.safe.y_max()) << shown[i]->WindowId;
        // Starts after i, so each pair is compared once and no window with itself.
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          EXPECT_FALSE(overlap(r, s.on_screen(*shown[j])))
              << shown[i]->WindowId << " and " << shown[j]->WindowId;
        }
      }
      const imgui::DrawData& drawn = s.engine->system<imgui::GuiSystem>().draw_data();
      for (const auto& c : drawn.commands) {
        if (c.picture == nullptr) continue;
        for (const Frame& f : kFrames) {
          const std::string_view name = c.picture->name;
          // A control under the pointer or pressed is drawn with a suffixed picture and has to be
          // measured too.
          if (name != f.picture && name != fmt::format("{}_hover", f.picture) &&
              name != fmt::format("{}_pressed", f.picture))
            continue;
          // The size that counts is what the pointer takes, so the skin's edges come off before
          // the comparison.
          EXPECT_GE(c.rect.width - f.inset.x, s.thumb - 0.01f) << name << " wide";
          EXPECT_GE(c.rect.height - f.inset.y, s.thumb - 0.01f) << name << " high";
          EXPECT_TRUE(inside(c.rect, c.clip)) << name << " cut by its window's edge";
          // Counts across all pages. It guards against renamed pictures, with which the size
          // checks would pass by never running.
          ++controls;
        }
      }
      laid_out += pages[page].size();
      // Comes last in the round: the next round first asserts that the screen has moved on to the
      // page it expects.
      s.screen->NextPage();
    }
    EXPECT_EQ(laid_out, 4u) << "reading, choices, buttons and fighters";
    EXPECT_GE(controls, 17u) << "three buttons of the controls, and the buttons window's 14";
  }
}

// A check box's words sit at the top of its box as drawn, and a finger
// anywhere down its thumb-high touch area still turns it.
TEST(ExampleScreenShapes, ACheckBoxTakesAFingerAThumbBelowItsTop) {
  CaptureSink log;
  ScopedSink attach{log};
  Shaped s(kShapes[3]);
  ASSERT_NE(s.screen, nullptr);
  s.idle(40);
  const imgui::DrawData& drawn = s.engine->system<imgui::GuiSystem>().draw_data();
  Rect box{-1, -1, 0, 0};
  for (const auto& c : drawn.commands) {
    if (c.picture != nullptr && c.picture->name == "kit/toggle_off") box = c.rect;
  }
  ASSERT_GE(box.x, 0) << "the music toggle, off, on the first page";
  ASSERT_LT(box.height, s.thumb) << "drawn smaller than it takes";
  // 3 units above the lower end of the touch area, measured from the top of the box.
  const vec2 at{box.x + 4, box.y + s.thumb - 3};
  auto frame = [&](const std::function<void(Input&)>& events) {
    s.engine->input().begin_frame();
    events(s.engine->input());
    s.engine->frame(1.0f / 60.0f);
  };
  // The same flip as the fixture's canvas(), again for a screen 720 units high.
  const vec2 canvas{at.x, 720.0f - at.y};
  frame([&](Input& in) { in.pointer_move(canvas); });
  frame([&](Input& in) { in.pointer_button(0, true); });
  frame([&](Input& in) { in.pointer_button(0, false); });
  EXPECT_TRUE(s.screen->shown().music);
}

}  // namespace
}  // namespace wf::test
