// Trigger and collision events as components receive them.
#include <gmock/gmock.h>

#include <cmath>

#include "scene_parts.h"

namespace wf::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Collapses runs of "stay X" so sequences read enter, stay..., exit.
std::vector<std::string> phases(const std::vector<std::string>& events) {
  std::vector<std::string> out;
  for (const std::string& e : events) {
    // Only adjacent equal stays are dropped: enter, stay, stay, exit becomes enter, stay, exit. A
    // repeated enter or exit is kept, so a doubled event still fails the tests that compare
    // against this result.
    if (!out.empty() && out.back() == e && e.starts_with("stay")) continue;
    out.push_back(e);
  }
  return out;
}

TEST_F(PhysicsScene, WalkingThroughATriggerEntersStaysAndExitsOnBothSides) {
  load("scenes/walk.json", floor_scene(R"(,
    {"name": "Zone", "position": [3, 1, 0],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [2, 2, 2]}},
                    {"type": "Recorder"}]},
    {"name": "Hero",
     "components": [{"type": "CharacterController"}, {"type": "Recorder"},
                    {"type": "Walker", "fields": {"velocity": [2, 0, 0]}}]})"));
  // 200 steps are four seconds, so Hero walks from x = 0 to about x = 8. Zone spans x = 2 to 4,
  // and with the capsule's radius of 0.5 the overlap lasts from 1.5 to 4.5, leaving plenty of walk
  // for the exit to be seen.
  steps(200);
  EXPECT_THAT(phases(events_of("/Zone")), ElementsAre("enter Hero", "stay Hero", "exit Hero"));
  EXPECT_THAT(phases(events_of("/Hero")), ElementsAre("enter Zone", "stay Zone", "exit Zone"));
  // One stay per step inside: the 1-unit capsule overlaps the 2-unit box
  // over 3 units of a walk at 2 units per second.
  const auto& zone = events_of("/Zone");
  const auto stays = std::count(zone.begin(), zone.end(), "stay Hero");
  // With a step of 0.02 s, 1.5 s inside gives about 75 stays. The slack of 3 covers the steps at
  // the two edges, where the first one raises the enter instead.
  EXPECT_NEAR(static_cast<double>(stays), 1.5 / engine->time().fixed_delta(), 3.0);
  EXPECT_THAT(events_of("/Floor"), IsEmpty());  // a controller raises no collisions
}

enum class Ending {
  disable_trigger,
  disable_controller,
  deactivate_hero,
  destroy_hero,
  destroy_zone
};

// One way for an overlap to end, and who watches it. The survivor is a scene path, as part()
// takes, while the other party is the bare name that appears in event strings, hence "/Hero"
// beside "Zone".
struct EndingCase {
  const char* name;
  Ending ending;
  const char* survivor;  // the party whose recorder outlives the ending
  const char* other;     // the party it sees leave
  // GoogleTest finds this by argument lookup and prints the case name in its messages; without it
  // the struct would show as raw bytes.
  friend void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }
};

// PhysicsScene already brings the GoogleTest fixture base, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class TriggerEnding : public PhysicsScene, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TriggerEnding, SendsTheExitOnceWhileBothPartiesExist) {
  const EndingCase& c = GetParam();
  load("scenes/stand.json", floor_scene(R"(,
    {"name": "Zone", "position": [0, 1, 0],
     "components": [{"type": "SphereCollider", "fields": {"trigger": true, "radius": 2}},
                    {"type": "Recorder"}]},
    {"name": "Hero", "components": [{"type": "CharacterController"}, {"type": "Recorder"}]})"));
  steps(3);
  // This reference is used after the ending, so the survivor must never sit on the object that the
  // case destroys.
  Recorder& survivor = part<Recorder>(c.survivor);
  const std::string other = c.other;
  ASSERT_THAT(phases(survivor.events), ElementsAre("enter " + other, "stay " + other));
  // Dropping the enter and stays lets the checks below compare the whole list, so a late stay or a
  // second exit fails them.
  survivor.events.clear();

  switch (c.ending) {
    case Ending::disable_trigger:
      part<physics::SphereCollider>("/Zone").set_enabled(false);
      break;
    case Ending::disable_controller:
      part<physics::CharacterController>("/Hero").set_enabled(false);
      break;
    case Ending::deactivate_hero:
      at("/Hero").set_active(false);
      break;
    case Ending::destroy_hero:
      engine->destroy(at("/Hero"));
      break;
    case Ending::destroy_zone:
      engine->destroy(at("/Zone"));
      break;
  }
  frames(1, 0.001f);  // ends the frame (destruction) without a physics step
  EXPECT_THAT(survivor.events, ElementsAre("exit " + other));
  // Further physics steps must not report the same departure again, even though the exit was
  // already delivered outside a step.
  steps(5);
  EXPECT_THAT(survivor.events, ElementsAre("exit " + other));
}

