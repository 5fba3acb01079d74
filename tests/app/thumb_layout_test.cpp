// Buttons sized for thumbs on phones and tablets of every shape and density:
// each is at least 48 density-independent pixels on the display, inside the
// safe area, clear of the other buttons shown with it, and the fight's clear
// of the fighters. A fight played to its extremes keeps both fighters whole
// in view and clear of its display and buttons.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/fight/character_selection_screen.h"
#include "wf/fight/duel.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fight_screen.h"
#include "wf/fight/puppet_build.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/touch_controls.h"

namespace wf::host {
namespace {

struct Screen {
  const char* name;
  vec2 pixels;
  float dpi;
  Insets safe;  // left, right, top, bottom
};

const Screen kScreens[] = {
    {"19.5:9 phone", {2340, 1080}, 400, {}},
    {"19.5:9 phone, notch and gesture bar", {2340, 1080}, 480, {110, 0, 0, 60}},
    {"20:9 phone, dense", {3200, 1440}, 560, {130, 130, 0, 0}},
    {"18:9 phone at xxhdpi, tall gesture bar", {2160, 1080}, 480, {0, 0, 0, 90}},
    {"20:9 phone, 720 pixels high", {1600, 720}, 270, {}},
    {"21:9 phone", {2520, 1080}, 450, {100, 0, 0, 0}},
    {"4:3 tablet", {1600, 1200}, 240, {}},
    {"4:3 tablet, dense", {2048, 1536}, 320, {0, 0, 40, 40}},
    {"desktop window", {1280, 720}, 96, {}},
};

std::string describe(const Screen& s) {
  return fmt::format("{} ({}x{}, {} dpi, insets {},{},{},{})", s.name, s.pixels.x, s.pixels.y,
                     s.dpi, s.safe.left, s.safe.right, s.safe.top, s.safe.bottom);
}

bool overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A part's rectangle as drawn: turned about its centre.
ui::Rect drawn(const Object& part) {
  const ui::Rect r = ui::canvas_rect(part);
  const float turn = part.get_component<ui::Image>()->rotation * 3.14159265f / 180;
  const vec2 half = r.size() / 2.0f;
  const float c = std::abs(std::cos(turn));
  const float s = std::abs(std::sin(turn));
  const vec2 reach{c * half.x + s * half.y, s * half.x + c * half.y};
  return {r.center() - reach, r.center() + reach};
}

class ThumbLayout : public test::EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    load_game_scene("scenes/campaign.json");
  }
  void show(const Screen& s) {
    engine->display().size = s.pixels;
    engine->display().safe_area = s.safe;
    engine->display().dpi = s.dpi;
  }
  // `object`'s rectangle in the display's pixels, y up.
  ui::Rect on_screen(const Object& object) const {
    const ui::Canvas* canvas = ui::canvas_of(object);
    return ui::fit_canvas(canvas->referenceResolution, engine->display().size)
        .to_screen(ui::canvas_rect(object));
  }
  // Checks `object` is a thumb's size and inside the safe area.
  void expect_thumb_sized(const Object& object) const {
    const Display& d = engine->display();
    const ui::Rect r = on_screen(object);
    const vec2 dp = r.size() / d.pixels_per_dp();
    EXPECT_GE(dp.x, ui::kThumbDp - 0.01f) << object.path() << " wide";
    EXPECT_GE(dp.y, ui::kThumbDp - 0.01f) << object.path() << " high";
    const float tolerance = 0.01f;
    EXPECT_GE(r.min.x, d.safe_area.left - tolerance) << object.path();
    EXPECT_GE(r.min.y, d.safe_area.bottom - tolerance) << object.path();
    EXPECT_LE(r.max.x, d.size.x - d.safe_area.right + tolerance) << object.path();
    EXPECT_LE(r.max.y, d.size.y - d.safe_area.top + tolerance) << object.path();
  }

  // The fight's display and buttons: every picture and text over the
  // arena but the round's call, which is meant to be over the fight.
  std::vector<const Object*> interface() const {
    std::vector<const Object*> out;
    for (const char* root : {"/Fight/Hud", "/Fight/Corners", "/Fight/Controls"}) {
      at(root).for_each_in_hierarchy([&](Object& o) {
        if (o.name() == "Announcement" || o.name() == "AnnouncementShadow") return;
        if (o.get_component<ui::Image>() != nullptr || o.get_component<ui::Label>() != nullptr)
          out.push_back(&o);
      });
    }
    return out;
  }

