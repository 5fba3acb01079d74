// The executable's screenshots: drawn offscreen with the real renderer, and
// checked against where the layout puts the elements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game_process.h"
#include "gles_profile.h"
#include "host_session.h"
#include "scratch_data.h"
#include "wf/core/engine.h"
#include "wf/core/prefs.h"
#include "wf/render/canvas_painter.h"
#include "wf/ui/canvas_order.h"
#include "wf/ui/canvas_view.h"

namespace wf::host {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr vec2 kScreen{1280, 720};

using test::Png;
using test::read_png;
using test::run_game;

glm::ivec3 to_bytes(const Color& c) {
  return glm::ivec3(std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255));
}

bool draws_something(const Object& o) {
  return o.get_component<ui::Image>() || o.get_component<ui::Label>() ||
         o.get_component<ui::Slider>() || o.get_component<ui::Outline>();
}

// A point the scene shows in one known colour: inside the topmost plain,
// opaque image, away from everything drawn after it.
struct Probe {
  std::string object;
  vec2 point;
  glm::ivec3 colour;
};

std::optional<Probe> find_probe(const Engine& engine) {
  std::vector<ui::Rect> drawn_rects;
  std::vector<const Object*> drawn;
  for (const ui::Canvas* canvas : ui::canvases_back_to_front(engine)) {
    const ui::CanvasView view = ui::fit_canvas(canvas->referenceResolution, kScreen);
    for (const Object* o : ui::objects_back_to_front(*canvas)) {
      if (!draws_something(*o)) continue;
      drawn.push_back(o);
      drawn_rects.push_back(view.to_screen(ui::canvas_rect(*o)));
    }
  }
  const auto clear_of_later = [&](std::size_t i, vec2 point) {
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      const ui::Rect near{drawn_rects[j].min - 8.0f, drawn_rects[j].max + 8.0f};
      if (near.contains(point)) return false;
    }
    return true;
  };
  for (std::size_t i = drawn.size(); i-- > 0;) {
    const Object& object = *drawn[i];
    const ui::Image* image = object.get_component<ui::Image>();
    if (image == nullptr || !image->enabled() || !image->picture.empty() ||
        image->kind != ui::ImageKind::simple || image->color.a < 1 ||
        object.get_component<ui::Label>() || object.get_component<ui::Slider>()) {
      continue;
    }
    Color colour = image->color;
    if (const ui::Button* button = object.get_component<ui::Button>()) {
      colour = {colour.r * button->normalColor.r, colour.g * button->normalColor.g,
                colour.b * button->normalColor.b, 1};
    }
    // Points across the image, inside its edges and on the screen.
    const ui::Rect r = drawn_rects[i];
    for (int row = 1; row < 8; ++row) {
      for (int column = 1; column < 8; ++column) {
        const vec2 point = r.min + r.size() * vec2(column, row) / 8.0f;
        const bool on_screen =
            point.x >= 0 && point.y >= 0 && point.x < kScreen.x && point.y < kScreen.y;
        if (on_screen && clear_of_later(i, point))
          return Probe{object.path(), point, to_bytes(colour)};
      }
    }
  }
  return std::nullopt;
}

