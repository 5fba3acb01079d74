// Rigid bodies, rag dolls and bad physics content inside the engine.
#include <gmock/gmock.h>

#include "scene_parts.h"

namespace wf::test {
namespace {

using ::testing::HasSubstr;

TEST_F(PhysicsScene, DynamicBodiesMoveTheirObjectsWhateverTheComponentOrder) {
  // The second crate lists its collider first: it must still ride its body.
  load("scenes/crates.json", floor_scene(R"(,
    {"name": "BodyFirst", "position": [-2, 3, 0],
     "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},
    {"name": "ColliderFirst", "position": [2, 3, 0],
     "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]})"));
  // Ten steps leave both crates in the air. Speed is read from the body and height from the
  // object, so the test also sees that the simulated pose reaches the transform.
  steps(10);
  for (const char* crate : {"/BodyFirst", "/ColliderFirst"}) {
    EXPECT_LT(part<physics::RigidBody>(crate).velocity().y, -1.0f) << crate;
    EXPECT_LT(at(crate).transform().position().y, 3.0f) << crate;
  }
  steps(150);
  for (const char* crate : {"/BodyFirst", "/ColliderFirst"}) {
    // A resting height of 0.5 needs the collider to move with the body. A collider left behind as
    // static would not hold the crate up there.
    EXPECT_NEAR(at(crate).transform().position().y, 0.5f, 0.02f) << crate;
    EXPECT_LT(part<physics::RigidBody>(crate).speed(), 0.05f) << crate;
  }

  // Moving the object from code places the body there.
  at("/BodyFirst").transform().set_position({-6, 3, 0});
  steps(10);
  // If the new position did not reach the body, the next step would write the old pose back and x
  // would return to -2. The height between 0.5 and 3 shows that the crate is falling again from
  // its new place.
  const vec3 p = at("/BodyFirst").transform().position();
  EXPECT_NEAR(p.x, -6.0f, 1e-3f);
  EXPECT_LT(p.y, 3.0f);
  EXPECT_GT(p.y, 0.5f);
}

TEST_F(PhysicsScene, KinematicBodyFollowsItsObjectWithTheVelocityOfTheMotion) {
  load("scenes/lift.json", floor_scene(R"(,
    {"name": "Lift", "position": [0, 1, 0],
     "components": [{"type": "RigidBody", "fields": {"kinematic": true}}, {"type": "BoxCollider"}]})"));
  Transform& lift = at("/Lift").transform();
  // The engine's own step length, needed to turn a shift per step into a velocity.
  const float dt = engine->time().fixed_delta();
  for (int i = 0; i < 5; ++i) {
    // One shift before one step: the body sees 0.1 units of motion in each step and reports 0.1 /
    // dt.
    lift.translate({0.1f, 0, 0});
    steps(1);
  }
  EXPECT_NEAR(part<physics::RigidBody>("/Lift").velocity().x, 0.1f / dt, 1e-2f);
  // Cast down at the x the lift has reached after five shifts of 0.1. It has to meet the lift
  // before the floor, so the collider has moved along with the object.
  const auto hit = physics::raycast({0.5f, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &at("/Lift"));
  // A step without a shift brings the speed back to zero; the velocity of the last motion must not
  // linger.
  steps(1);
  EXPECT_NEAR(part<physics::RigidBody>("/Lift").speed(), 0.0f, 1e-4f);
  EXPECT_NEAR(lift.position().x, 0.5f, 1e-5f);  // the body never moves its object
}

// A creature of kinematic parts with disabled colliders, as it stands while
// alive, over height-field ground; the arm hangs below the torso.
constexpr std::string_view kCreature = R"({"objects": [
  {"name": "Ground", "position": [-10, 0, -10],
   "components": [{"type": "GroundCollider",
                   "fields": {"columns": 3, "rows": 3, "cellSize": 10,
                              "heights": [0, 0, 0, 0, 0, 0, 0, 0, 0]}}]},
  {"name": "Creature",
   "children": [
     {"name": "Head", "position": [0, 1.6, 0],
      "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                     {"type": "SphereCollider", "enabled": false, "fields": {"radius": 0.15}}]},
     {"name": "Torso", "position": [0, 1.1, 0], "rotation": [0, 0, 6],
      "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                     {"type": "BoxCollider", "enabled": false, "fields": {"size": [0.4, 0.6, 0.25]}}],
      "children": [
        {"name": "Arm", "position": [-0.35, 0, 0], "rotation": [0, 0, 12],
         "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                        {"type": "CapsuleCollider", "enabled": false,
                         "fields": {"radius": 0.06, "height": 0.6}}]}]},
     {"name": "LeftLeg", "position": [-0.12, 0.45, 0], "rotation": [0, 0, 8],
      "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                     {"type": "CapsuleCollider", "enabled": false, "fields": {"radius": 0.08, "height": 0.8}}]},
     {"name": "RightLeg", "position": [0.12, 0.45, 0], "rotation": [0, 0, -5],
      "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                     {"type": "CapsuleCollider", "enabled": false, "fields": {"radius": 0.08, "height": 0.8}}]}
   ]}
]})";

TEST_F(PhysicsScene, RagDollFallsAndRestsWhenSwitchedToDynamic) {
  load("scenes/creature.json", kCreature);
  // The search reaches below the direct children, so the arm under the torso is among the five.
  const std::vector<physics::RigidBody*> parts =
      at("/Creature").get_components_in_children<physics::RigidBody>();
  ASSERT_EQ(parts.size(), 5u);

  // Alive: the parts walk with the creature and stand where it puts them.
  at("/Creature").transform().set_position({3, 0, 0});
  steps(20);
  // The head is 1.6 above the creature's origin, and moving the parent by 3 must carry it along
  // exactly. A kinematic body that wrote its own pose back could disturb this.
  EXPECT_EQ(at("/Creature/Head").transform().position(), vec3(3, 1.6f, 0));
  // The ray runs straight down through the head and torso, so reaching the ground proves that
  // their disabled colliders do not count.
  const auto down = physics::raycast({3, 5, 0}, {0, -1, 0}, 10);  // the colliders are off
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->object, &at("/Ground"));

  for (physics::RigidBody* body : parts) {
    // Collider first, then dynamic, with no step in between: once the body starts to fall it
    // already has something to land on.
    body->get_component<physics::Collider>()->set_enabled(true);
    body->set_kinematic(false);
  }
  // Enough steps for the parts to fall, collide and come to rest, as the speed check below
  // requires.
  steps(400);
  physics::PhysicsWorld& world = engine->system<physics::PhysicsSystem>().world();
  EXPECT_LT(at("/Creature/Head").transform().position().y, 0.4f);
  for (physics::RigidBody* body : parts) {
    const Transform& t = body->transform();
    EXPECT_GT(t.position().y, 0.0f) << t.object().name();  // on the ground, not through it
    EXPECT_LT(t.position().y, 0.45f) << t.object().name();
    EXPECT_LT(body->speed(), 0.05f) << t.object().name();
    // Written parents first, so the arm under the torso sits where its body is.
    const physics::Pose pose =
        world.body_pose(engine->system<physics::PhysicsSystem>().body_id(*body));
    // Both positions are in world space. For the arm this is the telling case: its transform is
    // stored relative to the torso, which has itself been moved by the simulation.
    EXPECT_LT(glm::distance(t.position(), pose.position), 1e-4f) << t.object().name();
  }
}

// One row of the table below: a component with a bad value and a piece of the message it must
// cause.
struct BadContent {
  const char* name;
  const char* component;  // JSON of the one component on "/Bad"
  const char* problem;
  // GoogleTest finds this by its name and signature and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const BadContent& c, std::ostream* os) { *os << c.name; }
};

class PhysicsContent : public PhysicsScene, public ::testing::WithParamInterface<BadContent> {};

TEST_P(PhysicsContent, BadValuesAreReportedAndLeftOutOfTheWorld) {
  const BadContent& c = GetParam();
  // Doubled braces come out as single ones in the formatted text; the lone pair inside the array
  // takes the component's JSON.
  load("scenes/bad.json",
       fmt::format(R"({{"objects": [{{"name": "Bad", "components": [{}]}}]}})", c.component));
  std::vector<std::string> errors;
  for (const LogLine& line : log.lines()) {
    // Only error lines are collected, so notes at other levels do not upset the count.
    if (line.level == LogLevel::error) errors.push_back(line.text);
  }
  // Exactly one: the problem must be reported, and not once more for the same component.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("\"/Bad\""));
  EXPECT_THAT(errors[0], HasSubstr(c.problem));
  const physics::PhysicsSystem& physics = engine->system<physics::PhysicsSystem>();
  // A case carries one component, so a lookup that finds nothing is normal and its check is
  // skipped. Where the component is there, it still exists on the object but has no counterpart in
  // the world, which its id of none shows.
  if (auto* collider = at("/Bad").get_component<physics::Collider>()) {
    EXPECT_EQ(physics.collider_id(*collider), physics::ColliderId::none);
  }
  if (auto* body = at("/Bad").get_component<physics::RigidBody>()) {
    EXPECT_EQ(physics.body_id(*body), physics::BodyId::none);
  }
  // Stepping must cope with components that never got an id.
  steps(2);  // and the steps go on without it
}

// Each row spoils one value: a zero extent, 3 heights where 3 x 3 samples need 9, an index of -1,
// layer 40 in a range up to 31, no mass, a slope of 120. The case name becomes part of the test
// name, so it has to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsContent,
    ::testing::Values(
        BadContent{"flat_box", R"({"type": "BoxCollider", "fields": {"size": [0, 1, 1]}})",
                   "box half extents must be positive"},
        BadContent{
            "short_height_field",
            R"({"type": "GroundCollider", "fields": {"columns": 3, "rows": 3, "heights": [0, 0, 0]}})",
            "sample count"},
        BadContent{"negative_index",
                   R"({"type": "GroundCollider",
                       "fields": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, -1]}})",
                   "index out of range"},
        BadContent{"layer", R"({"type": "SphereCollider", "fields": {"layer": 40}})",
                   "layer must be 0..31"},
        BadContent{"massless", R"({"type": "RigidBody", "fields": {"mass": 0}})",
                   "mass must be positive"},
        BadContent{"slope", R"({"type": "CharacterController", "fields": {"slopeLimit": 120}})",
                   "slope limit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, SceneFilesDeclareEveryPhysicsComponent) {
  // The values differ from one field to the next, so one read into the wrong place is likely to
  // show. Several colliders on one object are allowed.
  load("scenes/all.json", R"({"objects": [{"name": "All", "components": [
    {"type": "RigidBody", "fields": {"mass": 3, "kinematic": true, "freezeRotation": true}},
    {"type": "BoxCollider", "fields": {"size": [1, 2, 3], "center": [0, 1, 0], "layer": 2,
                                       "navigation": "obstacle"}},
    {"type": "SphereCollider", "fields": {"radius": 2, "trigger": true}},
    {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5}},
    {"type": "CharacterController", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
                                               "stepOffset": 0.2, "slopeLimit": 50, "skinWidth": 0.02}}]},
    {"name": "Ground", "components": [{"type": "GroundCollider", "fields": {
      "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "triangles": [0, 1, 2], "navigation": "walkable",
      "navArea": 2}}]}]})");
  const physics::RigidBody& body = part<physics::RigidBody>("/All");
  EXPECT_EQ(body.mass, 3.0f);
  EXPECT_TRUE(body.kinematic && body.freezeRotation);
  // The file holds the word "obstacle"; loading turns it into the enum value.
  EXPECT_EQ(part<physics::BoxCollider>("/All").navigation, physics::NavigationRole::obstacle);
  EXPECT_EQ(part<physics::CharacterController>("/All").stepOffset, 0.2f);
  EXPECT_EQ(part<physics::GroundCollider>("/Ground").navArea, 2);
  // An empty log means that the values were not just read but also accepted without complaint.
  EXPECT_TRUE(log.lines().empty());

  // The loader names what it cannot read.
  data.write("scenes/typo.json", R"({"objects": [{"name": "X", "components": [
    {"type": "SphereCollider", "fields": {"navigation": "flying"}}]}]})");
  // An unreadable word makes the whole load fail and return null. That differs from the bad values
  // above, where the scene loads and only the component is left out of the world.
  EXPECT_EQ(engine->load_scene_file_now("scenes/typo.json"), nullptr);
  EXPECT_THAT(engine->failure(), HasSubstr("SphereCollider.navigation"));
}

}  // namespace
}  // namespace wf::test

