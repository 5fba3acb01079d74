// The exploration world played through the inputs a player uses: each run
// replays a script of keys and axes from the start of scene 2 and reads the
// outcome back from the closing dump, the saved preferences and the
// screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"
#include "scratch_data.h"

namespace wf::host {
namespace {

using nlohmann::json;

constexpr int kWorldScene = 2;

json read_json(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WorldPlay : public ::testing::Test {
 protected:
  // Runs the world for `seconds` with `script`, taking screenshots at the
  // given "time:name" pairs (names inside the scratch folder).
  void play(const std::string& script, double seconds, const std::vector<std::string>& shots = {}) {
    data.write("script.txt", script);
    std::vector<std::string> args{"--headless",
                                  "--data",
                                  data_root.string(),
                                  "--scene",
                                  std::to_string(kWorldScene),
                                  "--seconds",
                                  std::to_string(seconds),
                                  "--prefs",
                                  (data.root() / "prefs.json").string(),
                                  "--input",
                                  (data.root() / "script.txt").string(),
                                  "--dump",
                                  (data.root() / "dump.json").string(),
                                  "--log",
                                  (data.root() / "log.txt").string()};
    for (const std::string& shot : shots) {
      const auto colon = shot.find(':');
      args.push_back("--screenshot-at");
      args.push_back(shot.substr(0, colon + 1) + (data.root() / shot.substr(colon + 1)).string());
    }
    ASSERT_EQ(test::run_game(args), 0) << slurp(data.root() / "log.txt");
    dump = read_json(data.root() / "dump.json");
    ASSERT_TRUE(dump.is_object());
  }

  // The dumped object whose path ends with `suffix` (the rider's path runs
  // through the horse while seated).
  const json& object(const std::string& suffix) const {
    for (const json& scene : dump["scenes"]) {
      for (const json& o : scene["objects"]) {
        const std::string path = o["path"];
        if (path == suffix || path.ends_with("/" + suffix.substr(1))) return o;
      }
    }
    throw std::runtime_error("no object " + suffix);
  }
  const json& component(const std::string& path, const std::string& type) const {
    for (const json& c : object(path)["components"]) {
      if (c["type"] == type) return c;
    }
    throw std::runtime_error(path + " has no " + type);
  }
  json field(const std::string& path, const std::string& type, const std::string& name) const {
    return component(path, type)["fields"][name];
  }
  glm::vec3 position(const std::string& path) const {
    const json& p = object(path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  json player(const std::string& name) const { return field("/Player", "LocomotionPlayer", name); }
  test::Png shot(const std::string& name) const {
    return test::read_png(data.root() / name).value_or(test::Png{});
  }

  // Plays a copy of the game's data whose world starts the player at the
  // valley's grid point (x, z), turned to `yaw` with the camera behind it,
  // 6 units back, so that what it faces fills the picture.
  void stage(float x, float z, float yaw) {
    namespace fs = std::filesystem;
    fs::create_directories(data.root() / "game");
    for (const char* folder : {"assets", "fonts", "scenes"}) {
      fs::copy(fs::path(WF_SOURCE_DIR) / folder, data.root() / "game" / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    json world = read_json(fs::path(WF_SOURCE_DIR) / "scenes/world.json");
    for (json& o : world["objects"]) {
      if (o["name"] == "Ground") {
        const json& grid = o["components"][0]["fields"];
        const json& origin = o["position"];
        const float cell = grid["cellSize"];
        const int column = static_cast<int>((x - origin[0].get<float>()) / cell);
        const int row = static_cast<int>((z - origin[2].get<float>()) / cell);
        ground_ = grid["heights"][row * grid["columns"].get<int>() + column];
      }
    }
    for (json& o : world["objects"]) {
      if (o["name"] == "Player") {
        o["position"] = {x, ground_, z};
        o["rotation"] = {0, yaw, 0};
      } else if (o["name"] == "MainCamera") {
        o["position"] = {x, ground_ + 3, z};
        o["rotation"] = {15, yaw, 0};
        for (json& c : o["components"]) {
          if (c["type"] == "MouseOrbitImproved") c["fields"]["distanceMax"] = 6;
        }
      }
    }
    data.write("game/scenes/world.json", world.dump());
    // Apart from the outputs, which may not lie inside the data folder.
    data_root = data.root() / "game";
  }

  test::ScratchData data;
  std::filesystem::path data_root = WF_SOURCE_DIR;
  float ground_ = 0;  // under the staged start
  json dump;
};

// --- What the player sees ---------------------------------------------------

double mean_brightness(const test::Png& png) {
  double sum = 0;
  for (const std::uint8_t c : png.rgb) sum += c;
  return png.rgb.empty() ? 0 : sum / static_cast<double>(png.rgb.size());
}

// The mean colour of a rectangle of the picture (canvas units at 1280 x 720).
glm::vec3 mean_colour(const test::Png& png, glm::ivec2 from, glm::ivec2 to) {
  glm::vec3 sum(0);
  int n = 0;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x, ++n) sum += glm::vec3(png.at({x, y}));
  }
  return n == 0 ? sum : sum / static_cast<float>(n);
}

bool has_colour_near(const test::Png& png, glm::ivec2 from, glm::ivec2 to, glm::ivec3 colour,
                     int tolerance) {
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const glm::ivec3 seen = png.at({x, y});
      if (glm::all(glm::lessThanEqual(glm::abs(seen - colour), glm::ivec3(tolerance)))) return true;
    }
  }
  return false;
}

// --- Arriving ----------------------------------------------------------------

TEST_F(WorldPlay, TheMainMenusExploreLoadsTheWorldWithoutTheMenusFreeCoinsOverItsScreen) {
  data.write("script.txt", "3.0 press /MainMenu/Explore\n");
  ASSERT_EQ(test::run_game({"--headless", "--seconds", "7", "--prefs",
                            (data.root() / "prefs.json").string(), "--input",
                            (data.root() / "script.txt").string(), "--dump",
                            (data.root() / "dump.json").string()}),
            0);
  dump = read_json(data.root() / "dump.json");
  ASSERT_TRUE(dump.is_object());
  EXPECT_TRUE(object("/Hud/Health")["active"]) << "in the world";
  EXPECT_FALSE(component("/Ads/Overlay", "Canvas")["enabled"])
      << "the free-coins button would sit over the health bar";
}

// --- Walking, vaulting, swimming ------------------------------------------

constexpr const char* kWalkToTheWall = R"(
0.5 axis Vertical 1
)";

// The cows wander and graze: over half a minute each walks somewhere, and
// one standing still grazes rather than walking on the spot (an agent
// creeping the last hundredths of a unit to its point stands).
TEST_F(WorldPlay, TheCowsWanderAndAStandingCowGrazes) {
  const std::vector<std::string> cows = {"/Cow1", "/Cow2", "/Cow3"};
  std::vector<glm::vec3> early;
  play("", 30);
  for (const std::string& cow : cows) early.push_back(position(cow));
  play("", 60);
  std::vector<glm::vec3> late;
  for (const std::string& cow : cows) late.push_back(position(cow));
  play("", 61);
  for (std::size_t i = 0; i < cows.size(); ++i) {
    SCOPED_TRACE(cows[i]);
    EXPECT_GT(glm::distance(early[i], late[i]), 0.5f) << "it has walked on from 30 s to 60 s";
    if (glm::distance(late[i], position(cows[i])) < 0.05f) {
      EXPECT_EQ(field(cows[i], "FSM", "speed"), 0) << "standing, it grazes";
    }
  }
}

// The world opens on the player seen from behind (it faces +z at its start),
// and with nothing in the way the camera rests 6 units back, not 15.
TEST_F(WorldPlay, TheWorldOpensBehindThePlayerAndTheCameraRestsSixUnitsBack) {
  for (const double seconds : {1.0 / 60, 4.0}) {
    SCOPED_TRACE(seconds);
    play("", seconds);
    const glm::vec3 back = position("/MainCamera") - position("/Player/CamTarget");
    EXPECT_GT(glm::dot(glm::normalize(back), glm::vec3(0, 0, -1)), 0.9f) << "behind the player";
    EXPECT_GT(glm::length(back), 4.9f);
    EXPECT_LT(glm::length(back), 6.1f);
  }
}

TEST_F(WorldPlay, AWallStopsAWalkerAndJumpVaultsIt) {
  play(kWalkToTheWall, 6, {"1.0:foot.png"});
  EXPECT_LT(position("/Player").z, 4.8f) << "blocked in front of the wall at z = 5";
  EXPECT_FALSE(object("/Hud/Touch")["active"]) << "no touch controls without a finger";
  const test::Png foot = shot("foot.png");
  ASSERT_EQ(foot.width, 1280);
  EXPECT_GT(foot.distinct_colours(), 200u) << "a drawn valley, not a blank screen";
  EXPECT_GT(mean_colour(foot, {0, 650}, {1280, 700}).b, 180) << "a light sky above the valley";
  // The mini-map in the bottom-right corner carries the white player dot
  // and the gold quest star.
  EXPECT_TRUE(has_colour_near(foot, {1060, 20}, {1260, 220}, {255, 255, 255}, 20))
      << "player marker";
  EXPECT_TRUE(has_colour_near(foot, {1060, 20}, {1260, 220}, {255, 209, 64}, 40)) << "quest marker";
  // The map's centre (1160, 120) is the world's origin, one unit a metre:
  // the lake, 12 across around (20, 16), is blue there and nowhere west.
  EXPECT_TRUE(has_colour_near(foot, {1175, 131}, {1185, 141}, {56, 122, 199}, 30)) << "the lake";
  EXPECT_FALSE(has_colour_near(foot, {1070, 30}, {1150, 210}, {56, 122, 199}, 30));
  play(std::string(kWalkToTheWall) + "3.62 key down Space\n3.9 key up Space\n", 6);
  EXPECT_GT(position("/Player").z, 6.0f) << "over the wall and walking on";
  EXPECT_NEAR(position("/Player").y, 10, 0.1) << "back on the ground";
}

TEST_F(WorldPlay, AThumbOnTheTouchStickWalksUntilItLifts) {
  // The stick's pad is 220 units wide, 40 in from the bottom-left corner; a
  // full slide of 80 up walks forward at 1.6 units per second.
  play("0.5 touch down 0 150 150\n0.6 touch move 0 150 230\n2.6 touch up 0\n", 4);
  EXPECT_NEAR(position("/Player").z, 3.2f, 0.3f) << "two seconds of walking, then standing";
  EXPECT_NEAR(position("/Player").x, 0, 0.05f);
  EXPECT_EQ(field("/Hud/Touch/Stick/Knob", "UiRect", "anchoredPosition"), json::array({0, 0}))
      << "the knob back at the pad's centre";
  EXPECT_TRUE(object("/Hud/Touch")["active"]) << "the touch controls stay while playing by touch";
}

TEST_F(WorldPlay, TouchButtonsHoldTheirKeysAndADragOnTheRightTurnsTheView) {
  // The Use button (E) beside Throw, at the door of the west house.
  play("0.2 axis Horizontal -1\n6.8 axis Horizontal 0\n7.0 touch down 1 770 60\n7.1 touch up 1\n",
       8);
  EXPECT_NEAR(glm::distance(position("/Player"), glm::vec3(-14.8f, 10, 0)), 0, 0.05) << "inside";

  // A finger sliding across the upper right turns the camera, and the
  // player walks the way it now faces.
  play(R"(
0.3 touch down 2 700 450
0.4 touch move 2 800 450
0.5 touch move 2 900 450
0.6 touch move 2 1000 450
0.7 touch move 2 1100 450
0.8 touch up 2
1.0 axis Vertical 1
)",
       3);
  EXPECT_GT(std::abs(position("/Player").x), 0.5f) << "walked off the straight line";
}

// Strafe right past the wall's end, walk on, strafe into the lake, swim out.
constexpr const char* kIntoTheLake = R"(
0.2 axis Horizontal 1
4.2 axis Horizontal 0
4.2 axis Vertical 1
7.2 axis Vertical 0
7.2 axis Horizontal 1
9.0 axis Horizontal 0
9.0 axis Vertical 1
11.0 axis Vertical 0
)";