  // Checks every part of both fighters as drawn this frame; false at the
  // first fault, so that one fault is told once.
  bool fighters_clear(const std::vector<const Object*>& display, const ui::Rect& safe) const {
    bool clear = true;
    for (const char* side : {"/Fight/Arena/World/Player1", "/Fight/Arena/World/Player2"}) {
      at(side).for_each_in_hierarchy([&](Object& part) {
        if (!clear || part.get_component<ui::Image>() == nullptr || &part == &at(side)) return;
        const ui::Rect r = drawn(part);
        if (r.size().x <= 0 || r.size().y <= 0) return;
        constexpr float kTolerance = 0.5f;
        if (r.min.x < safe.min.x - kTolerance || r.max.x > safe.max.x + kTolerance ||
            r.max.y > safe.max.y + kTolerance) {
          ADD_FAILURE() << part.path() << " leaves the view: " << r.min.x << ".." << r.max.x
                        << " x, top " << r.max.y;
          clear = false;
        }
        for (const Object* o : display) {
          if (clear && overlap(r, ui::canvas_rect(*o))) {
            ADD_FAILURE() << part.path() << " is drawn under " << o->path();
            clear = false;
          }
        }
      });
    }
    return clear;
  }
};

// The tallest standing fighter, from its feet to the top of its head.
float tallest_fighter() {
  float tallest = 0;
  for (const char* name : {"wolf", "boar", "lynx", "bear", "eagle", "tiger"}) {
    const fight::PuppetBuild& b = fight::find_puppet_build(name);
    tallest = std::max(tallest, b.shin + b.thigh + b.body.y + b.head.y);
  }
  return tallest;
}

TEST_F(ThumbLayout, TheFightsButtonsFitThumbsAndLeaveTheFightersClear) {
  fight::FightManager* manager = fight::FightManager::instance();
  ASSERT_NE(manager, nullptr);
  manager->ShowBattleLoading(0);
  for (int i = 0; i < 600 && manager->current_fight() == nullptr; ++i) frames(1);
  ASSERT_NE(manager->current_fight(), nullptr);
  frames(90);

  const ui::TouchControls* controls = at("/Fight/Controls").get_component<ui::TouchControls>();
  ASSERT_NE(controls, nullptr);
  std::vector<const Object*> buttons;
  for (const ObjectRef& b : controls->buttons) buttons.push_back(b.get());
  buttons.push_back(&at("/Fight/Corners/Pause"));
  buttons.push_back(&at("/Fight/Corners/Cinema"));
  ASSERT_EQ(buttons.size(), 9u) << "walk both ways, jump, three blows, rage, pause, freeze";

  const float tallest = tallest_fighter();
  ASSERT_GT(tallest, 200);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(describe(s));
    show(s);
    frames(2);  // the fight lays its ground out for the screen
    for (const Object* b : buttons) {
      ASSERT_NE(b, nullptr);
      expect_thumb_sized(*b);
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_FALSE(overlap(on_screen(*buttons[i]), on_screen(*buttons[j])))
            << buttons[i]->name() << " and " << buttons[j]->name();
      }
    }
    // The fighters may stand anywhere across the screen: from the lowest
    // part of either puppet up by the tallest animal's height.
    float feet = s.pixels.y;
    for (const char* side : {"/Fight/Arena/World/Player1", "/Fight/Arena/World/Player2"}) {
      at(side).for_each_in_hierarchy([&](Object& part) {
        if (part.get_component<ui::Image>() != nullptr)
          feet = std::min(feet, on_screen(part).min.y);
      });
    }
    const float scale = ui::fit_canvas(ui::kPointerReference, s.pixels).scale;
    const ui::Rect fighters{{0, feet}, {s.pixels.x, feet + tallest * scale}};
    EXPECT_GT(feet, on_screen(at("/Fight/Controls/WalkLeft")).max.y) << "feet over the buttons";
    for (const Object* b : buttons) {
      EXPECT_FALSE(overlap(on_screen(*b), fighters)) << b->name() << " covers the fighters";
    }
  }
}