namespace wf::test {
namespace {

TEST_F(PhysicsScene, RootMotionGoesThroughTheControllerAndStopsAtWalls) {
  load("scenes/walk.json", floor_scene(R"(,
    {"name": "Walker", "position": [0, 0.05, 0], "components": [{"type": "CharacterController"}]},
    {"name": "Wall", "position": [0, 1, 2], "scale": [4, 2, 0.2], "components": [{"type": "BoxCollider"}]})"));
  // The walker starts 0.05 above the floor; two steps run before any motion is asked of it.
  steps(2);
  auto& controller = part<physics::CharacterController>("/Walker");
  // The calls go through the interface, which knows nothing of controllers, while the switch below
  // uses the controller itself.
  MotionReceiver& receiver = controller;
  for (int i = 0; i < 40; ++i) {
    // The motion is accepted even when the wall cuts it short: true says that the controller took
    // charge of it, not that the full distance was covered.
    EXPECT_TRUE(receiver.receive_root_motion({0, 0, 0.1f}));
    steps(1);
  }
  // Forty requests of 0.1 add up to 4 units, twice the way to the wall's centre at z = 2. Ending
  // between 1 and 2 shows that the walker moved and was then held back.
  EXPECT_LT(at("/Walker").transform().position().z, 2.0f) << "the wall stops animated motion too";
  EXPECT_GT(at("/Walker").transform().position().z, 1.0f);

  controller.set_enabled(false);
  const vec3 before = at("/Walker").transform().position();
  EXPECT_FALSE(receiver.receive_root_motion({0, 0, -1}));
  // No step runs after the refused request, so the position can be compared exactly.
  EXPECT_EQ(at("/Walker").transform().position(), before)
      << "a disabled controller refuses and moves nothing";
}

}  // namespace
}  // namespace wf::test
