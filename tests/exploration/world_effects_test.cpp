// The mini-map, flickering lights, the workshop and detail levels.
#include <gmock/gmock.h>

#include "exploration/audio.h"
#include "exploration/light_flickering.h"
#include "exploration/lod_control.h"
#include "exploration/player_map.h"
#include "wf/animation/clip_player.h"
#include "wf/render/camera.h"
#include "wf/render/light.h"
#include "wf/render/point_light.h"
#include "world_fixture.h"

namespace game::test {
namespace {

class MapTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The quest target starts inactive, so the first frames already cover the hidden marker. Both
    // marker images are children of the map and are given to it by path.
    world(R"(,
      {"name": "Player", "tag": "Player", "position": [12, 3, -40]},
      {"name": "Quest", "position": [-5, 9, 7], "active": false},
      {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Map", "components": [
           {"type": "UiRect", "fields": {"sizeDelta": [200, 200]}},
           {"type": "PlayerMap", "fields": {"PlayerSprite": "/Hud/Map/Me", "QuestTargetSprite": "/Hud/Map/Goal",
                                            "questTarget": "/Quest"}}],
         "children": [{"name": "Me", "components": [{"type": "UiRect"}, {"type": "Image"}]},
                      {"name": "Goal", "components": [{"type": "UiRect"}, {"type": "Image"}]}]}]})");
  }
  // Reads the rectangle's position anew at each call, so it gives the value of the latest frame.
  wf::vec2 marker(std::string_view path) { return part<wf::ui::UiRect>(path).anchoredPosition; }
};

TEST_F(MapTest, ThePlayersMarkerStandsAtItsWorldXAndZ) {
  run(2);
  EXPECT_EQ(marker("/Hud/Map/Me"), wf::vec2(12, -40)) << "the height does not matter";
  at("/Player").transform().set_position({-3, 50, 8});
  frame();
  // World units go onto the map one to one: x becomes the marker's x, and z becomes its y.
  EXPECT_EQ(marker("/Hud/Map/Me"), wf::vec2(-3, 8));
  // Despite its name, PlayerY holds the world z, here 8, and not the height of 50.
  EXPECT_FLOAT_EQ(part<PlayerMap>("/Hud/Map").PlayerY, 8);
}

TEST_F(MapTest, TheQuestMarkerShowsOnlyWhileTheTargetIsActive) {
  run(2);
  EXPECT_FALSE(at("/Hud/Map/Goal").active_self()) << "an inactive target hides its marker";
  at("/Quest").set_active(true);
  frame();
  EXPECT_TRUE(at("/Hud/Map/Goal").active_self());
  EXPECT_EQ(marker("/Hud/Map/Goal"), wf::vec2(-5, 7));
  // Only the reference is cleared; the Quest object is still there and active, so the marker must
  // vanish for lack of a target.
  part<PlayerMap>("/Hud/Map").questTarget.reset();
  frame();
  EXPECT_FALSE(at("/Hud/Map/Goal").active_self()) << "no target, no marker";
}

// `enabled` applies to the light and not to the flicker component, and `changes` says whether the
// intensity may move from its starting value.
struct FlickerCase {
  const char* name;
  const char* light;  // the light component under the flicker
  float smooth;
  bool enabled;
  bool changes;
  friend void PrintTo(const FlickerCase& c, std::ostream* os) { *os << c.name; }
};

class Flicker : public WorldFixture, public ::testing::WithParamInterface<FlickerCase> {};

