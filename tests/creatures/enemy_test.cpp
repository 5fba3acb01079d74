// The hostile creature's routine, its physics step and its clip entry points.
#include "creatures/enemy.h"

#include <gmock/gmock.h>

#include "creature_scene.h"
#include "creatures/enemy_sences.h"
#include "exploration/player_death.h"
#include "wf/ui/transient_message.h"

namespace game::test {
namespace {

using State = Enemy::State;

// A creature at the origin facing +z, with an agent, a capsule at its feet
// through which its clips' root motion moves it (so it stops at the player),
// a voice, a sensor (10 units) and a body part; `fields` (comma-led JSON)
// adds Enemy fields, `extra` more objects.
std::string creature(std::string_view fields = "", std::string_view extra = "", int health = 100) {
  return fmt::format(R"(,
    {{"name": "Creature", "id": "creature",
      "components": [
        {{"type": "NavAgent", "fields": {{"radius": 0.4}}}},
        {{"type": "CharacterController", "fields": {{"radius": 0.3, "height": 0.6, "center": [0, 0.3, 0]}}}},
        {{"type": "AudioSource"}},
        {{"type": "AnimationStateMachine", "fields": {{"controller": "assets/animation/enemy.json"}}}},
        {{"type": "SphereCollider", "fields": {{"trigger": true, "radius": 10}}}},
        {{"type": "EnemySences"}},
        {{"type": "Enemy", "fields": {{"health": {},
          "aggroSound": ["sounds/roar1"], "hitSound": ["sounds/hit1"],
          "feedingSound": "sounds/feeding",
          "m_FootstepSoundsGround": ["sounds/footstep_ground1", "sounds/footstep_ground2",
                                     "sounds/footstep_ground3"],
          "ragDallColliders": ["/Creature/Tail"]{}}}}}],
      "children": [
        {{"name": "Body", "position": [0, 1, 0],
          "components": [{{"type": "RigidBody", "fields": {{"kinematic": true}}}},
                         {{"type": "BoxCollider", "fields": {{"size": [0.6, 0.8, 1.2]}}}},
                         {{"type": "HitDetector"}}]}},
        {{"name": "Tail", "position": [0, 0.8, -0.9],
          "components": [{{"type": "SphereCollider", "enabled": false, "fields": {{"radius": 0.1}}}}]}}]}}
    {})",
                     health, fields, extra);
}

class EnemyScene : public CreatureScene {
 protected:
  Enemy& enemy() const { return part<Enemy>("/Creature"); }
  wf::vec3 position() const { return at("/Creature").transform().position(); }
};

TEST_F(EnemyScene, WithHealthLeftAtZeroItDiesAtItsFirstPhysicsStep) {
  load_scene(creature("", "", 0));
  EXPECT_TRUE(enemy().alive);
  steps(2);  // its physics steps begin once it has started
  EXPECT_FALSE(enemy().alive);
  EXPECT_FALSE(part<wf::animation::AnimationStateMachine>("/Creature").enabled());
  EXPECT_TRUE(part<wf::physics::SphereCollider>("/Creature/Tail").enabled());
  EXPECT_FALSE(part<wf::physics::RigidBody>("/Creature/Body").kinematic);
  EXPECT_TRUE(part<wf::navigation::NavAgent>("/Creature").stopped());
  // Die runs again at every later step with the same effect.
  steps(5);
  EXPECT_FALSE(enemy().alive);
  EXPECT_FALSE(part<wf::physics::RigidBody>("/Creature/Body").kinematic);
}

TEST_F(EnemyScene, OneRoutineStepsItSoSumsAndWaitsAdvanceOncePerFrame) {
  load_scene(creature(R"(, "canRest": true, "restPoint": "/Player")"));
  frames(60, 1.0f / 60);
  EXPECT_NEAR(enemy().fatigue, 1.0f, 0.05f);
  // A re-enable restarts the patrol, still with one routine.
  enemy().set_enabled(false);
  enemy().set_enabled(true);
  EXPECT_EQ(enemy().state, State::Patrol);
  const float before = enemy().fatigue;
  frames(60, 1.0f / 60);
  EXPECT_NEAR(enemy().fatigue - before, 1.0f, 0.05f);

  // The first idle lasts its three seconds.
  enemy().state = State::Idle;
  frames(174, 1.0f / 60);
  EXPECT_EQ(enemy().state, State::Idle);
  frames(12, 1.0f / 60);
  EXPECT_EQ(enemy().state, State::Patrol);
}

struct ReachCase {
  const char* name;
  float distance;  // from the creature to the player, along x
  int speed;       // the "Speed" the frame's two steps leave; -1 when they differ
  State state;
  friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyReach : public EnemyScene, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(EnemyReach, AttacksInReachChasesBeyondAndGivesUpPastThirty) {
  const ReachCase& c = GetParam();
  load_scene(creature());
  steps(1);
  place_player(position() + wf::vec3(c.distance, 0, 0));
  enemy().state = State::Attack;
  frames(1, 1.0f / 60);
  if (c.speed >= 0) {
    EXPECT_EQ(enemy().speed_parameter(), c.speed);
  }
  EXPECT_EQ(enemy().state, c.state);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, EnemyReach,
    ::testing::Values(ReachCase{"in_reach_at_2_49", 2.49f, 0, State::Attack},
                      ReachCase{"chasing_at_2_5", 2.5f, 2, State::Attack},
                      ReachCase{"still_attacking_at_30", 30.0f, 2, State::Attack},
                      ReachCase{"giving_up_at_30_01", 30.01f, -1, State::Idle}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
  const char* name;
  float distance;
  float health_after;
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyDamage : public EnemyScene, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(EnemyDamage, ApplyDamageReachesOnlyBelowOnePointSeven) {
  const DamageCase& c = GetParam();
  load_scene(creature(), {c.distance, 0, 0});
  steps(1);
  enemy().ApplyDamage(10);
  EXPECT_FLOAT_EQ(player().health, c.health_after);
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemyDamage,
                         ::testing::Values(DamageCase{"at_1_69", 1.69f, 90},
                                           DamageCase{"at_1_7", 1.7f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, AFallenPlayerIsToldACreatureKilledIt) {
  load_scene(creature(), {0, 0, 1});
  at("/Player").add_component<PlayerDeath>();
  steps(1);
  player().health = 10;
  enemy().ApplyDamage(15);
  steps(2);
  EXPECT_FALSE(player().alive);
  EXPECT_EQ(engine->system<wf::ui::TransientMessages>().text(), "Killed by a creature");
}

TEST_F(EnemyScene, TheAttackClipsHurtThePlayerThroughTheirTimedEvents) {
  load_scene(creature(), {0, 0, 3.5f});
  steps(1);
  enemy().state = State::Attack;
  seconds(4);
  // Standing in reach it picks attacks 1 or 2, whose blows deal 10 or 15.
  EXPECT_THAT(enemy().attack_parameter(), ::testing::AnyOf(1, 2));
  EXPECT_LT(player().health, 100);
  EXPECT_EQ(std::fmod(100 - player().health, 5.0f), 0.0f);
}

TEST_F(EnemyScene, ASightingRoarsUntilTheRoarClipSwitchesToAttack) {
  load_scene(creature(), {0, 0, 5});
  steps(1);
  part<EnemySences>("/Creature").playerInSight = true;
  steps(1);
  EXPECT_EQ(enemy().state, State::Aggro);
  steps(1);  // the roar's first step
  EXPECT_TRUE(enemy().aggro);
  EXPECT_TRUE(enemy().idling);
  steps(1);
  EXPECT_TRUE(part<wf::navigation::NavAgent>("/Creature").stopped());
  EXPECT_THAT(played("/Creature"), ::testing::Contains("sounds/roar1"));
  // The roar clip's end calls SwitchToAttack.
  seconds(2.5f);
  EXPECT_FALSE(enemy().aggro);
  EXPECT_EQ(enemy().state, State::Attack);
}

TEST_F(EnemyScene, ADeadPlayerIsFedOnOnlyWithinOneUnitAndTheRespawnEndsIt) {
  load_scene(creature(), {0, 0, 0.8f});
  steps(1);
  enemy().state = State::Attack;
  player().alive = false;
  steps(1);
  EXPECT_EQ(enemy().state, State::Feed);
  seconds(3);
  EXPECT_TRUE(enemy().feeding);
  EXPECT_EQ(part<wf::animation::AnimationStateMachine>("/Creature").state(), "Feed");
  // The 1.2-second feeding sound plays through before it starts again.
  const auto sounds = played("/Creature");
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/feeding"), 3);

  player().alive = true;  // the player stands up again
  frames(1);
  // Back on patrol, where it may at once see the player again.
  EXPECT_THAT(enemy().state, ::testing::AnyOf(State::Patrol, State::Aggro));
  EXPECT_FALSE(enemy().feeding);
}

// Back on patrol after feeding, it walks off toward its waypoint at the walk's
// pace (about a unit a second), no longer posed over the body.
TEST_F(EnemyScene, AfterFeedingItLeavesTheFeedingPoseAndPatrolsAtItsWalk) {
  load_scene(creature(R"(, "waypoint": ["/Far"])", R"(, {"name": "Far", "position": [0, 0, 25]})"),
             {0, 0, 0.8f});
  steps(1);
  enemy().state = State::Attack;
  player().alive = false;
  seconds(2);
  ASSERT_TRUE(enemy().feeding);
  place_player({0, 0, -40});  // it stood up elsewhere, out of sight
  player().alive = true;
  seconds(1);
  EXPECT_NE(part<wf::animation::AnimationStateMachine>("/Creature").state(), "Feed");
  const wf::vec3 from = position();
  seconds(3);
  EXPECT_EQ(enemy().state, State::Patrol);
  EXPECT_GT(glm::distance(position(), from), 2.0f);
}

// Feed sets no destination and no agent speed: the agent keeps the 0 of the
// last step in reach, and only the walk clip's own motion carries the
// creature to the body.
TEST_F(EnemyScene, FeedingLeavesTheAgentAsTheLastAttackStepSetIt) {
  load_scene(creature(), {0, 0, 2});
  steps(1);
  enemy().state = State::Attack;
  steps(5);
  player().alive = false;
  steps(2);
  EXPECT_EQ(enemy().state, State::Feed);
  EXPECT_FALSE(enemy().feeding);
  const wf::navigation::NavAgent& agent = part<wf::navigation::NavAgent>("/Creature");
  EXPECT_FLOAT_EQ(agent.speed, 0);
  seconds(2);
  EXPECT_FLOAT_EQ(agent.speed, 0);
  EXPECT_TRUE(enemy().feeding);
  EXPECT_LT(glm::distance(position(), wf::vec3(0, 0, 2)), 1.0f);
}

struct WaypointCase {
  const char* name;
  wf::vec3 waypoint;
  int index_after;
  friend void PrintTo(const WaypointCase& c, std::ostream* os) { *os << c.name; }
};

class EnemyWaypoints : public EnemyScene, public ::testing::WithParamInterface<WaypointCase> {};

// One far waypoint behind the tested one keeps the index from wrapping.
TEST_P(EnemyWaypoints, AWaypointCountsAsReachedBelowOnePointFiveInThreeDimensions) {
  const WaypointCase& c = GetParam();
  load_scene(creature(R"(, "waypoint": ["/Near", "/Far"])",
                      fmt::format(R"(, {{"name": "Near", "position": [{}, {}, {}]}},
                                     {{"name": "Far", "position": [50, 0, 50]}})",
                                  c.waypoint.x, c.waypoint.y, c.waypoint.z)));
  EXPECT_EQ(enemy().currentWaypoint, c.index_after);
}

INSTANTIATE_TEST_SUITE_P(Points, EnemyWaypoints,
                         ::testing::Values(WaypointCase{"level_at_1_49", {1.49f, 0, 0}, 1},
                                           WaypointCase{"level_at_1_5", {1.5f, 0, 0}, 0},
                                           WaypointCase{"above_at_1_6", {0, 1.6f, 0}, 0},
                                           WaypointCase{"diagonal_at_1_56", {1.1f, 1.1f, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyScene, ThePatrolWrapsOneStepAfterTheLastWaypointAndNeedsNone) {
  load_scene(creature(R"(, "waypoint": ["/Far"], "currentWaypoint": 1)",
                      R"(, {"name": "Far", "position": [30, 0, 0]})"));
  // The enable step's instance wraps at once; the next step heads out again.
  EXPECT_EQ(enemy().currentWaypoint, 0);
  seconds(1);
  EXPECT_EQ(enemy().currentWaypoint, 0);
  EXPECT_GT(position().x, 0.01f);

  restart_engine();
  engine->system<wf::navigation::NavigationSystem>().set_cache_folder(data.root() / "navcache");
  load_scene(creature());
  seconds(1);
  EXPECT_EQ(enemy().currentWaypoint, 0);
  // Its destination stays the zero position it was created with.
  const auto destination = part<wf::navigation::NavAgent>("/Creature").destination();
  ASSERT_TRUE(destination.has_value());
  EXPECT_LT(glm::length(wf::vec3(destination->x, 0, destination->z)), 0.05f);
}

TEST_F(EnemyScene, FatigueSendsItToRestAndTheRestLastsAsLongAsTheFatigueBuilt) {
  load_scene(creature(R"(, "canRest": true, "restPoint": "/Bed", "fatigue": 19.99)",
                      R"(, {"name": "Bed", "position": [1, 0, 0]})"));
  steps(1);
  EXPECT_EQ(enemy().state, State::Rest);
  seconds(1);
  EXPECT_TRUE(enemy().resting_parameter());
  seconds(19.5f);  // about 20 seconds drained, the walk there included
  EXPECT_EQ(enemy().state, State::Patrol);
  EXPECT_FALSE(enemy().resting_parameter());
  EXPECT_FLOAT_EQ(part<wf::navigation::NavAgent>("/Creature").speed, 0.1f);
}

TEST_F(EnemyScene, AFootstepPlaysOneShotNeverTheSameClipTwiceInARow) {
  load_scene(creature());
  steps(1);
  for (int i = 0; i < 12; ++i) {
    enemy().footStep();
    const auto sounds = played("/Creature");
    ASSERT_EQ(sounds.size(), static_cast<std::size_t>(i + 1));
    if (i > 0) {
      EXPECT_NE(sounds[i], sounds[i - 1]) << "step " << i << " repeats";
    }
  }
  EXPECT_EQ(enemy().m_FootstepSoundsGround.size(), 3u);
}

}  // namespace
}  // namespace game::test
