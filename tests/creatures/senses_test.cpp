// The creature's sight through its sphere trigger, and the hits on its body parts.
#include <gmock/gmock.h>

#include <cmath>

#include "creature_scene.h"
#include "creatures/enemy.h"
#include "creatures/enemy_sences.h"

namespace game::test {
namespace {

using State = Enemy::State;

// A watcher at the origin facing +z with a 10-unit sphere; no agent, so it
// stays put. Its head and body sit to the side, clear of the sight line.
std::string watcher(std::string_view extra = "") {
  // Doubled braces are literal JSON braces to fmt; the lone pair near the end takes `extra`. It
  // lands right after the watcher's closing brace in the objects list, so it must be empty or
  // begin with a comma.
  return fmt::format(R"(,
    {{"name": "Watcher",
      "components": [
        {{"type": "AudioSource"}},
        {{"type": "AnimationStateMachine", "fields": {{"controller": "assets/animation/enemy.json"}}}},
        {{"type": "SphereCollider", "fields": {{"trigger": true, "radius": 10}}}},
        {{"type": "EnemySences"}},
        {{"type": "Enemy", "fields": {{"health": 100, "hitSound": ["sounds/hit1"],
                                       "aggroSound": ["sounds/roar1"]}}}}],
      "children": [
        {{"name": "Body", "position": [-3, 1, 0],
          "components": [{{"type": "RigidBody", "fields": {{"kinematic": true}}}},
                         {{"type": "BoxCollider", "fields": {{"size": [1, 1, 1]}}}},
                         {{"type": "HitDetector"}}]}},
        {{"name": "Head", "position": [3, 1, 0],
          "components": [{{"type": "RigidBody", "fields": {{"kinematic": true}}}},
                         {{"type": "SphereCollider", "fields": {{"radius": 0.4}}}},
                         {{"type": "HitDetector", "fields": {{"thisIsHead": true}}}}]}}]}}
    {})",
                     extra);
}

class SensesScene : public CreatureScene {
 protected:
  // Both helpers find the component by path on each call, so a scene holding /Watcher must be
  // loaded first.
  Enemy& enemy() const { return part<Enemy>("/Watcher"); }
  bool sees() const { return part<EnemySences>("/Watcher").playerInSight; }
};

struct SightCase {
  const char* name;
  // 0 is straight ahead and 180 directly behind.
  float degrees;   // off the watcher's forward, toward +x
  float distance;  // from the watcher
  bool wall;       // a wall across the line, 2 units out
  bool seen;
  friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }
};

class Sight : public SensesScene, public ::testing::WithParamInterface<SightCase> {};

// Each case breaks at most one of the three conditions, so a failure points at the sphere, the
// cone or the line check.
TEST_P(Sight, SeesInsideTheSphereTheConeAndAClearLine) {
  const SightCase& c = GetParam();
  const float a = glm::radians(c.degrees);
  // Forward is +z, so the sine gives x and the cosine z: 50 degrees at 5 units puts the player
  // near (3.83, 0, 3.21).
  const wf::vec3 at{std::sin(a) * c.distance, 0, std::cos(a) * c.distance};
  // The wall sits on the player's own bearing and turns by the same angle, so its 4-unit face
  // crosses the sight line squarely. It is built for every case but added only when `wall` is set.
  const std::string wall = fmt::format(
      R"(, {{"name": "Wall", "position": [{}, 1.5, {}], "rotation": [0, {}, 0],
            "components": [{{"type": "BoxCollider", "fields": {{"size": [4, 3, 0.2]}}}}]}})",
      std::sin(a) * 2, std::cos(a) * 2, c.degrees);
  load_scene(watcher(c.wall ? wall : ""), at);
  steps(5);
  EXPECT_EQ(sees(), c.seen);
  // The log must agree with the flag. This also catches a sighting that came and went within the
  // five steps, which the flag alone would miss.
  EXPECT_EQ(log_count("I SEE U!!!") > 0, c.seen);
}