TEST_F(WorldPlay, InTheLakeThePlayerSwimsSinksAndRisesToTheSurfaceAtEight) {
  play(kIntoTheLake, 10.8, {"10.7:under.png"});
  EXPECT_TRUE(player("swimming"));
  EXPECT_LT(position("/Player").y, 7.2f) << "sunk below the surface";
  EXPECT_EQ(field("/Settings", "RenderSettings", "fogEndDistance"), 15) << "the underwater fog";
  const test::Png under = shot("under.png");
  EXPECT_GT(under.distinct_colours(), 200u);
  const glm::vec3 murk = mean_colour(under, {0, 650}, {1280, 700});
  EXPECT_LT(murk.r, 80) << "the fog hides the sky behind murky water";
  EXPECT_GT(murk.b, murk.r);

  play(std::string(kIntoTheLake) + "11.0 key down Space\n", 17, {"16.5:surface.png"});
  EXPECT_TRUE(player("swimming"));
  EXPECT_NEAR(position("/Player").y, 8, 0.05) << "held at the surface";
  EXPECT_EQ(field("/Settings", "RenderSettings", "fogEndDistance"), 180);
  EXPECT_GT(mean_colour(shot("surface.png"), {0, 650}, {1280, 700}).b, 180) << "the sky again";
}

