// Playing through the game: the headless executable runs a small valley from
// a script of player inputs, and the closing dump tells what the creatures
// did. Each checkpoint is a run of the same script cut at that time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "creature_scene.h"
#include "game_process.h"

namespace game::test {
namespace {

using nlohmann::json;

// The valley: a floor, a camera looking north (+z) the way the player faces
// (tilted down by `camera_pitch` degrees, which is how high stones fly), the
// player (at `player_z` on the z axis) with its death rule and stone
// thrower; `objects` adds more.
std::string valley(std::string_view objects, int player_health, float player_z = 0,
                   float camera_pitch = 10) {
  return fmt::format(R"({{"name": "Valley",
  "settings": {{"navigation": {{"agentRadius": 0.4, "cellSize": 0.3}}}},
  "objects": [
    {{"name": "Floor", "position": [0, -0.5, 0],
      "components": [{{"type": "BoxCollider", "fields": {{"size": [100, 1, 100], "navigation": "walkable"}}}}]}},
    {{"name": "MainCamera", "tag": "MainCamera", "position": [0, 3, -16], "rotation": [{}, 0, 0],
      "components": [{{"type": "Camera"}}]}},
    {{"name": "Player", "tag": "Player", "position": [0, 0, {}],
      "components": [
        {{"type": "CharacterController", "fields": {{"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}}},
        {{"type": "AnimationStateMachine", "fields": {{"controller": "assets/animation/player.json"}}}},
        {{"type": "AudioSource"}},
        {{"type": "LocomotionPlayer", "fields": {{"health": {}}}}},
        {{"type": "PlayerDeath", "fields": {{"respawnDelay": 3}}}},
        {{"type": "StoneThrower", "fields": {{"stone": "/Stone"}}}}]}}
    {}],
  "templates": [
    {{"name": "Stone", "tag": "bullet",
      "components": [{{"type": "SphereCollider", "fields": {{"radius": 0.05}}}},
                     {{"type": "RigidBody", "fields": {{"mass": 0.4}}}}]}}]}})",
                     camera_pitch, player_z, player_health, objects);
}

// A creature 11 units north of the player, facing it, with no patrol of its
// own: it heads for the zero position, so it walks up to the player.
constexpr const char* kCreature = R"(,
    {"name": "Creature", "position": [0, 0, 11], "rotation": [0, 180, 0],
     "components": [
       {"type": "NavAgent", "fields": {"radius": 0.4, "angularSpeed": 240}},
       {"type": "CharacterController", "fields": {"radius": 0.3, "height": 0.6, "center": [0, 0.3, 0]}},
       {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/enemy.json"}},
       {"type": "AudioSource"},
       {"type": "SphereCollider", "fields": {"trigger": true, "radius": 8}},
       {"type": "EnemySences"},
       {"type": "Enemy", "fields": {"health": 100, "aggroSound": ["sounds/roar1"],
         "hitSound": ["sounds/hit1"], "feedingSound": "sounds/feeding"}}],
     "children": [
       {"name": "Pelvis", "position": [0, 0.9, 0],
        "components": [{"type": "RigidBody", "fields": {"kinematic": true, "mass": 2}},
                       {"type": "BoxCollider", "fields": {"size": [0.7, 0.4, 0.9]}},
                       {"type": "HitDetector"}],
        "children": [
          {"name": "Chest", "position": [0, 0.45, 0.3],
           "components": [{"type": "RigidBody", "fields": {"kinematic": true, "mass": 2}},
                          {"type": "BoxCollider", "fields": {"size": [0.8, 0.6, 0.9]}},
                          {"type": "HitDetector"},
                          {"type": "BodyJoint", "fields": {"connectedBody": "/Creature/Pelvis",
                                                           "anchor": [0, -0.3, -0.2]}}],
           "children": [
             {"name": "Head", "position": [0, 0.5, 0.45],
              "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                             {"type": "BoxCollider", "fields": {"size": [0.45, 0.4, 0.55]}},
                             {"type": "HitDetector", "fields": {"thisIsHead": true}},
                             {"type": "BodyJoint", "fields": {"connectedBody": "/Creature/Pelvis/Chest",
                                                              "anchor": [0, -0.2, -0.2]}}]}]}]}]})";

// A doorway on the player's line at `z`: E inside carries the player to `to_z`.
std::string door(float z, float to_z) {
  return fmt::format(R"(,
    {{"name": "Door", "tag": "doorway", "position": [0, 1.25, {}],
      "components": [{{"type": "BoxCollider", "fields": {{"trigger": true, "size": [2, 2.5, 2]}}}},
                     {{"type": "DoorControl", "fields": {{"teleportTo": "/Away"}}}}]}},
    {{"name": "Away", "position": [0, 0, {}]}})",
                     z, to_z);
}

class Play : public ::testing::Test {
 protected:
  void SetUp() override { copy_animation_assets(data); }