// What the renderer's shader and blending make of `list` at a pixel centre,
// worked out on the CPU: every quad over the point, back to front, sampling
// the premultiplied atlas bilinearly and tinting by the quad's colour.
glm::ivec3 reference_pixel(const render::DrawList& list, const render::Atlas& atlas, vec2 point) {
  const auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, atlas.side() - 1);
    y = std::clamp(y, 0, atlas.side() - 1);
    const std::uint8_t* p = &atlas.pixels()[(static_cast<std::size_t>(y) * atlas.side() + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
  };
  glm::vec4 colour(0.03f, 0.035f, 0.06f, 1);  // the renderer's clear colour
  const auto& v = list.vertices();
  for (std::size_t q = 0; q < list.quad_count(); ++q) {
    const render::Vertex& low = v[q * 4];       // bottom-left
    const render::Vertex& high = v[q * 4 + 2];  // top-right
    if (point.x < low.position.x || point.x >= high.position.x || point.y < low.position.y ||
        point.y >= high.position.y) {
      continue;
    }
    const vec2 t = (point - low.position) / (high.position - low.position);
    const vec2 uv = glm::mix(low.uv, high.uv, t) * static_cast<float>(atlas.side()) - 0.5f;
    const glm::ivec2 base(glm::floor(uv));
    const vec2 f = uv - vec2(base);
    const glm::vec4 sample =
        glm::mix(glm::mix(texel(base.x, base.y), texel(base.x + 1, base.y), f.x),
                 glm::mix(texel(base.x, base.y + 1), texel(base.x + 1, base.y + 1), f.x), f.y);
    const render::Rgba8 c = low.color;
    const float a = c.a / 255.0f;
    const glm::vec4 tint(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
    const glm::vec4 source = sample * tint;
    colour = source + colour * (1 - source.a);
  }
  return glm::ivec3(glm::round(glm::clamp(glm::vec3(colour), 0.0f, 1.0f) * 255.0f));
}

// The topmost label with text, and the screen rectangle it is drawn in.
std::optional<std::pair<const ui::Label*, ui::Rect>> find_label(const Engine& engine) {
  std::optional<std::pair<const ui::Label*, ui::Rect>> found;
  for (const ui::Canvas* canvas : ui::canvases_back_to_front(engine)) {
    const ui::CanvasView view = ui::fit_canvas(canvas->referenceResolution, kScreen);
    for (const Object* o : ui::objects_back_to_front(*canvas)) {
      const ui::Label* label = o->get_component<ui::Label>();
      if (label != nullptr && label->enabled() && !label->text.empty()) {
        found = {label, view.to_screen(ui::canvas_rect(*o))};
      }
    }
  }
  return found;
}

// The scene as the game has it after `frames` frames, run in this process
// from the same data, seed and frame time as the executable.
std::unique_ptr<Engine> replay(int scene, long frames) {
  EngineConfig config;
  config.data_folder = WF_SOURCE_DIR;
  auto engine = std::make_unique<Engine>(config);
  EXPECT_TRUE(engine->load_build_list() && engine->load_scene_now(scene)) << engine->failure();
  for (long i = 0; i < frames; ++i) {
    engine->input().begin_frame();
    engine->frame(kFrame);
  }
  return engine;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  std::string file(std::string_view name) const { return (data.root() / name).string(); }
  test::ScratchData data;
};

TEST_F(ScreenshotTest, TheCampaignSceneIsDrawnWhereItsLayoutSays) {
  // The window host, offscreen at a fixed frame time, so the run is the replay's twin.
  const std::vector<std::string> args{"--scene",
                                      "1",
                                      "--dt",
                                      "0.0166666675",
                                      "--frames",
                                      "40",
                                      "--prefs",
                                      file("prefs.json"),
                                      "--screenshot-at",
                                      "0.5:" + file("campaign.png")};
  ASSERT_EQ(run_game(args), 0);
  test::expect_same_pictures_on_gles(args);
  const std::optional<Png> png = read_png(file("campaign.png"));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 1280);
  EXPECT_EQ(png->height, 720);
  EXPECT_GT(png->distinct_colours(), 16u) << "more than a blank screen";

  const auto engine = replay(1, 30);
  const std::optional<Probe> probe = find_probe(*engine);
  ASSERT_TRUE(probe) << "the campaign scene shows no plain image to check";
  const glm::ivec3 seen = png->at(probe->point);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(seen[c], probe->colour[c], 2)
        << probe->object << " at " << probe->point.x << ", " << probe->point.y << ", channel " << c;
  }

  // A label's ink lies inside its rectangle, in its colour.
  const auto label = find_label(*engine);
  ASSERT_TRUE(label) << "the campaign scene shows no text to check";
  const glm::ivec3 ink = to_bytes(label->first->color);
  int inked = 0;
  const ui::Rect box = label->second;
  for (float y = std::max(box.min.y, 0.0f); y < std::min(box.max.y, kScreen.y); ++y) {
    for (float x = std::max(box.min.x, 0.0f); x < std::min(box.max.x, kScreen.x); ++x) {
      const glm::ivec3 p = png->at({x, y});
      if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) < 12) ++inked;
    }
  }
  EXPECT_GT(inked, 200) << label->first->object().path() << " \"" << label->first->text << "\"";

  // Every button, picture, tint and text included, is where the draw list
  // puts it and looks as the shader makes it.
  std::string problem;
  const auto assets = render::RenderAssets::create(render::font_files(WF_SOURCE_DIR), problem);
  ASSERT_NE(assets, nullptr) << problem;
  render::CanvasPainter painter(*assets);
  render::DrawList list;
  painter.paint(*engine, kScreen, nullptr, list);
  const std::vector<ui::Button*> buttons = engine->find_components<ui::Button>();
  ASSERT_FALSE(buttons.empty()) << "the campaign scene shows no button to check";
  for (const ui::Button* button : buttons) {
    const ui::Canvas* canvas = ui::root_canvas_of(button->object());
    if (canvas == nullptr) continue;
    const ui::Rect r = ui::fit_canvas(canvas->referenceResolution, kScreen)
                           .to_screen(ui::canvas_rect(button->object()));
    for (const vec2 share : {vec2(0.5f, 0.5f), vec2(0.2f, 0.5f), vec2(0.8f, 0.3f)}) {
      const vec2 point = glm::floor(r.min + r.size() * share) + 0.5f;
      if (point.x < 0 || point.y < 0 || point.x >= kScreen.x || point.y >= kScreen.y) continue;
      const glm::ivec3 expected = reference_pixel(list, assets->atlas(), point);
      const glm::ivec3 drawn = png->at(point);
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(drawn[c], expected[c], 4)
            << button->object().path() << " at " << point.x << ", " << point.y << ", channel " << c;
      }
    }
  }
}

