// Two thumbs on a phone's screen, through the window host's input layer:
// SDL finger events with their own ids reach the fight's on-screen buttons,
// each button following the finger that pressed it.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "sdl_input.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fight_screen.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/pointer_router.h"
#include "wf/ui/touch_controls.h"

namespace wf::host {
namespace {

constexpr glm::vec2 kPhone{2340, 1080};

class FightTouch : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    engine->display().size = kPhone;
    engine->input().set_screen_size(ui::canvas_size(ui::kPointerReference, kPhone));
    touch.set_screen_size(kPhone);
    pointer.set_screen_size(kPhone);
    load_game_scene("scenes/campaign.json");
    manager = fight::FightManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->ShowBattleLoading(0);
    for (int i = 0; i < 600 && !fighting(); ++i) frame();
    ASSERT_TRUE(fighting());
  }
  bool fighting() const {
    const fight::FightScreen* screen = manager->current_fight();
    return screen != nullptr && screen->match()->phase() == fight::MatchPhase::fighting;
  }
  const fight::FighterState& player() const {
    return manager->current_fight()->match()->duel().fighter(0);
  }
  // An SDL finger event at the centre of the fight's button `name`, or at
  // `window` (SDL's window position, y down) when given.
  SDL_Event finger(Uint32 type, SDL_FingerID id, const char* name, glm::vec2 window = {-1, -1}) {
    if (name != nullptr) {
      const ui::Rect rect = ui::canvas_rect(at(std::string("/Fight/Controls/") + name));
      const glm::vec2 screen =
          ui::fit_canvas(ui::kPointerReference, kPhone).to_screen(rect.center());
      window = {screen.x, kPhone.y - screen.y};
    }
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = window.x / kPhone.x;
    event.tfinger.y = window.y / kPhone.y;
    return event;
  }
  // One window-host frame: the events, the routers, the engine's frame.
  void frame(std::initializer_list<SDL_Event> sdl_events = {}) {
    engine->input().begin_frame();
    events.set_window(kPhone);
    for (const SDL_Event& e : sdl_events) events.handle(e, engine->input());
    touch.process(*engine);
    pointer.process(*engine);
    engine->frame(1.0f / 60.0f);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  SdlInput events;
  ui::TouchRouter touch;
  ui::PointerRouter pointer;
  fight::FightManager* manager = nullptr;
};

TEST_F(FightTouch, OneThumbHoldsWalkWhileTheOtherAttacks) {
  const float start = player().x;
  frame({finger(SDL_FINGERDOWN, 7, "WalkRight")});
  frames(60);  // a second: far longer than one tap's walk
  const float after_a_second = player().x;
  EXPECT_GT(after_a_second - start, 150) << "a held walk button keeps walking";
  EXPECT_EQ(player().stance, fight::Stance::walking);
  EXPECT_TRUE(ui::TouchControls::active()->holds(at("/Fight/Controls/WalkRight")));

  frame({finger(SDL_FINGERDOWN, 9, "Light")});
  frame();
  EXPECT_EQ(player().stance, fight::Stance::attacking) << "the second thumb attacks";
  EXPECT_EQ(player().attack, fight::Attack::light);
  frame({finger(SDL_FINGERUP, 9, "Light")});
  EXPECT_FALSE(engine->input().pointer_held(0)) << "neither finger is the pointer";

  // The first thumb is still down: once the light attack is over (and any
  // blow the opponent lands in return has worn off) the fighter walks again.
  bool walks_again = false;
  for (int i = 0; i < 120 && !walks_again; ++i) {
    frame();
    walks_again = player().stance == fight::Stance::walking;
  }
  EXPECT_TRUE(walks_again);
  frame({finger(SDL_FINGERUP, 7, "WalkRight")});
  frames(10);
  EXPECT_NE(player().stance, fight::Stance::walking);
}

TEST_F(FightTouch, AThumbSlidingOffItsButtonLetsGoAndOntoTheNextTakesThatOne) {
  frame({finger(SDL_FINGERDOWN, 3, "WalkRight")});
  frames(10);
  ASSERT_EQ(player().stance, fight::Stance::walking);
  const float right = player().x;

  // Up into the empty middle of the screen: the walk stops.
  frame({finger(SDL_FINGERMOTION, 3, nullptr, {kPhone.x / 2, kPhone.y / 3})});
  frames(20);
  EXPECT_NE(player().stance, fight::Stance::walking);
  EXPECT_FALSE(ui::TouchControls::active()->holds(at("/Fight/Controls/WalkRight")));
  EXPECT_FALSE(engine->input().pointer_held(0)) << "it stays the controls' finger";
  const float stopped = player().x;
  EXPECT_NEAR(stopped, right, 5) << "at once";

  // Back down onto the other walk button: walking the other way.
  frame({finger(SDL_FINGERMOTION, 3, "WalkLeft")});
  frames(20);
  EXPECT_LT(player().x, stopped);
  EXPECT_TRUE(engine->input().key(Key::A));
  EXPECT_FALSE(engine->input().key(Key::D));
  frame({finger(SDL_FINGERUP, 3, "WalkLeft")});
  EXPECT_FALSE(engine->input().key(Key::A));
}

TEST_F(FightTouch, TheMoveButtonsShowForAFingerAndHideForAKeyWhilePauseStays) {
  const char* const moves[] = {"WalkLeft", "WalkRight", "Jump", "Light", "Heavy", "Block"};
  const auto moves_shown = [&](bool shown) {
    for (const char* move : moves) {
      EXPECT_EQ(at(std::string("/Fight/Controls/") + move).active_self(), shown) << move;
    }
    EXPECT_TRUE(at("/Fight/Corners/Pause").active_self()) << "a mouse can click pause";
  };
  moves_shown(false);
  const glm::vec2 sky{kPhone.x / 2, kPhone.y / 3};
  frame({finger(SDL_FINGERDOWN, 4, nullptr, sky), finger(SDL_FINGERUP, 4, nullptr, sky)});
  moves_shown(true);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_D;
  frame({key});
  moves_shown(false);
}

}  // namespace
}  // namespace wf::host