  // Runs the scene for `seconds` with `script`; the dump's objects by path.
  std::map<std::string, json> run(const std::string& scene, const std::string& script,
                                  float seconds) {
    data.write("scenes/build.json", R"({"scenes": ["scenes/valley.json"]})");
    data.write("scenes/valley.json", scene);
    data.write("script.txt", script);
    // The outputs apart from the data folder, which the game never writes into.
    const std::string dump = (outputs.root() / "dump.json").string();
    const int code = wf::test::run_game({"--headless", "--data", data.root().string(), "--scene",
                                         "0", "--seconds", fmt::format("{}", seconds), "--input",
                                         (data.root() / "script.txt").string(), "--dump", dump,
                                         "--log", (outputs.root() / "log.txt").string(), "--prefs",
                                         (outputs.root() / "prefs.json").string()});
    EXPECT_EQ(code, 0) << [&] {
      std::ifstream log(outputs.root() / "log.txt");
      std::stringstream text;
      text << log.rdbuf();
      return text.str();
    }();
    std::ifstream in(dump);
    const json world = json::parse(in, nullptr, false);
    std::map<std::string, json> out;
    if (world.is_discarded()) return out;
    for (const json& scene_dump : world["scenes"]) {
      for (const json& o : scene_dump["objects"]) out[o["path"]] = o;
    }
    return out;
  }
  static json fields(const std::map<std::string, json>& objects, const std::string& path,
                     const std::string& type) {
    const auto it = objects.find(path);
    if (it == objects.end()) return json::object();
    for (const json& c : it->second["components"]) {
      if (c["type"] == type) return c["fields"];
    }
    return json::object();
  }
  static wf::vec3 position(const std::map<std::string, json>& objects, const std::string& path) {
    const json& p = objects.at(path)["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }

  wf::test::ScratchData data;
  wf::test::ScratchData outputs;
};

// The player stands; five stones thrown at the creature's body at 9 s, then
// it steps back from the falling body.
constexpr const char* kStones = R"(# five throws, 0.5 s apart
9.0 pointer down 0
9.05 pointer up 0
9.5 pointer down 0
9.55 pointer up 0
10.0 pointer down 0
10.05 pointer up 0
10.5 pointer down 0
10.55 pointer up 0
11.0 pointer down 0
11.05 pointer up 0
11.5 key down S
13.0 key up S
)";

TEST_F(Play, ACreatureSeesRoarsAttacksAndFallsToFiveStones) {
  const std::string scene = valley(kCreature, 200);

  // Beyond its sphere the player is not seen; the creature patrols on.
  auto at = run(scene, kStones, 2.0f);
  EXPECT_FALSE(fields(at, "/Creature", "EnemySences")["playerInSight"].get<bool>());
  EXPECT_THAT(fields(at, "/Creature", "Enemy")["state"], ::testing::AnyOf("Patrol", "Idle"));

  // Inside it, in front with a clear line: seen, a roar, then the attack,
  // whose clip events lower the player's health.
  at = run(scene, kStones, 8.5f);
  EXPECT_TRUE(fields(at, "/Creature", "EnemySences")["playerInSight"].get<bool>());
  EXPECT_EQ(fields(at, "/Creature", "Enemy")["state"], "Attack");
  EXPECT_LT(fields(at, "/Player", "LocomotionPlayer")["health"].get<float>(), 200);

  // Five body hits kill it; its rag doll comes to rest on the ground, joined.
  const auto before = run(scene, kStones, 25.0f);
  at = run(scene, kStones, 26.0f);
  const json enemy = fields(at, "/Creature", "Enemy");
  EXPECT_FALSE(enemy["alive"].get<bool>());
  EXPECT_LE(enemy["health"].get<float>(), 0);
  for (const char* part :
       {"/Creature/Pelvis", "/Creature/Pelvis/Chest", "/Creature/Pelvis/Chest/Head"}) {
    const wf::vec3 p = position(at, part);
    EXPECT_GT(p.y, 0.0f) << part;
    EXPECT_LT(p.y, 0.8f) << part;
    EXPECT_LT(glm::distance(p, position(before, part)), 0.02f) << part;  // at rest
  }
  EXPECT_LT(glm::distance(position(at, "/Creature/Pelvis"), position(at, "/Creature/Pelvis/Chest")),
            0.8f);  // still in one piece
}

// A creature at z = 11 facing south that stands where it is (no navigation
// agent, no root motion: its patrol takes it nowhere). With `wall`, a wall 3
// units wide stands between it and a player to its south. The player then
// steps about 3 units east.
std::string sentry(bool wall) {
  std::string out = R"(,
    {"name": "Creature", "position": [0, 0, 11], "rotation": [0, 180, 0],
     "components": [
       {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/enemy.json", "rootMotion": false}},
       {"type": "AudioSource"},
       {"type": "SphereCollider", "fields": {"trigger": true, "radius": 8}},
       {"type": "EnemySences"},
       {"type": "Enemy", "fields": {"health": 100, "aggroSound": ["sounds/roar1"]}}]})";
  if (wall) {
    out += R"(,
    {"name": "Wall", "position": [0, 1.5, 5.5],
     "components": [{"type": "BoxCollider", "fields": {"size": [3, 3, 0.5]}}]})";
  }
  return out;
}

constexpr const char* kStepEast = "2.2 key down D\n4.2 key up D\n";

TEST_F(Play, ACreatureSeesOnlyInFrontWithAClearLine) {
  const struct {
    const char* what;
    float player_z;  // 7 units south of the creature, or 7 north (behind it)
    bool wall;
    bool seen_at_first;     // the player standing at its start
    bool seen_stepped_out;  // about 3 units east
  } cases[] = {
      {"in front, a clear line", 4, false, true, true},
      {"in front, a wall between", 4, true, false, true},
      {"behind it", 18, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string scene = valley(sentry(c.wall), 100, c.player_z);
    auto at = run(scene, kStepEast, 2.0f);
    EXPECT_EQ(fields(at, "/Creature", "EnemySences")["playerInSight"].get<bool>(), c.seen_at_first);
    at = run(scene, kStepEast, 5.5f);
    const wf::vec3 player = position(at, "/Player");
    EXPECT_GT(player.x, 2.2f) << "stepped out of the wall's shadow";
    EXPECT_LT(glm::distance(player, position(at, "/Creature")), 8) << "inside its sight";
    EXPECT_EQ(fields(at, "/Creature", "EnemySences")["playerInSight"].get<bool>(),
              c.seen_stepped_out);
  }
}

// The player waits in a doorway; once the creature attacks, E carries it 40
// units away, beyond the chase's 30. The creature gives up, roars once more
// (the sighting holds until the sphere's exit, a step later), then gives up
// for good.
TEST_F(Play, ACreatureGivesUpTheChaseBeyondThirty) {
  const std::string scene = valley(std::string(kCreature) + door(0, -40), 200);
  const auto at = run(scene, "8.6 key down E\n8.65 key up E\n", 11.5f);
  EXPECT_LT(position(at, "/Player").z, -35);
  EXPECT_LT(fields(at, "/Player", "LocomotionPlayer")["health"].get<float>(), 200) << "attacked";
  EXPECT_EQ(fields(at, "/Creature", "Enemy")["state"], "Idle");
  EXPECT_FALSE(fields(at, "/Creature", "EnemySences")["playerInSight"].get<bool>());
}

// With the camera level, stones fly up to head height: one thrown at the
// roaring creature kills it.
TEST_F(Play, OneStoneToTheHeadKills) {
  const std::string scene = valley(kCreature, 200, 0, 0);
  const auto at = run(scene, "4.0 pointer down 0\n4.05 pointer up 0\n", 4.8f);
  const json enemy = fields(at, "/Creature", "Enemy");
  EXPECT_FALSE(enemy["alive"].get<bool>());
  EXPECT_FLOAT_EQ(enemy["health"].get<float>(), 0) << "a head hit and no body hit";
}

TEST_F(Play, ADeadPlayerIsFedOnUntilItStandsUpAgain) {
  const std::string scene = valley(kCreature, 30);
  auto at = run(scene, "", 11.0f);
  EXPECT_FALSE(fields(at, "/Player", "LocomotionPlayer")["alive"].get<bool>());
  EXPECT_EQ(fields(at, "/Creature", "Enemy")["state"], "Feed");
  EXPECT_TRUE(fields(at, "/Creature", "Enemy")["feeding"].get<bool>());

  // It stands up where it fell, about 3.6 s after: the creature leaves the
  // body and soon sees the player again.
  at = run(scene, "", 13.0f);
  EXPECT_TRUE(fields(at, "/Player", "LocomotionPlayer")["alive"].get<bool>());
  EXPECT_NE(fields(at, "/Creature", "Enemy")["state"], "Feed");
  EXPECT_FALSE(fields(at, "/Creature", "Enemy")["feeding"].get<bool>());
}

// The village, around a player 10 units south of the origin: the dog two
// units ahead of it (stopping 2 units short of where it heads, so that it
// does not shove the player), a villager whose first place is two units to
// its east, and a cow grazing to the west.
constexpr const char* kVillage = R"(,
    {"name": "dog", "position": [0, 0, -8],
     "components": [{"type": "NavAgent", "fields": {"speed": 3, "radius": 0.3, "stoppingDistance": 2}},
                    {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.4, "center": [0, 0.7, 0]}},
                    {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/dog.json"}},
                    {"type": "AudioSource"},
                    {"type": "AnimalSounds", "fields": {"sounds": ["sounds/bark1", "sounds/bark2", "sounds/bark3"],
                                                        "minTime": 30, "maxTime": 30}},
                    {"type": "DogControl"}]},
    {"name": "PlaceA", "position": [6, 0, -14]}, {"name": "PlaceB", "position": [8, 0, -10]},
    {"name": "PlaceC", "position": [2, 0, -10]}, {"name": "PlaceD", "position": [6, 0, -6]},
    {"name": "Villager", "position": [4, 0, -11],
     "components": [{"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]}},
                    {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/npc.json"}},
                    {"type": "NpcTalk"},
                    {"type": "NPC", "fields": {"occupationA": "/PlaceA", "occupationB": "/PlaceB",
                      "occupationC": "/PlaceC", "occupationD": "/PlaceD",
                      "occupationArr": ["/PlaceA", "/PlaceB", "/PlaceC", "/PlaceD"],
                      "timeForWorkMin": 20, "timeForWorkMax": 20}}]},
    {"name": "Cow", "position": [-12, 0, -20],
     "components": [{"type": "NavAgent", "fields": {"speed": 1.5, "radius": 0.5}},
                    {"type": "FSM", "fields": {"iamACow": true}}]})";

// Call the dog, then talk to the villager.
constexpr const char* kVisit = R"(0.3 key down E
0.6 key up E
1.5 key down E
1.55 key up E
)";

TEST_F(Play, ACalledDogFollowsAVillagerTalksOnEAndACowGrazesAboutHome) {
  const std::string scene = valley(kVillage, 100, -10);

  auto at = run(scene, kVisit, 1.2f);
  EXPECT_EQ(fields(at, "/dog", "DogControl")["state"], "Follow");

  at = run(scene, kVisit, 3.0f);
  EXPECT_EQ(fields(at, "/Villager", "NPC")["state"], "Talk");
  EXPECT_TRUE(fields(at, "/Villager", "NPC")["talking"].get<bool>());
  EXPECT_EQ(fields(at, "/dog", "DogControl")["state"], "Follow");

  // The cow has wandered and stays about its home.
  at = run(scene, kVisit, 20.0f);
  const float from_home = glm::distance(position(at, "/Cow"), wf::vec3(-12, 0, -20));
  EXPECT_GT(from_home, 0.3f);
  EXPECT_LT(from_home, 14.0f);
}

// Having called the dog and started the villager's talk, the player steps
// back south out of the talk into a doorway, and through it 30 units on.
constexpr const char* kLeave = R"(0.3 key down E
0.6 key up E
1.5 key down E
1.55 key up E
3.2 key down S
7.0 key up S
7.3 key down E
7.35 key up E
)";

TEST_F(Play, TheTalkEndsBeyondFiveAndTheDogGivesUpBeyondTwenty) {
  const std::string scene = valley(std::string(kVillage) + door(-16.5f, -46), 100, -10);
  auto at = run(scene, kLeave, 7.1f);
  EXPECT_GT(glm::distance(position(at, "/Player"), position(at, "/Villager")), 5);
  EXPECT_NE(fields(at, "/Villager", "NPC")["state"], "Talk");
  EXPECT_FALSE(fields(at, "/Villager", "NPC")["talking"].get<bool>());
  EXPECT_EQ(fields(at, "/dog", "DogControl")["state"], "Follow");

  at = run(scene, kLeave, 8.5f);
  EXPECT_LT(position(at, "/Player").z, -40);
  EXPECT_EQ(fields(at, "/dog", "DogControl")["state"], "Idle");
}

}  // namespace
}  // namespace game::test
