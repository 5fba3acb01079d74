// A fight as the window host draws it (offscreen): the stage's art behind
// the fight and the two animals standing on its ground, not plain fields;
// a blow's spark and the knock-out's call; the same pictures on an OpenGL ES
// context.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game_process.h"
#include "gles_profile.h"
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

// Every level open, for the run on each context.
void write_unlocked_prefs(const test::ScratchData& data) {
  for (const std::string& name : {std::string("prefs.json"), test::gles_twin("prefs.json")}) {
    data.write(name, R"({"version": 1, "entries": {"uLevels": {"int": 10}}})");
  }
}

// One level on each stage: the wolf (the first-run pick) against that
// level's opponent. The wolf has just started to walk in; the opponent
// stands at its start mark, 235 units right of the middle, feet on the
// ground line 140 units up.
struct StageShot {
  const char* stage;
  int card;
  glm::ivec3 floor;
  const char* opponent;
  glm::ivec3 fur;
  glm::ivec3 feature;  // a part of the opponent in another colour than its fur
  int feature_pixels;
};

const StageShot kStageShots[] = {
    {"forest", 1, {90, 160, 60}, "boar", {122, 82, 59}, {210, 145, 135}, 100},     // snout
    {"canyon", 2, {208, 149, 91}, "lynx", {219, 168, 107}, {247, 240, 219}, 400},  // chest
    {"glacier", 4, {194, 227, 246}, "bear", {97, 59, 36}, {158, 115, 82}, 1000},   // belly
};

void PrintTo(const StageShot& shot, std::ostream* out) {
  *out << shot.stage;
}

class FightOnEachStage : public testing::TestWithParam<StageShot> {};

TEST_P(FightOnEachStage, DrawsTheStagesArtBehindBothAnimalsOnEitherContext) {
  const StageShot& shot = GetParam();
  const test::ScratchData data;
  data.write("road.txt", fmt::format("3.0 press /MainMenu/Campaign\n"
                                     "5.0 press /StageSelection/Levels/Card{}\n"
                                     "5.5 press /StageSelection/Levels/Next\n"
                                     "8.0 press /CharacterSelection/FirstRun/Go\n"
                                     "10.6 key down D\n",
                                     shot.card));
  write_unlocked_prefs(data);
  const std::string file = (data.root() / "fight.png").string();
  const std::vector<std::string> args{"--dt",
                                      "0.0166667",
                                      "--seconds",
                                      "11.2",
                                      "--ads-fill",
                                      "0",
                                      "--prefs",
                                      (data.root() / "prefs.json").string(),
                                      "--input",
                                      (data.root() / "road.txt").string(),
                                      "--screenshot-at",
                                      "11.0:" + file};
  ASSERT_EQ(run_game(args), 0);
  const std::optional<Png> png = read_png(file);
  ASSERT_TRUE(png);

  const Region sky{{0, 200}, {1280, 560}};
  const auto [sky_colours, sky_commonest] = variety(*png, sky);
  EXPECT_GT(sky_colours, 3000u) << "the " << shot.stage << "'s art, not a plain sky";
  EXPECT_LT(sky_commonest, 0.1f);
  const Region ground{{0, 0}, {1280, 130}};
  EXPECT_GT(variety(*png, ground).first, 200u) << "the " << shot.stage << "'s floor, not a band";
  EXPECT_GT(pixels_near(*png, ground, shot.floor, 40), 100000)
      << "the " << shot.stage << "'s floor";

  const glm::ivec3 wolf_grey{143, 148, 163};
  const Region left{{340, 140}, {540, 480}};
  const Region right{{740, 140}, {940, 480}};
  EXPECT_GT(pixels_near(*png, left, wolf_grey, 16), 4000) << "the wolf on the left";
  EXPECT_GT(pixels_near(*png, right, shot.fur, 16), 3000) << "the " << shot.opponent;
  EXPECT_LT(pixels_near(*png, left, shot.fur, 16), 400) << "and no " << shot.opponent << " there";
  EXPECT_LT(pixels_near(*png, right, wolf_grey, 16), 200) << "and no wolf there";
  // Their own features, not blocks in their colours.
  EXPECT_GT(pixels_near(*png, left, {224, 227, 232}, 20), 800) << "the wolf's pale chest";
  EXPECT_GT(pixels_near(*png, right, shot.feature, 20), shot.feature_pixels)
      << "the " << shot.opponent << "'s own markings";

  test::expect_same_pictures_on_gles(args);
}

INSTANTIATE_TEST_SUITE_P(Stages, FightOnEachStage, testing::ValuesIn(kStageShots),
                         [](const testing::TestParamInfo<StageShot>& info) {
                           return std::string(info.param.stage);
                         });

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
  write_unlocked_prefs(data);
  const auto shot = [&](const char* name) { return (data.root() / name).string(); };
  const std::vector<std::string> args{"--scene",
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
                                      "15.50:" + shot("knock_out.png")};
  ASSERT_EQ(run_game(args), 0);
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

  test::expect_same_pictures_on_gles(args);
}

}  // namespace
}  // namespace wf::host