TEST_F(ScreenshotTest, ScriptedPointerGivesButtonsTheirHoveredAndPressedLooks) {
  // The gallery's PLAY button, 230 x 70 with its corner at (80, 490).
  const vec2 play{195, 525};
  const float hovered = 0.92f;
  const float pressed = 0.75f;
  const std::string data_folder = std::string(WF_SOURCE_DIR) + "/tests/app/data";
  std::vector<Png> shots;
  for (const char* script :
       {"", "0 pointer move 195 525\n", "0 pointer move 195 525\n0 pointer down 0\n"}) {
    data.write("input.txt", script);
    const int code = run_game({"--headless", "--data", data_folder, "--frames", "6", "--prefs",
                               file("prefs.json"), "--input", file("input.txt"), "--screenshot-at",
                               "0.05:" + file("shot.png")});
    ASSERT_EQ(code, 0) << script;
    const std::optional<Png> png = read_png(file("shot.png"));
    ASSERT_TRUE(png) << script;
    shots.push_back(*png);
  }
  const glm::ivec3 normal = shots[0].at(play);
  EXPECT_GT(normal.r, 150) << "an orange button";
  EXPECT_LT(normal.b, 80);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(shots[1].at(play)[c], normal[c] * hovered, 3) << "hovered, channel " << c;
    EXPECT_NEAR(shots[2].at(play)[c], normal[c] * pressed, 3) << "pressed, channel " << c;
  }
}

TEST_F(ScreenshotTest, AScreenshotTheRunNeverReachesFailsTheRun) {
  const int code = run_game({"--headless", "--scene", "1", "--frames", "3", "--prefs",
                             file("prefs.json"), "--screenshot-at", "5:" + file("late.png")});
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(std::filesystem::exists(file("late.png")));
}