// From the lake's north shore, walk in, then swim back out the way it came.
constexpr const char* kInAndOutOfTheLake = R"(
0.2 axis Vertical 1
4.0 axis Vertical -1
)";

TEST_F(WorldPlay, TheLakesWaterFillsItsBasinAndWalkingOutClearsTheFog) {
  stage(20, 38, 180);
  play(kInAndOutOfTheLake, 4);
  EXPECT_TRUE(player("swimming")) << "swimming wherever the ground is under water";
  EXPECT_LT(position("/Player").y, 7.0f);
  EXPECT_GT(position("/Player").z, 29) << "beyond where the water's trigger used to end";
  EXPECT_EQ(field("/Settings", "RenderSettings", "fogEndDistance"), 15) << "the underwater fog";

  play(kInAndOutOfTheLake, 5.6, {"5.55:out.png"});
  EXPECT_FALSE(player("swimming")) << "out on the shore";
  EXPECT_EQ(field("/Settings", "RenderSettings", "fogEndDistance"), 180);
  const json colour = field("/Settings", "RenderSettings", "fogColor");
  EXPECT_NEAR(colour[2].get<float>(), 0.82f, 1e-3) << "the dry fog's colour at once, not a blend";
  EXPECT_GT(mean_colour(shot("out.png"), {0, 650}, {1280, 700}).b, 180) << "clear air";
}

