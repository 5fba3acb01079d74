// A fight as the window host draws it (offscreen): the stage's art behind
// the fight and the two animals standing on its ground, not plain fields;
// a blow's spark and the knock-out's call.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "game_process.h"
#include "scratch_data.h"

namespace wf::host {
namespace {

using test::Png;
using test::read_png;
using test::run_game;

struct Region {
  glm::ivec2 low;
  glm::ivec2 high;  // exclusive
};

// Pixels of `png` in `region` within `tolerance` of `colour` on every channel.
int pixels_near(const Png& png, const Region& region, glm::ivec3 colour, int tolerance) {
  int count = 0;
  for (int y = region.low.y; y < region.high.y; ++y) {
    for (int x = region.low.x; x < region.high.x; ++x) {
      const glm::ivec3 d = glm::abs(png.at({x, y}) - colour);
      if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) ++count;
    }
  }
  return count;
}

// How many colours `region` shows, and the share of its commonest one.
std::pair<std::size_t, float> variety(const Png& png, const Region& region) {
  std::map<std::uint32_t, int> seen;
  int most = 0;
  for (int y = region.low.y; y < region.high.y; ++y) {
    for (int x = region.low.x; x < region.high.x; ++x) {
      const glm::ivec3 c = png.at({x, y});
      most = std::max(most, ++seen[static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b)]);
    }
  }
  const glm::ivec2 size = region.high - region.low;
  return {seen.size(), static_cast<float>(most) / static_cast<float>(size.x * size.y)};
}

TEST(FightScreenshot, TheStageAndBothAnimalsAreDrawn) {
  const test::ScratchData data;
  const std::string script = (data.root() / "road.txt").string();
  data.write("road.txt",
             "3.0 press /MainMenu/Campaign\n"
             "5.0 press /StageSelection/Levels/Card1\n"
             "5.5 press /StageSelection/Levels/Next\n"
             "8.0 press /CharacterSelection/FirstRun/Go\n");
  const std::string shot = (data.root() / "fight.png").string();
  ASSERT_EQ(run_game({"--seconds", "11.2", "--ads-fill", "0", "--prefs",
                      (data.root() / "prefs.json").string(), "--input", script, "--screenshot-at",
                      "11.0:" + shot}),
            0);
  const std::optional<Png> png = read_png(shot);
  ASSERT_TRUE(png);

  // Level 1: the wolf against the boar in the forest. The two stand at
  // their start marks, 200 units either side of the middle, feet on the
  // ground line 140 units up.
  const Region sky{{0, 200}, {1280, 560}};
  const auto [sky_colours, sky_commonest] = variety(*png, sky);
  EXPECT_GT(sky_colours, 300u) << "the forest's art, not a plain sky";
  EXPECT_LT(sky_commonest, 0.3f);
  const Region ground{{0, 0}, {1280, 130}};
  EXPECT_GT(variety(*png, ground).first, 40u) << "the forest floor, not a plain band";
  EXPECT_GT(pixels_near(*png, ground, {90, 160, 60}, 40), 20000) << "a green floor";

  const glm::ivec3 wolf_grey{143, 148, 163};
  const glm::ivec3 boar_brown{122, 82, 59};
  const Region left{{340, 140}, {540, 480}};
  const Region right{{740, 140}, {940, 480}};
  EXPECT_GT(pixels_near(*png, left, wolf_grey, 24), 2000) << "the wolf on the left";
  EXPECT_GT(pixels_near(*png, right, boar_brown, 24), 2000) << "the boar on the right";
  EXPECT_LT(pixels_near(*png, left, boar_brown, 24), 200) << "and no boar there";
  EXPECT_LT(pixels_near(*png, right, wolf_grey, 24), 200) << "and no wolf there";
  // Their own features, not blocks in their colours: the wolf's pale chest
  // and muzzle, the boar's pink snout.
  EXPECT_GT(pixels_near(*png, left, {224, 227, 232}, 20), 300) << "the wolf's pale chest";
  EXPECT_GT(pixels_near(*png, right, {210, 145, 135}, 24), 40) << "the boar's snout";
}

// Pixels of `region` that look like a landed blow's spark: a bright yellow
// star, brighter than anything on the glacier or either animal.
int spark_pixels(const Png& png, const Region& region) {
  int count = 0;
  for (int y = region.low.y; y < region.high.y; ++y) {
    for (int x = region.low.x; x < region.high.x; ++x) {
      const glm::ivec3 c = png.at({x, y});
      if (c.r > 235 && c.g > 195 && c.b < 170) ++count;
    }
  }
  return count;
}

// Level 4 at a small window's size: the wolf walks in on the glacier and
// strikes the bear (jabs, every fourth blow heavy) until it falls. A blow
// sparks where the two meet and is gone before the next; the knock-out is
// called over the fight.
TEST(FightScreenshot, ABlowSparksWhereTheFightersMeetAndTheKnockOutIsCalled) {
  const test::ScratchData data;
  std::string road =
      "0.5 press /MainMenu/Campaign\n"
      "2.0 press /StageSelection/Levels/Card4\n"
      "2.5 press /StageSelection/Levels/Next\n"
      "4.5 press /CharacterSelection/FirstRun/Go\n"
      "7.0 key down D\n";
  for (int blow = 0; blow < 28; ++blow) {
    const double at = 7.5 + 0.3 * blow;
    const char* key = blow % 4 == 3 ? "K" : "J";
    road += fmt::format("{:.2f} key down {}\n{:.2f} key up {}\n", at, key, at + 0.05, key);
  }
  data.write("road.txt", road);
  data.write("prefs.json", R"({"version": 1, "entries": {"uLevels": {"int": 10}}})");
  const auto shot = [&](const char* name) { return (data.root() / name).string(); };
  ASSERT_EQ(run_game({"--scene",
                      "1",
                      "--dt",
                      "0.0166667",
                      "--window-size",
                      "640x360",
                      "--seconds",
                      "15.6",
                      "--ads-fill",
                      "0",
                      "--prefs",
                      shot("prefs.json"),
                      "--input",
                      shot("road.txt"),
                      "--screenshot-at",
                      "9.65:" + shot("between.png"),
                      "--screenshot-at",
                      "9.80:" + shot("blow.png"),
                      "--screenshot-at",
                      "15.50:" + shot("knock_out.png")}),
            0);
  const std::optional<Png> between = read_png(shot("between.png"));
  const std::optional<Png> blow = read_png(shot("blow.png"));
  const std::optional<Png> knock_out = read_png(shot("knock_out.png"));
  ASSERT_TRUE(between && blow && knock_out);

  const Region fighters{{180, 60}, {460, 200}};
  EXPECT_LT(spark_pixels(*between, fighters), 20) << "no spark between blows";
  EXPECT_GT(spark_pixels(*blow, fighters), 200) << "a spark where the blow lands";
  const Region ice{{0, 0}, {640, 60}};
  EXPECT_GT(pixels_near(*blow, ice, {194, 227, 246}, 30), 10000) << "the glacier's ice";

  const Region call{{260, 200}, {380, 245}};
  const glm::ivec3 gold{255, 209, 64};
  EXPECT_LT(pixels_near(*blow, call, gold, 30), 20) << "no call while they fight";
  EXPECT_GT(pixels_near(*knock_out, call, gold, 30), 300) << "K.O. over the fight";
  EXPECT_GT(pixels_near(*knock_out, {{320, 60}, {460, 200}}, {87, 53, 32}, 24), 300)
      << "the bear's fur, on the right";
}

}  // namespace
}  // namespace wf::host