TEST(ScreenshotSchedule, TakesEachShotOnceOnTheFirstFrameThatReachesIt) {
  ScreenshotSchedule schedule({{2.0, "b.png"}, {0.5, "a.png"}, {2.0, "c.png"}});
  EXPECT_TRUE(schedule.take_due(0.4).empty());
  const auto first = schedule.take_due(0.51);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].file, "a.png");
  const auto rest = schedule.take_due(3.0);
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0].file, "b.png") << "same time: in the order asked";
  EXPECT_EQ(rest[1].file, "c.png");
  EXPECT_TRUE(schedule.empty());
  EXPECT_TRUE(schedule.take_due(10).empty());
}

}  // namespace
}  // namespace wf::host

namespace wf::host {
namespace {

// The campaign road as a player takes it, from a fresh store: splash, main
// menu, the level cards, the shop showing a locked fighter, a fight won at
// once (the first-run Go picks the free fighter), the results screen, and
// the interstitial on the way home.
TEST_F(ScreenshotTest, ScriptedCampaignRoadFromAFreshStore) {
  data.write("road.txt",
             "3.0 press /MainMenu/Campaign\n"
             "5.0 press /StageSelection/Levels/Card1\n"
             "5.5 press /StageSelection/Levels/Next\n"
             "7.0 press /CharacterSelection/Controls/Next\n"
             "7.7 press /CharacterSelection/Controls/Previous\n"
             "8.0 press /CharacterSelection/FirstRun/Go\n"
             "13.0 call /FightManager FightManager.SetFightClock 42\n"
             "13.1 call /FightManager FightManager.EndFight 1\n"
             "19.0 press /Results/RateUs/Panel/No\n"
             "19.5 press /Results/Home\n");
  const std::vector<std::string> shots{"menu", "cards", "characters", "fight", "results"};
  const std::vector<std::string> times{"2.5", "5.2", "7.5", "12", "18"};
  std::vector<std::string> args{"--headless", "--seconds",     "19", "--prefs", file("prefs.json"),
                                "--input",    file("road.txt")};
  for (std::size_t i = 0; i < shots.size(); ++i) {
    args.push_back("--screenshot-at");
    args.push_back(times[i] + ":" + file(shots[i] + ".png"));
  }
  ASSERT_EQ(run_game(args), 0);
  test::expect_same_pictures_on_gles(args);

  std::vector<Png> pngs;
  for (const std::string& shot : shots) {
    std::optional<Png> png = read_png(file(shot + ".png"));
    ASSERT_TRUE(png) << shot;
    EXPECT_GT(png->distinct_colours(), 16u) << shot << " is more than a blank screen";
    pngs.push_back(std::move(*png));
  }
  for (std::size_t a = 0; a < pngs.size(); ++a) {
    for (std::size_t b = a + 1; b < pngs.size(); ++b) {
      EXPECT_NE(pngs[a].rgb, pngs[b].rgb)
          << shots[a] << " and " << shots[b] << " show different screens";
    }
  }
  // Card 1 is selected: its outline's gold frames it on the level cards.
  const glm::ivec3 outline = pngs[1].at({180 - 2, 720 - 178 - 100});
  EXPECT_GT(outline.r, 200);
  EXPECT_GT(outline.g, 170);
  EXPECT_LT(outline.b, 120);

  // The win was paid and saved: 500 + level 1's reward, 3 stars, card 2 open.
  const PrefStore saved(data.root() / "prefs.json");
  EXPECT_EQ(saved.get_int("coins", 0), 1000);
  EXPECT_EQ(saved.get_int("xp0", 0), 50);
  EXPECT_EQ(saved.get_int("levelStars1", 0), 3);
  EXPECT_EQ(saved.get_int("uLevels", 0), 2);
  EXPECT_EQ(saved.get_int("played", 0), 1);
}

}  // namespace
}  // namespace wf::host