// --- Doors and chests -------------------------------------------------------

constexpr const char* kThroughTheDoor = R"(
0.2 axis Horizontal -1
6.8 axis Horizontal 0
7.0 key down E
7.1 key up E
)";

TEST_F(WorldPlay, ADoorCarriesThePlayerInWithTheHousesLightAndBackOut) {
  play(kThroughTheDoor, 8.5, {"1.0:outside.png", "8.4:inside.png"});
  EXPECT_NEAR(glm::distance(position("/Player"), glm::vec3(-14.8f, 10, 0)), 0, 0.05) << "inside";
  EXPECT_FLOAT_EQ(field("/Settings", "RenderSettings", "ambientIntensity").get<float>(), 0.35f);
  EXPECT_FLOAT_EQ(field("/Settings", "RenderSettings", "reflectionIntensity").get<float>(), 0.2f);
  const test::Png inside = shot("inside.png");
  EXPECT_GT(inside.distinct_colours(), 200u);
  // The house's dim ambient light, and its lamp and hearth giving the room a
  // warm light (unlit, the back wall behind the lamp reads about 106 red and
  // the picture 1.5 times as red as blue), where the valley is blue and green.
  const glm::vec3 in = mean_colour(inside, {0, 0}, {1280, 720});
  const glm::vec3 wall = mean_colour(inside, {450, 420}, {850, 560});
  const glm::vec3 out = mean_colour(shot("outside.png"), {0, 0}, {1280, 720});
  EXPECT_GT(wall.r, 140) << "the lamp lights the back wall";
  EXPECT_GT(in.r, in.b * 1.7f) << "lamp-lit: " << in.r << " red, " << in.b << " blue";
  EXPECT_LT(out.r, out.g) << "outside: " << out.r << " red, " << out.g << " green";

  play(std::string(kThroughTheDoor) +
           "8.6 axis Horizontal 1\n11.2 axis Horizontal 0\n11.4 key down E\n11.5 key up E\n",
       12.5);
  EXPECT_LT(glm::distance(position("/Player"), glm::vec3(-7, 10, 0)), 0.05) << "outside again";
  EXPECT_FLOAT_EQ(field("/Settings", "RenderSettings", "ambientIntensity").get<float>(), 1);
}

