// SDL's events as the engine's input: game-controller buttons and the left
// stick press the keys the menus and the fight read.
#include "sdl_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_fixture.h"
#include "wf/core/prefs.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fight_screen.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/pointer_router.h"

namespace wf::host {
namespace {

// Feeds hand-built SDL events to the input translation and to the application life-cycle handler,
// then checks the state they leave behind. The controller tests pass each event to an SdlInput,
// which writes into an Input whose keys are then read. The life-cycle test drives a real fight
// through the engine: it sends a leaving event, runs frames while the game is held, sends the
// returning event and closes the pause menu. Its steps build on one another, as each compares the
// match clock with the value read before leaving.
constexpr glm::vec2 kWindow{1280, 720};

SDL_Event controller_button(SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = static_cast<Uint8>(button);
  return event;
}

SDL_Event stick(SDL_GameControllerAxis axis, float value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = static_cast<Sint16>(value * 32767);
  return event;
}

TEST(SdlInputTest, ControllerButtonsPressAndReleaseTheirKeys) {
  struct Case {
    SDL_GameControllerButton button;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::Up}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::Left}},
      {SDL_CONTROLLER_BUTTON_A, {Key::Enter, Key::Space}},
      {SDL_CONTROLLER_BUTTON_B, {Key::Escape}},
      {SDL_CONTROLLER_BUTTON_X, {Key::J}},
      {SDL_CONTROLLER_BUTTON_Y, {Key::K}},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {Key::I}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {Key::L}},
  };
  for (const Case& c : cases) {
    SdlInput events;
    Input input;
    events.handle(controller_button(c.button, true), input);
    for (Key key : c.keys) EXPECT_TRUE(input.key_down(key)) << key_name(key);
    input.begin_frame();
    events.handle(controller_button(c.button, false), input);
    for (Key key : c.keys) EXPECT_FALSE(input.key(key)) << key_name(key);
  }
}

TEST(SdlInputTest, TheLeftStickHoldsAnArrowWithHysteresis) {
  SdlInput events;
  Input input;
  const struct Step {
    SDL_GameControllerAxis axis;
    float value;
    bool right, left, down;
  } steps[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, false, false, false},   // not yet half way
      {SDL_CONTROLLER_AXIS_LEFTX, 0.6f, true, false, false},    // pushed
      {SDL_CONTROLLER_AXIS_LEFTX, 0.4f, true, false, false},    // still held
      {SDL_CONTROLLER_AXIS_LEFTX, -0.7f, false, true, false},   // straight across
      {SDL_CONTROLLER_AXIS_LEFTX, -0.2f, false, false, false},  // let go
      {SDL_CONTROLLER_AXIS_LEFTY, 0.9f, false, false, true},    // SDL's y grows down
      {SDL_CONTROLLER_AXIS_RIGHTX, 0.9f, false, false, true},   // other sticks do nothing
  };
  for (const Step& s : steps) {
    events.handle(stick(s.axis, s.value), input);
    const std::string at = std::to_string(s.axis) + " at " + std::to_string(s.value);
    EXPECT_EQ(input.key(Key::Right), s.right) << at;
    EXPECT_EQ(input.key(Key::Left), s.left) << at;
    EXPECT_EQ(input.key(Key::Down), s.down) << at;
  }
}

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

SDL_Event app_event(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

class AppLife : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load_game_scene("scenes/campaign.json");
    fight = fight::FightManager::instance();
    ASSERT_NE(fight, nullptr);
  }
  // What the preference file on disk holds for `key`, or -1.
  int saved_int(const std::string& key) const {
    // Opens the file anew on each call, so the answer comes from disk and not from the engine's
    // own store in memory.
    PrefStore reread(data.root() / "prefs.json");
    return reread.get_int(key, -1);
  }
  fight::FightManager* fight = nullptr;
};

TEST_F(AppLife, LeavingSavesAtOnceAndAFightComesBackPaused) {
  struct Leave {
    const char* name;
    SDL_Event away;
    SDL_Event back;
  };
  const Leave leaves[] = {
      {"background", app_event(SDL_APP_WILLENTERBACKGROUND), app_event(SDL_APP_DIDENTERFOREGROUND)},
      {"focus", window_event(SDL_WINDOWEVENT_FOCUS_LOST),
       window_event(SDL_WINDOWEVENT_FOCUS_GAINED)},
  };
  // Raised before each departure, to 701 and then 702, so the second case cannot pass on what the
  // first one saved.
  int coins = 700;
  for (const Leave& leave : leaves) {
    SCOPED_TRACE(leave.name);
    fight->ShowBattleLoading(0);
    // The lambda steps one frame at a time, 600 at most, and stops once a fight exists. The
    // assertion stands outside it so that a failure ends the test before the null fight is used.
    ASSERT_TRUE([&] {
      for (int i = 0; i < 600 && fight->current_fight() == nullptr; ++i) frames(1);
      return fight->current_fight() != nullptr;
    }());
    frames(90);
    const float clock = fight->current_fight()->match()->clock();
    engine->prefs().set_int("coins", ++coins);

    follow_app_life(leave.away, *engine);
    // Read before any further frame runs, so the save must have happened inside the call above.
    EXPECT_EQ(saved_int("coins"), coins) << "saved before anything else can happen";
    EXPECT_TRUE(engine->game_held());
    frames(60);
    EXPECT_EQ(fight->current_fight()->match()->clock(), clock) << "the fight stood still";

    follow_app_life(leave.back, *engine);
    EXPECT_FALSE(engine->game_held());
    frames(5);
    EXPECT_TRUE(fight->paused()) << "it comes back with its pause menu";
    // The hold is already released here, so it is the pause that must keep the clock still over
    // these five frames.
    EXPECT_EQ(fight->current_fight()->match()->clock(), clock);
    fight->HidePause();
    frames(30);
    // The match clock counts down, so a smaller value shows that time is running again.
    EXPECT_LT(fight->current_fight()->match()->clock(), clock) << "and resumes from there";
  }
}