// A screen's buttons, and the sliders a finger drags, shown together: those
// whose every object up to the screen, or to the panel over the whole screen
// they are on (a dialogue, a page of the screen), is switched on. Such a
// panel is a layer of its own.
struct Layer {
  const Object* root;
  std::vector<const Object*> buttons;
};

bool is_layer(const Object& object) {
  if (object.get_component<ui::Canvas>() != nullptr) return true;
  const ui::UiRect* r = object.get_component<ui::UiRect>();
  return r != nullptr && object.get_component<ui::Button>() == nullptr &&
         r->anchorMin == vec2(0, 0) && r->anchorMax == vec2(1, 1) && r->sizeDelta == vec2(0, 0);
}

void collect(const Object& object, Layer& layer, std::vector<Layer>& layers) {
  for (const Transform* t : object.transform().children()) {
    const Object& child = t->object();
    if (is_layer(child)) {
      Layer own{&child, {}};
      collect(child, own, layers);
      layers.push_back(own);
      continue;
    }
    if (!child.active_self()) continue;
    const ui::Slider* slider = child.get_component<ui::Slider>();
    if (child.get_component<ui::Button>() != nullptr || (slider != nullptr && slider->interactable))
      layer.buttons.push_back(&child);
    collect(child, layer, layers);
  }
}

TEST_F(ThumbLayout, EveryMenuButtonFitsAThumbAndNoneCoversAnother) {
  using fight::ScreenKind;
  fight::FightManager* manager = fight::FightManager::instance();
  ASSERT_NE(manager, nullptr);
  const ScreenKind kMenus[] = {
      ScreenKind::main_menu,   ScreenKind::options,         ScreenKind::credits,
      ScreenKind::versus_menu, ScreenKind::stage_selection, ScreenKind::character_selection,
      ScreenKind::results,     ScreenKind::game_over,       ScreenKind::versus_after_fight};
  for (const ScreenKind kind : kMenus) {
    manager->ShowScreen(kind, 0);
    frames(1);
    const fight::Screen* shown = manager->current_screen();
    ASSERT_NE(shown, nullptr);
    const Object& menu = shown->object();
    SCOPED_TRACE(menu.name());
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(describe(s));
      show(s);
      std::vector<Layer> layers;
      Layer top{&menu, {}};
      collect(menu, top, layers);
      layers.push_back(top);
      std::size_t seen = 0;
      for (const Layer& layer : layers) {
        for (std::size_t i = 0; i < layer.buttons.size(); ++i) {
          expect_thumb_sized(*layer.buttons[i]);
          for (std::size_t j = i + 1; j < layer.buttons.size(); ++j) {
            EXPECT_FALSE(overlap(on_screen(*layer.buttons[i]), on_screen(*layer.buttons[j])))
                << layer.buttons[i]->path() << " and " << layer.buttons[j]->path();
          }
        }
        seen += layer.buttons.size();
      }
      EXPECT_GT(seen, 0u);
    }
  }
}