TEST_F(WorldPlay, OpeningAChestOnceSavesTheCoinsOfItsLoot) {
  play(R"(
0.2 axis Vertical -1
1.4 axis Vertical 0
1.4 axis Horizontal 1
2.9 axis Horizontal 0
3.2 key down E
3.3 key up E
4.0 key down E
4.1 key up E
)",
       8);
  const json prefs = read_json(data.root() / "prefs.json");
  ASSERT_TRUE(prefs.contains("entries")) << prefs.dump();
  const int coins = prefs["entries"]["coins"]["int"];
  EXPECT_GE(coins, 500 + 10);
  EXPECT_LE(coins, 500 + 90) << "one chest's loot, once: 1 to 9 coins of 10";
}

TEST_F(WorldPlay, TheChestByTheLakeStandsOnItsGroundAndOpens) {
  stage(1.8f, 28.0f, 180);
  play("", 0.8);
  EXPECT_TRUE(object("/Hud/Prompt")["active"]) << "the prompt says what E does here";
  EXPECT_EQ(field("/Hud/Prompt/Caption", "Label", "text"), "E  Open");
  play("1.0 key down E\n1.1 key up E\n", 2.5);
  EXPECT_FALSE(object("/Hud/Prompt")["active"]) << "nothing more to open";
  EXPECT_NEAR(position("/ChestLake").y, ground_, 0.1) << "on its ground";
  const json prefs = read_json(data.root() / "prefs.json");
  ASSERT_TRUE(prefs.contains("entries") && prefs["entries"].contains("coins")) << prefs.dump();
  EXPECT_GE(prefs["entries"]["coins"]["int"].get<int>(), 500 + 10) << "opened: its loot paid";
}

// A stone thrown from the start lands, rolls and comes to rest on the ground.
TEST_F(WorldPlay, AThrownStoneLandsAndRestsOnTheGround) {
  const auto stones = [&] {
    std::vector<glm::vec3> out;
    for (const json& scene : dump["scenes"]) {
      for (const json& o : scene["objects"]) {
        if (o["path"] == "/Stone") out.push_back(position("/Stone"));
      }
    }
    return out;
  };
  constexpr const char* kThrow = "1.0 pointer down 0\n1.05 pointer up 0\n";
  play(kThrow, 3.0);
  const std::vector<glm::vec3> early = stones();
  play(kThrow, 3.6);
  const std::vector<glm::vec3> late = stones();
  ASSERT_EQ(early.size(), 1u) << "one stone, still in the world";
  ASSERT_EQ(late.size(), 1u);
  // The valley's floor lies at 10 around the start; a stone 0.15 in radius.
  EXPECT_GT(late[0].y, 9.5f) << "not through the ground";
  EXPECT_LT(late[0].y, 10.8f) << "down on it";
  EXPECT_LT(glm::distance(early[0], late[0]), 0.05f) << "at rest";
}

// --- The den's cut-scene ----------------------------------------------------

bool has_component(const json& object, const std::string& type) {
  for (const json& c : object["components"]) {
    if (c["type"] == type) return true;
  }
  return false;
}

// Up the slope to the den: the trigger in front of it hands the view to the
// virtual camera for four seconds between fades, then gives it back.
constexpr const char* kToTheDen = "0.2 axis Vertical 1\n3.2 axis Vertical 0\n";

