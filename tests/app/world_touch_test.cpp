// The world's touch controls show while the player plays by touch: SDL's
// events through the window host's input layer show them when a finger
// comes and hide them when the keyboard, the mouse or a controller does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sdl_input.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/pointer_router.h"
#include "wf/ui/touch_controls.h"

namespace wf::host {
namespace {

// Feeds hand-made SDL events through the host's translation into the engine's input, lets the
// touch and pointer routers act on them, ticks the engine and then checks whether the touch
// controls are active. The fixture's frame() keeps that order for each step. Points are written in
// canvas units, y up, and turned into SDL's y-down fractions of the window. A separate table test
// checks the device a platform starts with and needs no engine.
constexpr glm::vec2 kWindow{1280, 720};
constexpr int kWorldScene = 2;

class WorldTouch : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineConfig config;
    config.data_folder = WF_SOURCE_DIR;
    config.prefs_file = data.root() / "prefs.json";
    engine = std::make_unique<Engine>(config);
    engine->display().size = kWindow;
    // Display, routers and event translator all get the one window size, so a finger position
    // means the same point to each.
    touch.set_screen_size(kWindow);
    pointer.set_screen_size(kWindow);
    ASSERT_TRUE(engine->load_build_list() && engine->load_scene_now(kWorldScene))
        << engine->failure();
    // A failed load returns from SetUp above, so this idle frame runs only with the scene in
    // place.
    frame();
  }
  // SDL's window position (y down) of a canvas point of the world's screen.
  static glm::vec2 window_point(glm::vec2 canvas) {
    const glm::vec2 screen = ui::fit_canvas({1280, 720}, kWindow).to_screen(canvas);
    return {screen.x, kWindow.y - screen.y};
  }
  static SDL_Event finger(Uint32 type, SDL_FingerID id, glm::vec2 canvas) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    // SDL reports fingers as fractions of the window, from 0 to 1, not in pixels.
    event.tfinger.x = window_point(canvas).x / kWindow.x;
    event.tfinger.y = window_point(canvas).y / kWindow.y;
    return event;
  }
  void frame(const std::vector<SDL_Event>& sdl_events = {}) {
    // The input's frame opens before the events go in, the routers see them next and the engine
    // ticks last, so a test can check the outcome after one call.
    engine->input().begin_frame();
    events.set_window(kWindow);
    for (const SDL_Event& e : sdl_events) events.handle(e, engine->input());
    touch.process(*engine);
    pointer.process(*engine);
    engine->frame(1.0f / 60.0f);
  }
  bool shown() const { return at("/Hud/Touch").active_self(); }

  SdlInput events;
  ui::TouchRouter touch;
  ui::PointerRouter pointer;
};

SDL_Event key(SDL_Scancode code, bool down) {
  SDL_Event event{};
  // Only the scancode, the physical key, is filled in; the key symbol stays zero.
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  return event;
}

SDL_Event mouse_motion(Uint32 which) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.xrel = 4;
  return event;
}

SDL_Event controller_button(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  return event;
}

TEST_F(WorldTouch, TheControlsShowForAFingerAndHideForKeysMouseAndControllers) {
  EXPECT_FALSE(shown()) << "a desktop starts with the keyboard and mouse";
  const glm::vec2 sky{640, 600};  // on no control: the finger is the pointer
  struct Step {
    const char* what;
    std::vector<SDL_Event> sdl_events;
    bool shown;
  };
  // The steps share one engine, so each starts from what the last one left. The mouse event SDL
  // makes from a finger comes while the controls show, so taking it for a real mouse would hide
  // them. Finger 3 lifts in the same frame as the controller's press, and the later event wins.
  const Step steps[] = {
      {"a finger", {finger(SDL_FINGERDOWN, 1, sky), finger(SDL_FINGERUP, 1, sky)}, true},
      {"a key", {key(SDL_SCANCODE_W, true), key(SDL_SCANCODE_W, false)}, false},
      {"a finger again", {finger(SDL_FINGERDOWN, 2, sky), finger(SDL_FINGERUP, 2, sky)}, true},
      {"the mouse SDL makes of that finger", {mouse_motion(SDL_TOUCH_MOUSEID)}, true},
      {"the mouse", {mouse_motion(0)}, false},
      {"a finger sliding",
       {finger(SDL_FINGERDOWN, 3, sky), finger(SDL_FINGERMOTION, 3, sky)},
       true},
      {"a controller", {finger(SDL_FINGERUP, 3, sky), controller_button(true)}, false},
      {"the controller let go", {controller_button(false)}, false},
  };
  for (const Step& step : steps) {
    frame(step.sdl_events);
    EXPECT_EQ(shown(), step.shown) << step.what;
  }
}

TEST_F(WorldTouch, AThumbLandingOnTheHiddenStickWalksAtOnce) {
  ASSERT_FALSE(shown());
  // The stick's pad is 220 across, 40 in from the bottom-left corner.
  const glm::vec2 pad{150, 150};
  // The pad's middle is 40 + 110 = 150 from both edges, so the thumb lands at its centre.
  frame({finger(SDL_FINGERDOWN, 5, pad)});
  EXPECT_TRUE(shown());
  // Canvas y grows upwards: 80 up stays inside the pad's radius of 110 and already gives a full
  // push.
  frame({finger(SDL_FINGERMOTION, 5, pad + glm::vec2(0, 80))});
  EXPECT_NEAR(engine->input().stick().y, 1, 1e-3) << "the stick, not the pointer, took the thumb";
  EXPECT_GT(engine->input().axis("Vertical"), 0.9f);
  frame({finger(SDL_FINGERUP, 5, pad + glm::vec2(0, 80))});
  EXPECT_EQ(engine->input().stick(), glm::vec2(0, 0));
}

TEST(StartingDevice, PhonesAndTouchFirstScreensStartByTouchAndEverythingElseByKeyboardAndMouse) {
  struct Case {
    const char* platform;
    bool touch_screen;
    InputDevice device;
  };
  // The touch flag decides the browser rows; Android starts by touch with or without it.
  const Case cases[] = {{"Android", false, InputDevice::touch},
                        {"iOS", false, InputDevice::touch},
                        {"Linux", false, InputDevice::keyboard_mouse},
                        {"Windows", false, InputDevice::keyboard_mouse},
                        {"Mac OS X", false, InputDevice::keyboard_mouse},
                        // A browser: SDL names the browser, not the phone it runs on.
                        {"Emscripten", false, InputDevice::keyboard_mouse},
                        {"Emscripten", true, InputDevice::touch},
                        {"Android", true, InputDevice::touch}};
  for (const Case& c : cases) {
    EXPECT_EQ(starting_device(c.platform, c.touch_screen), c.device)
        << c.platform << (c.touch_screen ? ", touch first" : "");
  }
}

}  // namespace
}  // namespace wf::host
