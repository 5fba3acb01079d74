// Navigation agents, projection and the mesh cache inside the engine.
#include <gmock/gmock.h>

#include <filesystem>
#include <glm/geometric.hpp>

#include "nav_engine.h"
#include "wf/core/scene_load.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;

// Sets its agent's destination the moment it is enabled: before the scene's
// mesh exists when the scene is loading.
class EagerWalker : public Component {
 public:
  WF_COMPONENT_TYPE(EagerWalker)
  vec3 target{0, 0, 0};
  void on_enable() override { get_component<navigation::NavAgent>()->set_destination(target); }
};
void EagerWalker::describe(TypeBuilder<EagerWalker>& t) {
  t.field("target", &EagerWalker::target);
}
WF_REGISTER_COMPONENT(EagerWalker);

constexpr std::string_view kDog = R"(,
  {"name": "dog", "position": [-5, 0, 0], "components": [{"type": "NavAgent", "fields": {"angularSpeed": 360}}]})";

TEST_F(NavScene, AgentWalksItsObjectAroundTheWallAndStandsAtTheEnd) {
  load("scenes/yard.json", nav_scene(kDog));
  navigation::NavAgent& dog = agent("/dog");
  ASSERT_TRUE(dog.on_mesh());
  ASSERT_TRUE(dog.set_destination({5, 0, 0}));
  bool touched_wall = false;
  float worst_heading = 1.0f;
  Transform& t = at("/dog").transform();
  for (float time = 0.0f; time < 15.0f && !dog.arrived(); time += kFrame) {
    frames(1, kFrame);
    touched_wall = touched_wall || near_wall(t.position(), 0.3f);
    const vec3 v = dog.velocity();
    // Once under way it faces where it walks.
    if (time > 1.0f && glm::length(v) > 1.0f) {
      worst_heading = std::min(worst_heading, glm::dot(t.forward(), glm::normalize(v)));
    }
  }
  ASSERT_TRUE(dog.arrived());
  EXPECT_FALSE(touched_wall);
  EXPECT_GT(worst_heading, 0.9f);
  EXPECT_LT(flat_distance(t.position(), {5, 0, 0}), 0.1f);
  EXPECT_EQ(dog.velocity(), vec3(0));
  const vec3 rest = t.position();
  frames(30, kFrame);
  EXPECT_EQ(t.position(), rest);
}

TEST_F(NavScene, StoppedAgentStandsStillAndResumesItsWay) {
  load("scenes/yard.json", nav_scene(kDog));
  navigation::NavAgent& dog = agent("/dog");
  dog.set_destination({-5, 0, 8});
  frames(60, kFrame);
  EXPECT_GT(glm::length(dog.velocity()), 1.0f);
  dog.stop();
  EXPECT_TRUE(dog.stopped());
  EXPECT_EQ(dog.velocity(), vec3(0));
  const vec3 held = at("/dog").transform().position();
  frames(60, kFrame);
  EXPECT_EQ(at("/dog").transform().position(), held);
  EXPECT_FALSE(dog.arrived());
  dog.resume();
  ASSERT_TRUE(run_until_arrived(dog, 10.0f));
  EXPECT_LT(flat_distance(at("/dog").transform().position(), {-5, 0, 8}), 0.1f);
}