TEST_F(WorldPlay, WalkingIntoTheDensTriggerShowsTheDenThroughItsOwnCameraAndThenTheWorld) {
  stage(-47, 42, 0);
  play(kToTheDen, 5.5, {"2.0:walking.png", "5.5:den.png"});
  EXPECT_TRUE(object("/DenView")["active"]);
  EXPECT_TRUE(has_component(object("/MainCamera"), "CameraDirector")) << "the director drives it";
  EXPECT_LT(glm::distance(position("/MainCamera"), position("/DenView")), 0.05f)
      << "the main camera stands where the virtual camera is";
  EXPECT_GT(glm::distance(position("/MainCamera"), position("/Player/CamTarget")), 8)
      << "farther back than the orbit camera's 6";
  EXPECT_FALSE(object("/Hud/Health")["active"]) << "the screen's controls hidden for the view";
  const test::Png walking = shot("walking.png");
  const test::Png den = shot("den.png");
  EXPECT_GT(den.distinct_colours(), 200u);
  EXPECT_TRUE(has_colour_near(walking, {40, 672}, {300, 692}, {217, 51, 51}, 30)) << "health bar";
  EXPECT_FALSE(has_colour_near(den, {40, 672}, {300, 692}, {217, 51, 51}, 30)) << "no health bar";

  play(kToTheDen, 10);
  EXPECT_FALSE(object("/DenView")["active"]);
  EXPECT_FALSE(has_component(object("/MainCamera"), "CameraDirector"));
  EXPECT_NEAR(glm::distance(position("/MainCamera"), position("/Player/CamTarget")), 6, 0.2)
      << "the orbit camera behind the player again";
  EXPECT_TRUE(object("/Hud/Health")["active"]);
  EXPECT_FALSE(object("/Hud/Touch")["active"]) << "on a desktop the touch controls stay hidden";
}

// --- The horse and the dog --------------------------------------------------

constexpr const char* kMountTheHorse = R"(
0.2 axis Horizontal -1
5.62 axis Horizontal 0
6.0 key down E
6.2 key up E
8.0 axis Vertical 1
)";

TEST_F(WorldPlay, EMountsTheHorseWhichWalksAtThreeRunsAtEightAndFDismounts) {
  play(kMountTheHorse, 8.0);
  EXPECT_TRUE(player("ridingHorse"));
  EXPECT_TRUE(field("/horse", "HorseControl", "canControll"));
  const float start = position("/horse").z;

  play(kMountTheHorse, 10.0, {"1.0:foot.png", "9.9:riding.png"});
  const float walked = position("/horse").z - start;
  const test::Png riding = shot("riding.png");
  EXPECT_GT(riding.distinct_colours(), 200u);
  EXPECT_NE(riding.rgb, shot("foot.png").rgb) << "the view moves with the horse";
  EXPECT_NEAR(walked, 6, 0.3) << "two seconds at 3 units per second";

  play(std::string(kMountTheHorse) +
           "10.0 key down LeftShift\n12.0 key up LeftShift\n12.0 axis Vertical 0\n",
       12.0);
  EXPECT_NEAR(position("/horse").z - start - walked, 16, 0.5)
      << "two seconds at 8 units per second";

  play(std::string(kMountTheHorse) +
           "10.0 key down LeftShift\n12.0 key up LeftShift\n12.0 axis Vertical 0\n12.5 key down "
           "F\n12.6 key up F\n",
       14.5);
  EXPECT_FALSE(player("ridingHorse"));
  EXPECT_FALSE(field("/horse", "HorseControl", "canControll"));
  EXPECT_TRUE(player("canRotate"));
  EXPECT_TRUE(component("/Player", "CharacterController")["enabled"]) << "on foot again";
  EXPECT_EQ(object("/Player")["path"], "/Player") << "no longer carried by the horse";
}

TEST_F(WorldPlay, HoldingEAtTheDogMakesItFollow) {
  // The dog sits where it is, 2.5 ahead and 2.5 to the left of the start;
  // a step to the side faces it.
  constexpr const char* kStepAside = "0.2 axis Horizontal -1\n2.25 axis Horizontal 0\n";
  play(kStepAside, 3.5);
  EXPECT_EQ(field("/dog", "DogControl", "state"), "Idle");
  EXPECT_NEAR(position("/dog").z, 2.5f, 0.05f) << "sitting, it does not slide toward the start";
  play(std::string(kStepAside) + "2.6 key down E\n3.0 key up E\n", 3.5);
  EXPECT_EQ(field("/dog", "DogControl", "state"), "Follow");
}