TEST_P(Flicker, ChasesARandomGoalBetweenZeroAndSeven) {
  const FlickerCase& c = GetParam();
  // The intensity starts at 2, inside the range from zero to seven, so the range check also holds
  // for the cases that never change.
  world(fmt::format(R"(,
    {{"name": "Lamp", "components": [{{"type": "{}", "enabled": {}, "fields": {{"intensity": 2}}}},
                                     {{"type": "LightFlickering", "fields": {{"smooth": {}}}}}]}})",
                    c.light, c.enabled, c.smooth));
  // Both branches name a field of a live component, so the reference follows the intensity from
  // frame to frame; a copy would stay at its first value.
  const float& intensity = std::string_view(c.light) == "Light"
                               ? part<wf::render::Light>("/Lamp").intensity
                               : part<wf::render::PointLight>("/Lamp").intensity;
  std::set<float> seen;
  for (int i = 0; i < 30; ++i) {
    frame();
    seen.insert(intensity);
    EXPECT_GE(intensity, 0);
    EXPECT_LE(intensity, 7);
  }
  if (c.changes) {
    // Thirty frames must give at least 26 different values, which leaves room for a few repeats.
    EXPECT_GT(seen.size(), 25u) << "a new value every frame";
  } else {
    // The set holds each value once, so a single 2 means that no frame changed the light.
    EXPECT_THAT(seen, ::testing::ElementsAre(2.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Flicker,
    ::testing::Values(FlickerCase{"smooth_zero_never_changes", "Light", 0, true, false},
                      FlickerCase{"large_smooth_jumps", "Light", 1000, true, true},
                      FlickerCase{"disabled_light_keeps_its_value", "Light", 5, false, false},
                      FlickerCase{"point_lamp_flickers", "PointLight", 1000, true, true},
                      FlickerCase{"disabled_point_lamp_keeps_its_value", "PointLight", 5, false,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The factor is smooth times the frame time, held to at most 1. 1000 x 0.016 = 16 becomes 1 and
// lands on the goal 6; 5 x 0.1 = 0.5 goes half way, 2 + 0.5 x 4 = 4; and 0 stays at 2.
TEST(FlickerStep, TheFactorIsClampedToOne) {
  EXPECT_FLOAT_EQ(flicker(2, 6, 1000, 0.016f), 6);
  EXPECT_FLOAT_EQ(flicker(2, 6, 5, 0.1f), 4);
  EXPECT_FLOAT_EQ(flicker(2, 6, 0, 0.1f), 2);
}

class WorkshopTest : public WorldFixture {
 protected:
  // The sparks are given a rate of 10 in the scene, so a rate of 0 after two frames shows that the
  // workshop turned them off. With one hammer clip in the list, the choice of sound is certain.
  void SetUp() override {
    WorldFixture::SetUp();
    copy_data("assets/animation/clips/grinding_stone.json");
    world(R"(,
      {"name": "Stone", "components": [{"type": "ClipPlayer",
                                        "fields": {"clips": "assets/animation/clips/grinding_stone.json"}}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"emissionRate": 10}}]},
      {"name": "Worker", "components": [
         {"type": "AudioSource"},
         {"type": "audio", "fields": {"GrindingStone": "/Stone", "spakles": "/Sparks",
                                      "clips": ["sounds/hammer1"], "grindingSound": "sounds/grinding"}}]})");
    run(2);
  }
  audio& workshop() { return part<audio>("/Worker"); }
  float sparks() { return part<wf::render::ParticleSystem>("/Sparks").emissionRate; }
  wf::audio::AudioSource& source() { return part<wf::audio::AudioSource>("/Worker"); }
  wf::animation::ClipPlayer& stone() { return part<wf::animation::ClipPlayer>("/Stone"); }
};

TEST_F(WorkshopTest, StartsQuietWithTheStoneStill) {
  EXPECT_FLOAT_EQ(sparks(), 0);
  EXPECT_TRUE(stone().is_playing("NoGrinding"));
}

TEST_F(WorkshopTest, AHammerBlowSoundsAndBurstsSparksForAFifthOfASecond) {
  // The sound and the sparks are checked with no frame in between, so the call itself must start
  // them.
  workshop().Hummer();
  EXPECT_EQ(source().clip.name, "sounds/hammer1");
  EXPECT_TRUE(source().is_playing());
  EXPECT_FALSE(source().loop);
  EXPECT_FLOAT_EQ(sparks(), 40);
  // A quarter of a second is just past the burst's fifth of a second.
  run_seconds(0.25f);
  EXPECT_FLOAT_EQ(sparks(), 0);
}

TEST_F(WorkshopTest, AHammerBlowDuringGrindingOnlySparksAndTheGrindingEndResetsAll) {
  workshop().Grinding();
  EXPECT_EQ(source().clip.name, "sounds/grinding");
  EXPECT_TRUE(source().loop);
  EXPECT_TRUE(stone().is_playing("grindingIdle"));
  // Counted from the start of grinding, the blow falls at 0.3 seconds, the sparks and the loop are
  // checked at 1.5, and the end at 3.5. The blow must neither stop the grinding nor replace its
  // clip.
  run_seconds(0.3f);
  workshop().Hummer();
  EXPECT_EQ(source().clip.name, "sounds/grinding") << "the loop plays on";
  EXPECT_FLOAT_EQ(sparks(), 40);
  run_seconds(1.2f);
  EXPECT_FLOAT_EQ(sparks(), 0);
  EXPECT_TRUE(source().is_playing());
  run_seconds(2.0f);
  EXPECT_FALSE(source().is_playing());
  EXPECT_TRUE(stone().is_playing("NoGrinding"));
}

TEST(LodBand, LimitsTenAndThirty) {
  const std::vector<float> limits{10, 30};
  // A limit belongs to the band above it: 9.99 is in band 0 and 10 in band 1. Past the last limit
  // the band stays at 2, so two limits need three models.
  const std::pair<float, int> cases[] = {{0, 0},     {5, 0},  {9.99f, 0}, {10, 1},
                                         {29.9f, 1}, {30, 2}, {500, 2}};
  for (const auto& [distance, band] : cases) {
    EXPECT_EQ(lod_band(limits, distance), band) << "distance " << distance;
  }
  EXPECT_EQ(lod_band({}, 3), 0) << "no limits: the one model";
}

// Counts how often its object is switched on.
class Switches : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Switches)
  int on = 0;
  // Runs when the object becomes active, so a model that is switched off and on again within its
  // band would be counted twice.
  void on_enable() override { ++on; }
};
inline void Switches::describe(wf::TypeBuilder<Switches>&) {}
WF_REGISTER_COMPONENT(Switches);

TEST_F(WorldFixture, LodShowsExactlyOneModelAndSwapsOnlyWhenTheBandChanges) {
  // All three models start inactive, so each count comes from the LOD component alone. The camera
  // starts 5 units from the tree, inside the first band.
  world(R"(,
    {"name": "Camera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
    {"name": "Tree", "components": [{"type": "LODcontrol", "fields": {
        "distRanges": [10, 30], "playerCam": "/Camera",
        "lodModels": ["/Tree/Near", "/Tree/Middle", "/Tree/Far"]}}],
     "children": [{"name": "Near", "active": false, "components": [{"type": "Switches"}]},
                  {"name": "Middle", "active": false, "components": [{"type": "Switches"}]},
                  {"name": "Far", "active": false, "components": [{"type": "Switches"}]}]})");
  // Joins the names of all active models, so two at once would read "NearMiddle" and none would
  // read as empty. Comparing with one name therefore proves that exactly one is shown.
  const auto shown = [&] {
    std::string out;
    for (const char* m : {"Near", "Middle", "Far"}) {
      if (at(std::string("/Tree/") + m).active_self()) out += m;
    }
    return out;
  };
  // The tree is at the origin, so the camera's distance is z without its sign. The frame lets the
  // component measure it.
  const auto camera_at = [&](float z) {
    at("/Camera").transform().set_position({0, 0, z});
    frame();
  };
  frame();
  EXPECT_EQ(shown(), "Near");
  EXPECT_EQ(part<LODcontrol>("/Tree").level(), 0);
  // Exactly on the first limit, which already counts as the second band.
  camera_at(-10);
  EXPECT_EQ(shown(), "Middle");
  camera_at(-20);
  camera_at(-29);
  // The distances 10, 20 and 29 all fall in one band, so three frames there switch the model on
  // once.
  EXPECT_EQ(part<Switches>("/Tree/Middle").on, 1) << "staying inside a band swaps nothing";
  camera_at(-30);
  EXPECT_EQ(shown(), "Far");
  // There is no limit beyond 30, so the farthest model stays on at 80.
  camera_at(-80);
  EXPECT_EQ(part<Switches>("/Tree/Far").on, 1);
}

}  // namespace
}  // namespace game::test