// The player jumps away from the opponent until the two are as far apart
// as the rules let them be, backs into the stage's end and jumps there,
// under the top corner's buttons: every drawn part of both animals stays
// inside the safe area and clear of the fight's display (life bars, gauges,
// names, round markers, timer) and of every button.
TEST_F(ThumbLayout, AtAFightsExtremesBothFightersStayWholeInViewAndClearOfTheDisplay) {
  fight::FightManager* manager = fight::FightManager::instance();
  ASSERT_NE(manager, nullptr);
  const auto animal = [&](const char* puppet) -> fight::FighterInfo* {
    for (const Ref<fight::FighterInfo>& f : manager->fighters) {
      if (f && f->puppet == puppet) return f.get();
    }
    return nullptr;
  };
  struct Run {
    Screen screen;
    const char* player;
    bool gets_away;  // fast enough to leave the opponent behind
  };
  // The narrowest screen with the fastest animal, which has the longest
  // tail, and the phones whose safe area squeezes the fight most from the
  // side and from below with the tallest animal.
  for (const auto& [s, player, gets_away] :
       {Run{kScreens[6], "tiger", true}, Run{kScreens[1], "bear", false},
        Run{kScreens[3], "bear", false}}) {
    SCOPED_TRACE(describe(s) + ", playing the " + player);
    show(s);
    fight::FighterInfo* chosen = animal(player);
    ASSERT_NE(chosen, nullptr);
    manager->player1 = chosen;
    manager->ShowBattleLoading(0);
    for (int i = 0;
         i < 900 && (manager->current_fight() == nullptr ||
                     manager->current_fight()->match()->phase() != fight::MatchPhase::fighting);
         ++i) {
      frames(1);
    }
    const fight::FightScreen* fight = manager->current_fight();
    ASSERT_NE(fight, nullptr);
    ASSERT_EQ(fight->match()->phase(), fight::MatchPhase::fighting);
    ASSERT_EQ(manager->player1.get(), chosen);
    const fight::Duel& duel = fight->match()->duel();
    const ui::Rect safe = ui::safe_rect(ui::kPointerReference, engine->display());
    const std::vector<const Object*> display = interface();

    // Jumps away, again and again, all the way into the stage's end; then
    // jumps on the spot there.
    float farthest = 0;
    float highest = 0;
    bool cornered = false;
    engine->input().key_event(Key::A, true);
    bool clear = true;
    for (int frame = 0; frame < 60 * 7; ++frame) {
      if (frame % 45 == 0) {
        engine->input().begin_frame();
        engine->input().key_event(Key::W, true);
        engine->frame(1.0f / 60);
        engine->input().key_event(Key::W, false);
      } else {
        frames(1);
      }
      if (frame == 60 * 5) engine->input().key_event(Key::A, false);
      farthest = std::max(farthest, duel.distance());
      const float left = std::min(duel.fighter(0).x, duel.fighter(1).x);
      cornered = cornered || left <= fight::Duel::kStageMargin + 1;
      if (cornered) highest = std::max(highest, duel.fighter(0).y);
      if (clear) clear = fighters_clear(display, safe);
    }
    engine->input().key_event(Key::A, false);
    if (gets_away) {
      EXPECT_GT(farthest, fight::Duel::kMaxGap - 1) << "the two were far apart";
    }
    EXPECT_TRUE(cornered) << "the player reached the stage's end";
    EXPECT_GT(highest, 120) << "and jumped there";
    manager->ShowMainMenu();
    frames(2);
  }
}

// The shop's cursors, their outlines included, cover no cell but their own,
// also when both players are on neighbouring cells.
TEST_F(ThumbLayout, TheShopsCursorsKeepToTheirCells) {
  fight::FightManager* manager = fight::FightManager::instance();
  ASSERT_NE(manager, nullptr);
  manager->ShowScreen(fight::ScreenKind::character_selection, 0);
  frames(2);
  auto* shop = dynamic_cast<fight::CharacterSelectionScreen*>(manager->current_screen());
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->fighterButtons.size(), 3u);
  shop->set_hover_index(1, 0);
  shop->set_hover_index(2, 1);
  frames(1);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(describe(s));
    show(s);
    const float scale = ui::fit_canvas(ui::kPointerReference, s.pixels).scale;
    for (const int player : {1, 2}) {
      const Object* cursor = (player == 1 ? shop->player1Cursor : shop->player2Cursor).get();
      ASSERT_NE(cursor, nullptr);
      const ui::Outline* outline = cursor->get_component<ui::Outline>();
      ASSERT_NE(outline, nullptr);
      ui::Rect drawn = on_screen(*cursor);
      const vec2 frame = glm::abs(outline->effectDistance) * scale;
      drawn = {drawn.min - frame, drawn.max + frame};
      const int own = shop->hover_index(player);
      for (std::size_t cell = 0; cell < shop->fighterButtons.size(); ++cell) {
        if (static_cast<int>(cell) == own) continue;
        EXPECT_FALSE(overlap(drawn, on_screen(*shop->fighterButtons[cell])))
            << "player " << player << "'s cursor covers cell " << cell;
      }
    }
  }
}

}  // namespace
}  // namespace wf::host