// The 50 and 60 degree cases bracket the edge of the cone, both well inside the 10-unit sphere so
// that only the angle decides. The last case is straight ahead, but at 11 units.
INSTANTIATE_TEST_SUITE_P(Places, Sight,
                         ::testing::Values(SightCase{"ahead_and_clear", 0, 5, false, true},
                                           SightCase{"at_50_degrees", 50, 5, false, true},
                                           SightCase{"at_60_degrees", 60, 5, false, false},
                                           SightCase{"behind", 180, 5, false, false},
                                           SightCase{"behind_a_wall", 0, 5, true, false},
                                           SightCase{"beyond_the_sphere", 0, 11, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall stands at z = -2, behind the watcher, so it does not disturb the first sighting at z =
// 5. At z = -5 the cone and the line both fail, but the distance is 5 of 10, so the sighting
// holds; at -20 the player has left the sphere.
TEST_F(SensesScene, OnceSeenThePlayerStaysSeenUntilItLeavesTheSphere) {
  load_scene(watcher(R"(, {"name": "Wall", "position": [0, 1.5, -2],
      "components": [{"type": "BoxCollider", "fields": {"size": [4, 3, 0.2]}}]})"),
             {0, 0, 5});
  steps(5);
  ASSERT_TRUE(sees());
  place_player({0, 0, -5});  // behind the watcher and behind a wall
  steps(5);
  EXPECT_TRUE(sees());
  place_player({0, 0, -20});
  steps(5);
  EXPECT_FALSE(sees());
}

TEST_F(SensesScene, ADeadCreatureDoesNotSeeButStillForgetsALeavingPlayer) {
  load_scene(watcher(), {0, 0, 5});
  steps(5);
  ASSERT_TRUE(sees());
  // Health is set directly, with no stone involved; the two steps let the creature act on it
  // before the player moves.
  enemy().health = 0;
  steps(2);
  place_player({0, 0, -20});
  steps(3);
  EXPECT_FALSE(sees());
  // This is the very spot where the living creature saw the player, so only its death can account
  // for the flag staying false.
  place_player({0, 0, 5});
  steps(5);
  EXPECT_FALSE(sees());
}

// --- Hits ---------------------------------------------------------------------

class Hits : public SensesScene {
 protected:
  // A stone tagged "bullet" (or not) thrown at `part` from 2 units in front.
  void throw_stone(std::string_view target, bool bullet = true) {
    // The aim is read at the moment of the throw, so a part that has moved, such as a fallen rag
    // doll's, is still hit.
    const wf::vec3 aim = at(target).transform().position();
    wf::Object& stone = engine->create_object("Stone");
    stone.set_tag(bullet ? "bullet" : "Untagged");
    stone.transform().set_position(aim + wf::vec3(0, 0, 2));
    stone.add_component<wf::physics::SphereCollider>().radius = 0.1f;
    stone.add_component<wf::physics::RigidBody>();
    stone.get_component<wf::physics::RigidBody>()->set_velocity({0, 0, -20});
    // A step is 0.02 s, so the stone covers 0.4 units in each. It meets the body's front face, 1.4
    // units from its own surface, in about the fourth step; twelve leave room for the reaction.
    steps(12);
    // The spent stone is removed so that it cannot strike again during later steps or get in the
    // way of the next throw.
    engine->destroy(stone);
    steps(1);
  }
  // Counts the hit sound alone, over all throws so far; a roar from the same creature does not add
  // to it.
  int hit_sounds() const {
    const auto sounds = played("/Watcher");
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "sounds/hit1"));
  }
};

struct BodyHitCase {
  const char* name;
  State before;
  State after;
  friend void PrintTo(const BodyHitCase& c, std::ostream* os) { *os << c.name; }
};

class BodyHit : public Hits, public ::testing::WithParamInterface<BodyHitCase> {};

TEST_P(BodyHit, CostsTwentyPlaysAHitAndTurnsAnUnbusyCreatureOnTheThrower) {
  const BodyHitCase& c = GetParam();
  // The player stands out of sight but within the chase's 30 units.
  load_scene(watcher(), {0, 0, 20});
  steps(2);
  // State and flag are set together because a roaring creature carries both. The rest and the meal
  // need their own conditions, or they could end by themselves and hide what the hit did.
  enemy().state = c.before;
  enemy().aggro = c.before == State::Aggro;
  enemy().fatigue = 100;                     // a rest that lasts
  player().alive = c.before != State::Feed;  // a meal that lasts
  throw_stone("/Watcher/Body");
  EXPECT_FLOAT_EQ(enemy().health, 80);
  EXPECT_EQ(hit_sounds(), 1);
  EXPECT_EQ(enemy().state, c.after);
  // This checks something only in the roaring case, where the hit must also clear the roar's flag;
  // in the others it holds trivially.
  EXPECT_FALSE(enemy().aggro && c.before == State::Aggro);
}