// --- Death ------------------------------------------------------------------

// Left past the anvil, then back into the forge beside it.
constexpr const char* kIntoTheForge =
    "0.2 axis Horizontal -1\n2.85 axis Horizontal 0\n2.85 axis Vertical -1\n6.6 axis Vertical 0\n";

TEST_F(WorldPlay, TheForgesFireTakesTheHealthToZeroAndThePlayerStandsUpAtTheStart) {
  play(kIntoTheForge, 9);
  EXPECT_FALSE(player("alive"));
  EXPECT_LE(player("health").get<float>(), 0);
  play(kIntoTheForge, 12.5);
  EXPECT_TRUE(player("alive"));
  EXPECT_EQ(player("health"), 100);
  EXPECT_LT(glm::distance(position("/Player"), glm::vec3(0, 10, 0)), 0.05);
}

TEST_F(WorldPlay, EscapeOpensThePauseMenuOverTheFrozenWorld) {
  // Game time stands still while paused, so the shot is due in the very
  // frame that opens the menu.
  play("1.0 key down Escape\n1.05 key up Escape\n", 1.3, {"0.9:before.png", "1.0:pause.png"});
  EXPECT_NEAR(dump["time"].get<double>(), 1.0, 0.02) << "no game time passes while paused";
  EXPECT_TRUE(object("/Hud/Pause")["active"]);
  const test::Png before = shot("before.png");
  const test::Png pause = shot("pause.png");
  EXPECT_GT(pause.distinct_colours(), 200u);
  EXPECT_LT(mean_brightness(pause), mean_brightness(before) * 0.75) << "the menu darkens the world";
}

// --- Creatures ----------------------------------------------------------------

// Pixels of the rectangle within `tolerance` of `colour` on every channel.
int pixels_near(const test::Png& png, glm::ivec2 from, glm::ivec2 to, glm::ivec3 colour,
                int tolerance) {
  int n = 0;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      const glm::ivec3 seen = png.at({x, y});
      if (glm::all(glm::lessThanEqual(glm::abs(seen - colour), glm::ivec3(tolerance)))) ++n;
    }
  }
  return n;
}

// Nine units up the first creature's path, facing it: it sees the player,
// roars and runs at it; five stones, one every half second once it is in
// reach, fell it; the player steps aside to look at the body.
constexpr const char* kFaceTheCreature = R"(
5.0 pointer down 0
5.05 pointer up 0
5.5 pointer down 0
5.55 pointer up 0
6.0 pointer down 0
6.05 pointer up 0
6.5 pointer down 0
6.55 pointer up 0
7.0 pointer down 0
7.05 pointer up 0
7.5 pointer down 0
7.55 pointer up 0
9.0 axis Horizontal 1
10.5 axis Horizontal 0
)";

TEST_F(WorldPlay, ACreatureChasesThePlayerAndStonesFellItIntoOneBodyAtRestOnTheGround) {
  stage(-36, 48, -150);
  play(kFaceTheCreature, 3.2, {"3.0:chase.png"});
  EXPECT_EQ(field("/Creature1", "Enemy", "state"), "Attack");
  EXPECT_LT(glm::distance(position("/Creature1"), position("/Player")), 8) << "on its way";
  const test::Png chase = shot("chase.png");

  const std::string figure = "/Creature1/Figure/pelvis";
  const std::vector<std::string> parts{"", "/spine/chest/head", "/thigh_l/shin_l",
                                       "/thigh_r/shin_r", "/spine/chest/upper_arm_l/forearm_l"};
  play(kFaceTheCreature, 17);
  std::vector<glm::vec3> earlier;
  for (const std::string& part : parts) earlier.push_back(position(figure + part));
  play(kFaceTheCreature, 20, {"19.5:fallen.png"});
  EXPECT_FALSE(field("/Creature1", "Enemy", "alive"));
  const glm::vec3 pelvis = position(figure);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const glm::vec3 p = position(figure + parts[i]);
    EXPECT_LT(std::abs(p.y - ground_), 0.5f) << parts[i] << ": lying on the ground";
    EXPECT_LT(glm::distance(p, pelvis), 1.3f) << parts[i] << ": still joined";
    EXPECT_LT(glm::distance(p, earlier[i]), 0.02f) << parts[i] << ": at rest";
  }
  const test::Png fallen = shot("fallen.png");
  for (const test::Png* png : {&chase, &fallen}) EXPECT_GT(png->distinct_colours(), 200u);
  // Above the player's head the standing creature's dark hide fills the view
  // while it runs at the player; once it lies on the ground, grass is there.
  const glm::vec3 standing = mean_colour(chase, {605, 425}, {645, 460});
  const glm::vec3 after = mean_colour(fallen, {605, 425}, {645, 460});
  EXPECT_LT(standing.g, 90) << "the creature";
  EXPECT_GT(after.g, 150) << "the valley behind it";
}

