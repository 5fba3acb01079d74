// Joints between bodies, in the world and as components of a rag doll.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "physics_scene.h"
#include "scene_parts.h"
#include "wf/physics/body_joint.h"

namespace wf {
namespace {

using test::add_dynamic;
using test::kStep;

// Degrees between the hook-to-bob direction and straight down.
float angle_off_down(const physics::PhysicsWorld& world, physics::BodyId bob, glm::vec3 hook) {
  // The bob must not sit exactly on the hook, as a zero vector cannot be normalized.
  const glm::vec3 along = glm::normalize(world.body_pose(bob).position - hook);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
  // the clamp prevents that. A direction of (0.5, -0.866, 0) comes out as 30 degrees.
  return glm::degrees(std::acos(std::clamp(glm::dot(along, glm::vec3(0, -1, 0)), -1.0f, 1.0f)));
}

// One row of the swing table. GoogleTest finds PrintTo by argument lookup and prints the name in
// place of the raw bytes of the struct.
struct SwingCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  physics::JointKind kind;
  // A push of 3 lifts a free bob by 9 / (2 * 9.81) = 0.459 units; at length 1 the cosine is then
  // 0.541, which is the 57 degrees noted in the table.
  glm::vec3 push;  // the bob's starting velocity
  float widest;    // the largest angle off straight down it may reach, degrees
  // Guards against a joint that passes by hardly letting the bob move; 0 where the bob is meant to
  // stay put.
  float at_least;  // and the smallest widest swing it must reach
  friend void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }
};

class JointSwing : public ::testing::TestWithParam<SwingCase> {};