// Resting and feeding creatures still lose the 20 health and play the sound; only the turn to
// attack is withheld.
INSTANTIATE_TEST_SUITE_P(
    States, BodyHit,
    ::testing::Values(BodyHitCase{"roaring_attacks", State::Aggro, State::Attack},
                      BodyHitCase{"patrolling_attacks", State::Patrol, State::Attack},
                      BodyHitCase{"resting_keeps_resting", State::Rest, State::Rest},
                      BodyHitCase{"feeding_keeps_feeding", State::Feed, State::Feed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hits, AHeadHitCostsAHundredSilentlyAndKills) {
  load_scene(watcher());
  steps(2);
  throw_stone("/Watcher/Head");
  EXPECT_EQ(hit_sounds(), 0);
  EXPECT_FALSE(enemy().alive);
  // Death releases the part from kinematic control, so physics moves it from then on.
  EXPECT_FALSE(part<wf::physics::RigidBody>("/Watcher/Head").kinematic);
}

TEST_F(Hits, AtDeathTheWholeRagDollTakesTheVelocityOfThePartStruck) {
  load_scene(watcher());
  steps(2);
  // A stone of mass 1 at 20 units per second sticking to the head (mass 1)
  // would carry it off at 10: that is what every part starts with.
  wf::Object& stone = engine->create_object("Stone");
  stone.set_tag("bullet");
  stone.transform().set_position(at("/Watcher/Head").transform().position() + wf::vec3(0, 0, 2));
  stone.add_component<wf::physics::SphereCollider>().radius = 0.1f;
  stone.add_component<wf::physics::RigidBody>().set_velocity({0, 0, -20});
  // Stepping one at a time stops at the step of death, before falling or further contacts can
  // change the velocities. Twenty steps, 0.4 s, are the limit if the stone misses.
  for (int i = 0; i < 20 && enemy().alive; ++i) steps(1);
  ASSERT_FALSE(enemy().alive);
  // The body was not struck, so its -10 can only have come from the head.
  for (const char* path : {"/Watcher/Head", "/Watcher/Body"}) {
    const wf::physics::RigidBody& body = part<wf::physics::RigidBody>(path);
    EXPECT_FALSE(body.kinematic) << path;
    EXPECT_NEAR(body.velocity().z, -10, 0.3f) << path;
    EXPECT_NEAR(body.velocity().x, 0, 0.3f) << path;
  }
}

TEST_F(Hits, FiveBodyHitsKillAndADeadCreatureIgnoresStones) {
  load_scene(watcher());
  steps(2);
  // Four hits leave 100 - 4 * 20 = 20, still alive; the fifth brings it to exactly 0.
  for (int i = 0; i < 4; ++i) throw_stone("/Watcher/Body");
  EXPECT_FLOAT_EQ(enemy().health, 20);
  EXPECT_TRUE(enemy().alive);
  throw_stone("/Watcher/Body");
  EXPECT_FALSE(enemy().alive);
  EXPECT_FLOAT_EQ(enemy().health, 0);
  steps(60);  // the rag doll falls, then more stones
  throw_stone("/Watcher/Head");
  // A head hit on a living creature costs 100, so a dead one that still reacted would show -100
  // here.
  EXPECT_FLOAT_EQ(enemy().health, 0);
  EXPECT_EQ(hit_sounds(), 5);
}

TEST_F(Hits, AnUntaggedStoneDoesNoHarm) {
  load_scene(watcher());
  steps(2);
  // Same throw as in the other tests but for the tag, so the tag alone decides whether a stone
  // hurts.
  throw_stone("/Watcher/Body", false);
  EXPECT_FLOAT_EQ(enemy().health, 100);
  EXPECT_TRUE(enemy().alive);
}

TEST_F(Hits, ABodyPartStrikingABodyFasterThanFiftyKillsOutright) {
  load_scene(watcher(R"(, {"name": "Crate", "position": [-3, 1, 3],
      "components": [{"type": "RigidBody", "fields": {"mass": 5}},
                     {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]})"));
  steps(2);
  // The kinematic body swings 2.2 units in one step: 110 units per second.
  at("/Watcher/Body").transform().set_position({-3, 1, 2.2f});
  steps(3);
  EXPECT_FALSE(enemy().alive);
  // This death does not pass through health, which is why the full 100 remains.
  EXPECT_FLOAT_EQ(enemy().health, 100);
}

}  // namespace
}  // namespace game::test