TEST_F(WorldPlay, AVillagerWorksAtItsPlaceAndTheCowsGrazeAtPasture) {
  stage(-16, -20, -60);
  play("", 4.2, {"4.0:villager.png"});
  EXPECT_EQ(field("/Villager1", "NPC", "state"), "Idle");
  EXPECT_TRUE(field("/Villager1", "NPC", "idling")) << "at work";
  EXPECT_LT(glm::distance(position("/Villager1"), position("/Villager1Places/PlaceC")), 0.05f);
  const test::Png villager = shot("villager.png");

  stage(-24, -52, 0);
  play("", 4.7, {"4.5:cows.png"});
  for (const char* cow : {"/Cow1", "/Cow2", "/Cow3"}) {
    EXPECT_NE(field(cow, "FSM", "state"), "BackHome") << cow << ": at pasture";
  }
  const test::Png cows = shot("cows.png");
  for (const test::Png* png : {&villager, &cows}) EXPECT_GT(png->distinct_colours(), 200u);
  // The villager's leather jerkin stands out of the grass beside the player;
  // in the pasture beyond the player, above its head, the cows' white coats do
  // wherever they graze.
  EXPECT_TRUE(has_colour_near(villager, {700, 330}, {800, 460}, {150, 110, 60}, 40)) << "villager";
  const glm::ivec2 pasture_from{340, 385};
  const glm::ivec2 pasture_to{940, 510};
  EXPECT_GT(pixels_near(cows, pasture_from, pasture_to, {235, 235, 230}, 20), 300) << "cows";
  EXPECT_LT(pixels_near(villager, pasture_from, pasture_to, {235, 235, 230}, 20), 30);
}

// Pixels of the rectangle whose colour changed by more than 40 in a channel.
int pixels_changed(const test::Png& a, const test::Png& b, glm::ivec2 from, glm::ivec2 to) {
  int n = 0;
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      if (glm::any(glm::greaterThan(glm::abs(a.at({x, y}) - b.at({x, y})), glm::ivec3(40)))) ++n;
    }
  }
  return n;
}

TEST_F(WorldPlay, TheAudienceCheersInItsFiveCoatsWhileTheValleyHoldsStill) {
  stage(1.5f, -25, -10);
  play("", 3.6, {"3.0:crowd1.png", "3.4:crowd2.png"});
  const test::Png first = shot("crowd1.png");
  const test::Png later = shot("crowd2.png");
  // The stand fills this part of the view, beyond the player's head.
  const glm::ivec2 crowd_from{450, 340};
  const glm::ivec2 crowd_to{800, 490};
  const struct {
    const char* coat;
    glm::ivec3 colour;
  } coats[] = {{"red", {165, 76, 64}},
               {"blue", {80, 118, 158}},
               {"purple", {118, 78, 145}},
               {"yellow", {179, 152, 65}},
               {"cream", {213, 200, 165}}};
  for (const auto& c : coats) {
    EXPECT_GT(pixels_near(first, crowd_from, crowd_to, c.colour, 25), 200) << c.coat;
  }
  // The spectators clap and jump between the two pictures; the grass before
  // them does not move.
  EXPECT_GT(pixels_changed(first, later, crowd_from, crowd_to), 1000);
  EXPECT_LT(pixels_changed(first, later, {100, 220}, {400, 320}), 50);
}

}  // namespace
}  // namespace wf::host