// A bob hangs 1 unit below a kinematic hook and is pushed sideways; the
// joint keeps it at the hook and inside its limits.
TEST_P(JointSwing, KeepsTheBobAtTheAnchorAndInsideTheLimits) {
  const SwingCase& c = GetParam();
  physics::PhysicsWorld world;
  const glm::vec3 hook{0, 5, 0};
  physics::BodyDesc hook_desc;
  hook_desc.kinematic = true;
  hook_desc.pose.position = hook;
  const physics::BodyId anchor_body = world.add_body(hook_desc);
  const physics::BodyId bob =
      add_dynamic(world, hook - glm::vec3(0, 1, 0), physics::SphereShape{0.2f});

  physics::JointDesc joint;
  joint.body = bob;
  joint.connected = anchor_body;
  joint.kind = c.kind;
  joint.anchor = hook;
  // The hinge pin lies along z, so the bob may turn only in the x-y plane: a push along x swings
  // it, a push along z goes against the pin. For the cone the axis points from the hook down to
  // the bob.
  joint.axis = c.kind == physics::JointKind::hinge ? glm::vec3(0, 0, 1) : glm::vec3(0, -1, 0);
  // The limits for both kinds are filled in whatever the case. The table allows 4 degrees of
  // overshoot: 34 for the cone's 30 and 24 for the hinge's 20.
  joint.swing_limit_degrees = 30;
  joint.twist_limit_degrees = 20;
  joint.low_limit_degrees = -20;
  joint.high_limit_degrees = 20;
  const physics::JointId id = world.add_joint(joint);
  world.set_linear_velocity(bob, c.push);

  float widest = 0;
  float widest_gap = 0;
  // 150 steps are 3 seconds, while a pendulum of length 1 takes about 2 for a full swing, so the
  // widest point falls inside the loop.
  for (int i = 0; i < 150; ++i) {
    world.step(kStep);
    widest = std::max(widest, angle_off_down(world, bob, hook));
    const auto [on_bob, on_hook] = world.joint_anchors(id);
    // The two anchors are the same point as seen from each body, so their distance is how far the
    // joint has been pulled apart. The worst step counts, not the last.
    widest_gap = std::max(widest_gap, glm::distance(on_bob, on_hook));
  }
  EXPECT_LE(widest, c.widest);
  EXPECT_GE(widest, c.at_least);
  EXPECT_LT(widest_gap, 0.05f);
  EXPECT_NEAR(glm::distance(world.body_pose(bob).position, hook), 1.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, JointSwing,
    ::testing::Values(
        // Unlimited, this push would carry the bob to about 57 degrees.
        SwingCase{
            "cone_stops_a_swing_at_its_cone", physics::JointKind::cone_twist, {3, 0, 0}, 34, 25},
        SwingCase{"cone_limits_every_direction", physics::JointKind::cone_twist, {0, 0, 3}, 34, 25},
        SwingCase{"hinge_stops_at_its_limit", physics::JointKind::hinge, {3, 0, 0}, 24, 15},
        SwingCase{"hinge_does_not_turn_off_its_pin", physics::JointKind::hinge, {0, 0, 3}, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Two kinds of refusal are told apart: an id the world does not know throws out_of_range, while a
// description that makes no sense throws invalid_argument.
TEST(Joint, GoesWithEitherOfItsBodiesAndRefusesBadDescriptions) {
  physics::PhysicsWorld world;
  const physics::BodyId a = add_dynamic(world, {0, 1, 0}, physics::SphereShape{0.2f});
  const physics::BodyId b = add_dynamic(world, {0, 2, 0}, physics::SphereShape{0.2f});
  physics::JointDesc desc;
  desc.body = a;
  desc.connected = b;
  desc.anchor = {0, 1.5f, 0};
  const physics::JointId joint = world.add_joint(desc);
  EXPECT_TRUE(world.has_joint(joint));
  // Only the connected body is removed here; the joint has to go although desc.body still exists.
  world.remove_body(b);
  EXPECT_FALSE(world.has_joint(joint));
  EXPECT_THROW(world.remove_joint(joint), std::out_of_range);
  EXPECT_THROW(world.joint_anchors(joint), std::out_of_range);

  const physics::BodyId c = add_dynamic(world, {0, 3, 0}, physics::SphereShape{0.2f});
  desc.connected = a;
  EXPECT_THROW(world.add_joint(desc), std::invalid_argument);  // a body with itself
  desc.connected = c;
  // A zero axis has no direction. Each bad value is put right before the next is tried, so that
  // every throw has a single cause.
  desc.axis = {0, 0, 0};
  EXPECT_THROW(world.add_joint(desc), std::invalid_argument);
  desc.axis = {0, 1, 0};
  desc.anchor = {NAN, 0, 0};
  EXPECT_THROW(world.add_joint(desc), std::invalid_argument);
  desc.anchor = {0, 0, 0};
  desc.connected = static_cast<physics::BodyId>(999);
  EXPECT_THROW(world.add_joint(desc), std::out_of_range);
}

}  // namespace

namespace test {
namespace {

// Pelvis, spine and head in a column, two legs hanging from the pelvis, each
// limb joined to the part above it. Kinematic, as a living creature's are.
constexpr const char* kJointedCreature = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [100, 1, 100]}}]},
  {"name": "Creature",
   "children": [
     {"name": "Pelvis", "position": [0, 1.0, 0],
      "components": [{"type": "RigidBody", "fields": {"kinematic": true, "mass": 3}},
                     {"type": "BoxCollider", "fields": {"size": [0.4, 0.25, 0.25]}}],
      "children": [
        {"name": "Spine", "position": [0, 0.4, 0],
         "components": [{"type": "RigidBody", "fields": {"kinematic": true, "mass": 3}},
                        {"type": "BoxCollider", "fields": {"size": [0.4, 0.5, 0.25]}},
                        {"type": "BodyJoint", "fields": {"connectedBody": "/Creature/Pelvis",
                          "anchor": [0, -0.25, 0], "swingLimit": 20, "twistLimit": 10}}],
         "children": [
           {"name": "Head", "position": [0, 0.45, 0],
            "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                           {"type": "SphereCollider", "fields": {"radius": 0.15}},
                           {"type": "BodyJoint", "fields": {"connectedBody": "/Creature/Pelvis/Spine",
                             "anchor": [0, -0.15, 0], "swingLimit": 30}}]}]},
        {"name": "LeftLeg", "position": [-0.12, -0.5, 0],
         "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                        {"type": "CapsuleCollider", "fields": {"radius": 0.08, "height": 0.7}},
                        {"type": "BodyJoint", "fields": {"connectedBody": "/Creature/Pelvis",
                          "kind": "hinge", "anchor": [0, 0.4, 0], "axis": [1, 0, 0],
                          "lowLimit": -80, "highLimit": 30}}]},
        {"name": "RightLeg", "position": [0.12, -0.5, 0],
         "components": [{"type": "RigidBody", "fields": {"kinematic": true}},
                        {"type": "CapsuleCollider", "fields": {"radius": 0.08, "height": 0.7}},
                        {"type": "BodyJoint", "fields": {"connectedBody": "/Creature/Pelvis",
                          "kind": "hinge", "anchor": [0, 0.4, 0], "axis": [1, 0, 0],
                          "lowLimit": -80, "highLimit": 30}}]}]}]}
]})";