TEST_F(NavScene, DestinationsAskedBeforeTheMeshExistsApplyOnceItDoes) {
  load("scenes/yard.json", nav_scene(R"(,
    {"name": "dog", "position": [-5, 0, 0],
     "components": [{"type": "NavAgent"}, {"type": "EagerWalker", "fields": {"target": [5, 0, 0]}}]})"));
  ASSERT_TRUE(run_until_arrived(agent("/dog"), 15.0f));
  EXPECT_LT(flat_distance(at("/dog").transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(NavScene, MovingTheObjectFromCodeCarriesTheAgentAlong) {
  load("scenes/yard.json", nav_scene(kDog));
  navigation::NavAgent& dog = agent("/dog");
  dog.set_destination({-5, 0, 8});
  frames(20, kFrame);
  at("/dog").transform().set_position({5, 0, -8});  // a door passage, say
  frames(1, kFrame);
  EXPECT_LT(flat_distance(at("/dog").transform().position(), {5, 0, -8}), 0.2f);
  ASSERT_TRUE(run_until_arrived(dog, 15.0f));
  EXPECT_LT(flat_distance(at("/dog").transform().position(), {-5, 0, 8}), 0.1f);
}

TEST_F(NavScene, DestinationOffTheMeshLeadsToTheNearestReachablePoint) {
  load("scenes/yard.json", nav_scene(kDog));
  navigation::NavAgent& dog = agent("/dog");
  ASSERT_TRUE(dog.set_destination({0, 1, 0}));  // inside the wall
  ASSERT_TRUE(run_until_arrived(dog, 10.0f));
  const vec3 end = at("/dog").transform().position();
  EXPECT_FALSE(near_wall(end, 0.4f));
  EXPECT_TRUE(near_wall(end, 1.0f));  // right beside it
  EXPECT_LT(end.x, 0.0f);             // on the near side: the far one is no nearer

  EXPECT_FALSE(dog.set_destination({100, 0, 0}));  // no mesh anywhere near
  EXPECT_TRUE(dog.arrived());
}

struct ProjectionCase {
  const char* name;
  vec3 point;
  float distance;
  std::uint32_t mask;
  bool found;
  friend void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }
};

class NavProjectionInScene : public NavScene,
                             public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(NavProjectionInScene, FindsTheNearestMeshPointOrReportsNone) {
  const ProjectionCase& c = GetParam();
  load("scenes/yard.json", nav_scene());
  const std::optional<vec3> p = navigation::project(c.point, c.distance, c.mask);
  ASSERT_EQ(p.has_value(), c.found);
  if (!p) return;
  EXPECT_LE(glm::distance(*p, c.point), c.distance);
  EXPECT_NEAR(p->y, 0.0f, 0.15f);
  EXPECT_FALSE(near_wall(*p, 0.4f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavProjectionInScene,
    ::testing::Values(
        ProjectionCase{"above_the_floor", {5, 3, 5}, 10, 1, true},
        ProjectionCase{"beside_the_floor", {11, 0, 0}, 3, navigation::nav_all_areas, true},
        ProjectionCase{"beyond_reach", {15, 0, 0}, 3, navigation::nav_all_areas, false},
        ProjectionCase{"inside_the_wall", {0, 1, 0}, 0.9f, navigation::nav_all_areas, false},
        ProjectionCase{
            "beside_the_wall_inside_reach", {0, 1, 0}, 2.5f, navigation::nav_all_areas, true},
        ProjectionCase{"other_area", {5, 0, 5}, 3, 1u << 4, false},
        ProjectionCase{"no_distance", {5, 0, 5}, 0, navigation::nav_all_areas, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavScene, SecondStartLoadsTheCachedMesh) {
  load("scenes/yard.json", nav_scene());
  ASSERT_NE(navigation().mesh(), nullptr);
  EXPECT_FALSE(navigation().mesh()->loaded_from_cache());
  const std::filesystem::path file = navigation().mesh()->cache_file();
  EXPECT_EQ(file.parent_path(), data.root() / "navcache");
  EXPECT_TRUE(std::filesystem::exists(file));

  // A load that adds no geometry keeps the mesh as it is.
  const navigation::NavMesh* mesh = navigation().mesh();
  load("scenes/empty.json", R"({"objects": [{"name": "Nothing"}]})");
  EXPECT_EQ(navigation().mesh(), mesh);

  engine.reset();
  start();
  load("scenes/yard.json", nav_scene());
  ASSERT_NE(navigation().mesh(), nullptr);
  EXPECT_TRUE(navigation().mesh()->loaded_from_cache());
  EXPECT_EQ(navigation().mesh()->cache_file(), file);

  // Other settings make another mesh.
  engine.reset();
  start();
  load("scenes/yard.json", nav_scene("", R"(, "agentHeight": 1.5)"));
  EXPECT_FALSE(navigation().mesh()->loaded_from_cache());
  EXPECT_NE(navigation().mesh()->cache_file(), file);
}

struct BadSettings {
  const char* name;
  const char* settings;
  const char* problem;
  friend void PrintTo(const BadSettings& c, std::ostream* os) { *os << c.name; }
};

class NavSettingsCheck : public NavScene, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(NavSettingsCheck, UnusableSettingsStopTheGameNamingTheField) {
  data.write("scenes/bad.json", nav_scene("", GetParam().settings));
  EXPECT_NE(engine->load_scene_file_now("scenes/bad.json"), nullptr);
  ASSERT_TRUE(engine->failed());
  EXPECT_THAT(engine->failure(), HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavSettingsCheck,
    ::testing::Values(BadSettings{"text", R"(, "agentHeight": "tall")",
                                  "settings.navigation.agentHeight: expected a number"},
                      BadSettings{"unknown", R"(, "agentWidth": 1)",
                                  "settings.navigation.agentWidth: unknown key"},
                      BadSettings{"steep", R"(, "maxSlope": 95)",
                                  "settings.navigation: navigation slope limit"}),
    [](const auto& info) { return std::string(info.param.name); });

// Widens the wall as the scene starts, so that the geometry differs from the
// one the scene's mesh was prepared for while it loaded.
class WallWidener : public Component {
 public:
  WF_COMPONENT_TYPE(WallWidener)
  void on_enable() override {
    engine().find("/Wall")->get_component<physics::BoxCollider>()->size.x = 6;
  }
};
void WallWidener::describe(TypeBuilder<WallWidener>& /*t*/) {}
WF_REGISTER_COMPONENT(WallWidener);

// Loads the yard in the background from an empty scene, as the splash does;
// returns the progress seen after each frame before the yard was active, and
// whether the mesh's cache file existed by then.
struct BackgroundYard {
  std::vector<float> progress;
  std::vector<bool> cache_written;
};

class NavBackgroundLoad : public NavScene {
 protected:
  BackgroundYard load_yard(std::string_view objects = "") {
    data.write("scenes/start.json", R"({"objects": [{"name": "Start"}]})");
    data.write("scenes/yard.json", nav_scene(objects));
    data.write_build_list({"scenes/start.json", "scenes/yard.json"});
    EXPECT_TRUE(engine->load_build_list() && engine->load_scene_now(0)) << engine->failure();
    const auto load = engine->load_scene_async(1);
    BackgroundYard seen;
    for (int i = 0; i < 30 && !load->done(); ++i) {
      frames(1);
      if (load->done()) break;
      EXPECT_EQ(navigation().mesh(), nullptr);
      seen.progress.push_back(load->progress());
      seen.cache_written.push_back(std::filesystem::exists(data.root() / "navcache"));
    }
    EXPECT_TRUE(load->done()) << engine->failure();
    return seen;
  }
};

TEST_F(NavBackgroundLoad, TheMeshIsBuiltOnTheWorkerWithItsShareOfTheProgress) {
  const BackgroundYard seen = load_yard();
  // Eight frames of reading, parsing (the scene is built inactive) at the
  // read share, then the mesh's share up to the full 0.9.
  ASSERT_EQ(seen.progress.size(), 10U);
  EXPECT_FLOAT_EQ(seen.progress[8], SceneLoad::kReadShare);
  EXPECT_FLOAT_EQ(seen.progress[9], SceneLoad::kReady);
  EXPECT_FALSE(seen.cache_written[8]);
  EXPECT_TRUE(seen.cache_written[9]);  // built (and kept) before activation

  // The activation took that mesh: one built there would have found the file.
  const navigation::NavMesh* mesh = navigation().mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FALSE(mesh->loaded_from_cache());
  EXPECT_TRUE(navigation().project({5, 0, 5}, 1).has_value());
  frames(2);
  EXPECT_EQ(navigation().mesh(), mesh);
}

TEST_F(NavBackgroundLoad, GeometryChangedByTheScenesStartIsBuiltAgain) {
  load_yard(R"(, {"name": "Widener", "components": [{"type": "WallWidener"}]})");
  ASSERT_NE(navigation().mesh(), nullptr);
  // Not the prepared mesh (its file was written first), but one of the
  // widened wall: no mesh beside the old wall.
  EXPECT_FALSE(navigation().mesh()->loaded_from_cache());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.root() / "navcache"),
                          std::filesystem::directory_iterator{}),
            2);
  EXPECT_FALSE(navigation().project({2, 0, 0}, 0.5f).has_value());
}

TEST_F(NavScene, CrowdGrowsAsAgentsArrive) {
  load("scenes/yard.json", nav_scene());
  std::vector<navigation::NavAgent*> agents;
  for (int i = 0; i < 300; ++i) {
    Object& o = engine->create_object("agent");
    o.transform().set_position(
        {-9.0f + 0.6f * static_cast<float>(i % 30), 0, 6.0f + 0.3f * static_cast<float>(i / 30)});
    agents.push_back(&o.add_component<navigation::NavAgent>());
    if (i == 0) agents.front()->set_destination({5, 0, -8});
  }
  frames(10, kFrame);
  for (const navigation::NavAgent* a : agents) EXPECT_TRUE(a->on_mesh());
  // The packed crowd pushes the first agent against the floor's edge, where
  // it gets going within half a second: it kept its request through the
  // regrowth.
  frames(20, kFrame);
  EXPECT_GT(glm::length(agents.front()->velocity()), 0.5f);
}

}  // namespace
}  // namespace wf::test