// The window host's frames over the campaign scene, with the window resized
// between clicks and among a frame's events: the pointer lands on the button
// under it on every shape.
class Resizes : public AppLife {
 protected:
  void SetUp() override {
    AppLife::SetUp();
    frames_of_host(60);
  }
  // One frame as the window host runs it: the window's size as SDL reports
  // it before the frame's events, the events, then the display and the
  // router at the size the events leave.
  void host_frame(std::initializer_list<SDL_Event> sdl_events = {}) {
    engine->input().begin_frame();
    events.set_window(window);
    for (const SDL_Event& e : sdl_events) {
      events.handle(e, engine->input());
      // SDL's own idea of the size changes as it takes the event in.
      if (e.type == SDL_WINDOWEVENT) window = glm::vec2(e.window.data1, e.window.data2);
    }
    const glm::vec2 now = events.window();
    engine->display().size = now;
    engine->input().set_screen_size(ui::canvas_size(ui::kPointerReference, now));
    pointer.set_screen_size(now);
    pointer.process(*engine);
    engine->frame(1.0f / 60.0f);
  }
  void frames_of_host(int count) {
    for (int i = 0; i < count; ++i) host_frame();
  }
  // SDL's event for the window taking `size`.
  static SDL_Event resized(glm::vec2 size) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = static_cast<Sint32>(size.x);
    event.window.data2 = static_cast<Sint32>(size.y);
    return event;
  }
  // A mouse press or release at the centre of `path`, as laid out on a
  // window of `size` (SDL's positions: top-left origin, y down).
  SDL_Event mouse(Uint32 type, const std::string& path, glm::vec2 size) {
    const glm::vec2 kept = engine->display().size;
    engine->display().size = size;
    const ui::Rect rect = ui::canvas_rect(at(path));
    const ui::Canvas* canvas = ui::canvas_of(at(path));
    engine->display().size = kept;
    const glm::vec2 screen =
        ui::fit_canvas(canvas->referenceResolution, size).to_screen(rect.center());
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Sint32>(screen.x);
    event.button.y = static_cast<Sint32>(size.y - screen.y);
    return event;
  }
  bool until(const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) host_frame();
    return done();
  }

  glm::vec2 window{1280, 720};
  SdlInput events;
  ui::PointerRouter pointer;
};

TEST_F(Resizes, ThePointerFollowsEveryResizeOnTheMenusAndInAFight) {
  const auto showing = [this](fight::ScreenKind kind) {
    return [this, kind] { return fight->current_screen_kind() == kind && !fight->fading(); };
  };
  // A phone turned, a tablet, a wide window, and back: each resize comes in
  // the same frame as the click that follows it.
  host_frame({resized({2340, 1080}), mouse(SDL_MOUSEBUTTONDOWN, "/MainMenu/Options", {2340, 1080}),
              mouse(SDL_MOUSEBUTTONUP, "/MainMenu/Options", {2340, 1080})});
  ASSERT_TRUE(until(showing(fight::ScreenKind::options))) << "Options, not a neighbour";
  host_frame({resized({1600, 1200})});
  host_frame({mouse(SDL_MOUSEBUTTONDOWN, "/Options/Back", {1600, 1200})});
  host_frame({resized({2560, 1080}), mouse(SDL_MOUSEBUTTONUP, "/Options/Back", {2560, 1080})});
  ASSERT_TRUE(until(showing(fight::ScreenKind::main_menu)))
      << "pressed before a resize and let go after it, still on Back";

  fight->ShowBattleLoading(0);
  ASSERT_TRUE(until([this] { return fight->current_fight() != nullptr && !fight->fading(); }));
  frames_of_host(90);
  host_frame({resized({1080, 2340})});
  host_frame({resized({1280, 720}), mouse(SDL_MOUSEBUTTONDOWN, "/Fight/Corners/Pause", {1280, 720}),
              mouse(SDL_MOUSEBUTTONUP, "/Fight/Corners/Pause", {1280, 720})});
  host_frame();
  EXPECT_TRUE(fight->paused()) << "the fight's II";
}

}  // namespace
}  // namespace wf::host