// Works on the creature loaded from the scene text above, so a test must call load before using
// either helper.
class RagDollJoints : public PhysicsScene {
 protected:
  // Four joints for the five bodies: the pelvis is the root and has none of its own.
  std::vector<physics::BodyJoint*> joints() {
    return at("/Creature").get_components_in_children<physics::BodyJoint>();
  }
  // Largest distance between the two anchors of a joint, over the whole figure, and 0 if there are
  // no joints. Call it only while the joints hold, since joint_anchors throws for a joint the
  // world no longer has.
  float widest_gap() {
    physics::PhysicsWorld& world = engine->system<physics::PhysicsSystem>().world();
    float widest = 0;
    for (physics::BodyJoint* joint : joints()) {
      const auto [a, b] =
          world.joint_anchors(engine->system<physics::PhysicsSystem>().joint_id(*joint));
      widest = std::max(widest, glm::distance(a, b));
    }
    return widest;
  }
};

TEST_F(RagDollJoints, KinematicPartsFollowThenFallInOnePieceWithTheirVelocity) {
  load("scenes/creature.json", kJointedCreature);
  // The joints are checked only after a physics step has run on the loaded scene.
  steps(1);
  for (physics::BodyJoint* joint : joints())
    EXPECT_TRUE(joint->holding()) << joint->object().name();

  // Alive: moved along at 2 units per second, the parts follow exactly.
  Transform& root = at("/Creature").transform();
  for (int i = 0; i < 20; ++i) {
    // Only the root is moved; the parts follow as its children. 2 * kStep per step is 2 units per
    // second as long as the engine's fixed step equals kStep.
    root.translate({2 * kStep, 0, 0});
    steps(1);
  }
  // 20 steps of 0.04 units make 0.8. The height is the sum of the offsets down the chain, 1.0 +
  // 0.4 + 0.45 = 1.85, unchanged by the walk.
  EXPECT_NEAR(at("/Creature/Pelvis/Spine/Head").transform().position().x, 0.8f, 1e-4f);
  EXPECT_NEAR(at("/Creature/Pelvis/Spine/Head").transform().position().y, 1.85f, 1e-4f);

  // Dead: dynamic, each part keeps the velocity it had following the figure.
  const std::vector<physics::RigidBody*> parts =
      at("/Creature").get_components_in_children<physics::RigidBody>();
  ASSERT_EQ(parts.size(), 5u);
  // All parts are released before any velocity is read, and no step runs in between, so neither
  // gravity nor the joints have altered what was carried over.
  for (physics::RigidBody* body : parts) body->set_kinematic(false);
  for (physics::RigidBody* body : parts)
    EXPECT_NEAR(body->velocity().x, 2.0f, 0.05f) << body->object().name();

  float widest = 0;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    // Measured after each of the 300 steps, because a joint could be torn open during the fall and
    // close again by the end.
    widest = std::max(widest, widest_gap());
  }
  EXPECT_LT(widest, 0.1f);  // limbs stay attached all the way down
  EXPECT_LT(at("/Creature/Pelvis/Spine/Head").transform().position().y, 0.5f);
  for (physics::RigidBody* body : parts) {
    // The ground box is 1 thick and centred at y = -0.5, so its top is y = 0. A centre between 0
    // and 0.5 means the part neither sank through nor was left standing.
    const float y = body->transform().position().y;
    EXPECT_GT(y, 0.0f) << body->object().name();
    EXPECT_LT(y, 0.5f) << body->object().name();
    // After 6 seconds the heap has to be at rest; joints working against each other would keep it
    // twitching.
    EXPECT_LT(body->speed(), 0.05f) << body->object().name();
  }
}

TEST_F(RagDollJoints, AJointWaitsForItsBodiesAndIsMadeAgainWhenTheyReturn) {
  load("scenes/creature.json", kJointedCreature);
  steps(1);
  auto& head_joint = part<physics::BodyJoint>("/Creature/Pelvis/Spine/Head");
  // The spine is one end of two joints, its own to the pelvis and the head's to the spine. Both
  // let go at once, without a step in between.
  part<physics::RigidBody>("/Creature/Pelvis/Spine").set_enabled(false);
  EXPECT_FALSE(head_joint.holding());
  EXPECT_FALSE(part<physics::BodyJoint>("/Creature/Pelvis/Spine").holding());
  part<physics::RigidBody>("/Creature/Pelvis/Spine").set_enabled(true);
  // Letting go is immediate, but the joints are checked again only after a step has passed with
  // the body back.
  steps(1);
  EXPECT_TRUE(head_joint.holding());
  EXPECT_TRUE(part<physics::BodyJoint>("/Creature/Pelvis/Spine").holding());
  // Here both bodies stay enabled, so switching off the joint component is enough by itself to
  // release it.
  head_joint.set_enabled(false);
  EXPECT_FALSE(head_joint.holding());
}

}  // namespace
}  // namespace test
}  // namespace wf