// The watcher is always on the opposite side from the change: Hero for what happens to Zone, Zone
// for what happens to Hero. The names become test name suffixes, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, TriggerEnding,
    ::testing::Values(EndingCase{"disable_trigger", Ending::disable_trigger, "/Hero", "Zone"},
                      EndingCase{"disable_controller", Ending::disable_controller, "/Zone", "Hero"},
                      EndingCase{"deactivate_hero", Ending::deactivate_hero, "/Zone", "Hero"},
                      EndingCase{"destroy_hero", Ending::destroy_hero, "/Zone", "Hero"},
                      EndingCase{"destroy_zone", Ending::destroy_zone, "/Hero", "Zone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, ReenablingInsideATriggerEntersAgain) {
  load("scenes/stand.json", floor_scene(R"(,
    {"name": "Zone", "position": [0, 1, 0],
     "components": [{"type": "SphereCollider", "fields": {"trigger": true, "radius": 2}},
                    {"type": "Recorder"}]},
    {"name": "Hero", "components": [{"type": "CharacterController"}]})"));
  // The first step gives the enter and the second the one stay. The list is compared without
  // phases(), so changing a step count here changes the expected events.
  steps(2);
  auto& controller = part<physics::CharacterController>("/Hero");
  controller.set_enabled(false);
  controller.set_enabled(true);  // before any step: the world never saw it leave
  // Disabling has already sent the exit, so these two steps add a fresh enter and one stay rather
  // than two more stays.
  steps(2);
  EXPECT_THAT(events_of("/Zone"),
              ElementsAre("enter Hero", "stay Hero", "exit Hero", "enter Hero", "stay Hero"));
}

TEST_F(PhysicsScene, SphereTriggerGrowsAndFollowsItsObject) {
  // A sensor on a creature that has no body of its own: it moves with its object.
  load("scenes/sense.json", floor_scene(R"(,
    {"name": "Creature", "position": [0, 1, 0],
     "components": [{"type": "SphereCollider", "fields": {"trigger": true, "radius": 1}},
                    {"type": "Recorder"}]},
    {"name": "Hero", "position": [4, 0, 0], "components": [{"type": "CharacterController"}]})"));
  steps(2);
  EXPECT_THAT(events_of("/Creature"), IsEmpty());
  // Hero's capsule starts at x = 3.5 (4 less its radius of 0.5). A radius of 1 reaches only x = 1,
  // while 4 reaches past the capsule's near side.
  part<physics::SphereCollider>("/Creature").set_radius(4.0f);
  steps(1);
  EXPECT_THAT(events_of("/Creature"), ElementsAre("enter Hero"));
  // Now the sphere ends at x = -16, far from Hero. Moving the transform alone must carry the
  // trigger along by the next step.
  at("/Creature").transform().set_position({-20, 1, 0});
  steps(1);
  EXPECT_THAT(events_of("/Creature"), ElementsAre("enter Hero", "exit Hero"));
}

TEST_F(PhysicsScene, CollisionNamesTheOtherPartyAndTheImpactSpeed) {
  // The crate's collider sits on a child: the crate (the body's object) is
  // the party, and its own components hear of the contact too.
  const float drop = 3.0f;
  // The doubled braces are literal ones for fmt::format; the single {} takes the height. The unit
  // box is centred at 3.5, so its underside starts 3 units above the floor.
  load("scenes/drop.json", floor_scene(fmt::format(R"(,
    {{"name": "Crate", "position": [0, {}, 0],
     "components": [{{"type": "RigidBody"}}, {{"type": "Recorder"}}],
     "children": [{{"name": "Lid", "components": [{{"type": "BoxCollider"}}, {{"type": "Recorder"}}]}}]}})",
                                                   0.5f + drop)));
  // The fall takes about 0.78 s, some 39 steps; the rest of the three seconds gives the crate time
  // to lie still.
  steps(150);
  const auto& floor = part<Recorder>("/Floor").hits;
  ASSERT_EQ(floor.size(), 1u);  // lying still afterwards raises no more
  EXPECT_EQ(floor[0].collider_object, "Lid");
  EXPECT_EQ(floor[0].object, "Crate");
  EXPECT_TRUE(floor[0].has_body);
  // Free fall over 3 units gives sqrt(2 * 9.81 * 3), about 7.67. Each step adds roughly 0.2 to the
  // speed, so the tolerance is about two steps' worth.
  EXPECT_NEAR(floor[0].relative_speed, std::sqrt(2.0f * 9.81f * drop), 0.4f);

  for (const char* side : {"/Crate", "/Crate/Lid"}) {
    const auto& hits = part<Recorder>(side).hits;
    ASSERT_EQ(hits.size(), 1u) << side;
    EXPECT_EQ(hits[0].object, "Floor");
    EXPECT_FALSE(hits[0].has_body);
    EXPECT_FLOAT_EQ(hits[0].relative_speed, floor[0].relative_speed);
    // The floor rises toward the falling crate, seen from the crate.
    EXPECT_NEAR(hits[0].relative_velocity.y, floor[0].relative_speed, 1e-4f);
    // The relative velocity is the other party's minus the receiver's own, so the floor sees the
    // crate coming down at about -7.67 and the crate sees the same number with the sign turned.
    EXPECT_NEAR(floor[0].relative_velocity.y, -floor[0].relative_speed, 1e-4f);
  }
}

TEST_F(PhysicsScene, KinematicPartHitByAFastBodyHearsOfItOnce) {
  // Without gravity the bullet keeps its height and its speed, so the impact can be checked
  // against exactly 30 along x.
  engine->system<physics::PhysicsSystem>().world().set_gravity(vec3(0));
  load("scenes/shot.json", floor_scene(R"(,
    {"name": "Creature", "position": [0, 2, 0],
     "children": [{"name": "Leg", "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                                                  {"type": "CapsuleCollider", "fields": {"radius": 0.2}},
                                                  {"type": "Recorder"}]}]},
    {"name": "Bullet", "tag": "bullet", "position": [-3, 2, 0],
     "components": [{"type": "RigidBody", "fields": {"mass": 0.05}},
                    {"type": "SphereCollider", "fields": {"radius": 0.05}}]})"));
  part<physics::RigidBody>("/Bullet").set_velocity({30, 0, 0});
  // At 30 units per second the bullet covers 0.6 units a step and meets the leg around the fifth.
  // The remaining steps would show a second hit if one were raised.
  steps(20);
  const auto& hits = part<Recorder>("/Creature/Leg").hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, "Bullet");
  EXPECT_TRUE(hits[0].has_body);
  EXPECT_NEAR(hits[0].relative_speed, 30.0f, 0.01f);
  EXPECT_NEAR(glm::distance(hits[0].relative_velocity, vec3(30, 0, 0)), 0, 0.01f) << "the bullet's";
  // Each also passes on an empty list, so it is the size check above that proves the hit; this one
  // rules out trigger events.
  EXPECT_THAT(part<Recorder>("/Creature/Leg").events, Each(::testing::StartsWith("hit")));
}

}  // namespace
}  // namespace wf::test
