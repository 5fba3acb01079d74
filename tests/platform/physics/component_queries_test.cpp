// Ray and line casts from game code, and controllers on slopes, in a scene.
#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "scene_parts.h"

namespace wf::test {
namespace {

// Along +z at height 1 from z = 0: a trigger, a creature whose torso is a
// child collider of its body, then a wall. A horse stands off to the side.
constexpr std::string_view kRange = R"({"objects": [
  {"name": "Zone", "position": [0, 1, 2],
   "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [4, 4, 1]}}]},
  {"name": "Creature", "position": [0, 0, 5],
   "components": [{"type": "RigidBody", "fields": {"kinematic": true}}],
   "children": [{"name": "Torso", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]}]},
  {"name": "Wall", "position": [0, 1, 10], "components": [{"type": "BoxCollider", "fields": {"size": [10, 4, 1]}}]},
  {"name": "horse", "position": [4, 0, 5], "components": [{"type": "CharacterController"}]}
]})";

TEST_F(PhysicsScene, RaysNameTheBodysObjectAndPassTriggers) {
  load("scenes/range.json", kRange);
  const auto hit = physics::raycast({0, 1, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &at("/Creature"));
  EXPECT_EQ(hit->collider, &part<physics::BoxCollider>("/Creature/Torso"));
  EXPECT_EQ(hit->rigid_body, &part<physics::RigidBody>("/Creature"));
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

  // A ray starting inside the torso does not see it; nor one past its reach.
  EXPECT_EQ(physics::raycast({0, 1, 5}, {0, 0, 1}, 20)->object, &at("/Wall"));
  EXPECT_FALSE(physics::raycast({0, 1, 0}, {0, 0, 1}, 4.4f).has_value());

  // The horse's capsule is seen as the horse, until its controller is off.
  const auto horse = physics::raycast({4, 1, 0}, {0, 0, 1}, 20);
  ASSERT_TRUE(horse.has_value());
  EXPECT_EQ(horse->object, &at("/horse"));
  EXPECT_EQ(horse->rigid_body, nullptr);
  part<physics::CharacterController>("/horse").set_enabled(false);
  EXPECT_EQ(physics::raycast({4, 1, 0}, {0, 0, 1}, 20)->object, &at("/Wall"));

  part<physics::BoxCollider>("/Creature/Torso").set_enabled(false);
  EXPECT_EQ(physics::raycast({0, 1, 0}, {0, 0, 1}, 20)->object, &at("/Wall"));
}

// One object carrying three static boxes side by side along x, at z = 5.
constexpr std::string_view kRack = R"({"objects": [
  {"name": "Rack", "position": [0, 1, 5], "components": [
    {"type": "BoxCollider", "fields": {"center": [-2, 0, 0]}},
    {"type": "BoxCollider", "fields": {"center": [0, 0, 0]}},
    {"type": "BoxCollider", "fields": {"center": [2, 0, 0]}}]}
]})";

TEST_F(PhysicsScene, EveryStaticColliderOfAMovedObjectFollowsItAfterOneIsTakenOff) {
  load("scenes/rack.json", kRack);
  Object& rack = at("/Rack");
  const std::vector<physics::BoxCollider*> boxes = rack.get_components<physics::BoxCollider>();
  ASSERT_EQ(boxes.size(), 3u);
  // Each of the first, middle and last watcher taken off in turn, then put back.
  for (std::size_t off = 0; off < boxes.size(); ++off) {
    SCOPED_TRACE(off);
    boxes[off]->set_enabled(false);
    const float z = 5.0f + 3.0f * static_cast<float>(off + 1);
    rack.transform().set_position({0, 1, z});
    steps(1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const float x = -2.0f + 2.0f * static_cast<float>(i);
      const auto hit = physics::raycast({x, 1, 0}, {0, 0, 1}, 40);
      if (i == off) {
        EXPECT_FALSE(hit.has_value()) << "box " << i << " is off";
        continue;
      }
      ASSERT_TRUE(hit.has_value()) << "box " << i;
      EXPECT_EQ(hit->collider, boxes[i]);
      EXPECT_NEAR(hit->point.z, z - 0.5f, 1e-3f) << "box " << i << " moved with its object";
    }
    boxes[off]->set_enabled(true);
  }
}

TEST_F(PhysicsScene, LinecastsHitOnlyBetweenTheirEnds) {
  load("scenes/range.json", kRange);
  EXPECT_EQ(physics::linecast({0, 1, 0}, {0, 1, 20})->object, &at("/Creature"));
  EXPECT_FALSE(physics::linecast({0, 1, 0}, {0, 1, 4}).has_value());
  EXPECT_FALSE(physics::linecast({0, 1, 0}, {0, 1, 0}).has_value());
  // A degenerate direction, as a normalised zero vector gives, finds nothing.
  EXPECT_FALSE(physics::raycast({0, 1, 0}, vec3(0), 20).has_value());
  EXPECT_FALSE(physics::raycast({0, 1, 0}, vec3(NAN), 20).has_value());
}

// A walk along x onto ground-mesh ramp of `degrees`, rising from x = 0 over
// 4 units to a plateau, beside the floor at y = 0.
struct SlopeWalk {
  const char* name;
  float degrees;
  float start_x;
  float velocity_x;
  bool on_top_at_end;
  bool grounded_throughout;
  friend void PrintTo(const SlopeWalk& c, std::ostream* os) { *os << c.name; }
};

class ControllerSlopes : public PhysicsScene, public ::testing::WithParamInterface<SlopeWalk> {};

TEST_P(ControllerSlopes, WalkableSlopesKeepTheControllerGrounded) {
  const SlopeWalk& c = GetParam();
  const float top = 4.0f * std::tan(glm::radians(c.degrees));
  load("scenes/ramp.json",
       floor_scene(fmt::format(R"(,
    {{"name": "Ramp", "components": [{{"type": "GroundCollider", "fields": {{
      "vertices": [[0, 0, -5], [0, 0, 5], [4, {0}, 5], [4, {0}, -5], [12, {0}, 5], [12, {0}, -5]],
      "triangles": [0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5]}}}}]}},
    {{"name": "Hero", "position": [{1}, {2}, 0],
     "components": [{{"type": "CharacterController"}},
                    {{"type": "Walker", "fields": {{"velocity": [{3}, 0, 0]}}}}]}})",
                               top, c.start_x, c.start_x > 4 ? top : 0.0f, c.velocity_x)));
  steps(200);  // four seconds: eight units of walking
  const vec3 end = at("/Hero").transform().position();
  const Walker& walker = part<Walker>("/Hero");
  EXPECT_TRUE(walker.landed);
  EXPECT_EQ(walker.grounded_every_step, c.grounded_throughout);
  EXPECT_TRUE(part<physics::CharacterController>("/Hero").grounded());
  EXPECT_NEAR(end.y, c.on_top_at_end ? top : 0.0f, 0.05f);
  if (!c.on_top_at_end && c.velocity_x > 0) {
    EXPECT_LT(end.x, 0.0f);  // held at the foot
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, ControllerSlopes,
                         ::testing::Values(SlopeWalk{"up_20", 20, -2, 2, true, true},
                                           SlopeWalk{"up_40", 40, -2, 2, true, true},
                                           SlopeWalk{"down_30", 30, 6, -2, false, true},
                                           SlopeWalk{"down_40", 40, 6, -2, false, true},
                                           SlopeWalk{"too_steep_60", 60, -2, 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ground collider added first and given its shape afterwards, as code that
// builds terrain does; each case then changes the shape once more.
struct LateGround {
  const char* name;
  void (*shape)(physics::GroundCollider&);   // the first shape: the ground's top at y = 1
  void (*change)(physics::GroundCollider&);  // then the top at y = 3
};

void flat_field(physics::GroundCollider& g, float height) {
  g.columns = g.rows = 3;
  g.cellSize = 5;
  g.heights.assign(9, height);
}

void flat_mesh(physics::GroundCollider& g, float height) {
  g.vertices = {{0, height, 0}, {10, height, 0}, {10, height, 10}, {0, height, 10}};
  g.triangles = {0, 1, 2, 0, 2, 3};
}

class LateGroundShapes : public PhysicsScene, public ::testing::WithParamInterface<LateGround> {};

TEST_P(LateGroundShapes, ShapeFieldsSetAfterAddingRebuildTheShape) {
  const LateGround& c = GetParam();
  Object& object = engine->create_object("Ground");
  auto& ground = object.add_component<physics::GroundCollider>();
  c.shape(ground);
  steps(1);
  const auto down = [] { return physics::raycast({5, 10, 5}, {0, -1, 0}, 20); };
  ASSERT_TRUE(down().has_value());
  EXPECT_NEAR(down()->point.y, 1.0f, 1e-3f);
  EXPECT_EQ(down()->collider, &ground);

  c.change(ground);
  steps(1);
  ASSERT_TRUE(down().has_value());
  EXPECT_NEAR(down()->point.y, 3.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateGroundShapes,
    ::testing::Values(
        LateGround{"height_field_then_new_heights",
                   [](physics::GroundCollider& g) { flat_field(g, 1); },
                   [](physics::GroundCollider& g) { g.heights = std::vector<float>(9, 3.0f); }},
        LateGround{"mesh_then_new_vertices", [](physics::GroundCollider& g) { flat_mesh(g, 1); },
                   [](physics::GroundCollider& g) { flat_mesh(g, 3); }},
        LateGround{"height_field_then_scaled", [](physics::GroundCollider& g) { flat_field(g, 1); },
                   [](physics::GroundCollider& g) {
                     g.transform().set_local_scale({1, 3, 1});
                   }},
        LateGround{"one_height_edited_in_place_then_refreshed",
                   [](physics::GroundCollider& g) { flat_field(g, 1); },
                   [](physics::GroundCollider& g) {
                     g.heights[4] = 3;  // the sample under the ray
                     g.refresh_shape();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A box or capsule at the origin given its size right after adding, in the
// same frame, as code that builds objects does (its top then at y = 1); each
// case then changes the shape later (the top then at y = 3).
struct LateSolid {
  const char* name;
  physics::Collider& (*add)(Object&);  // adds the collider and sets its first size
  void (*change)(physics::Collider&);
  friend void PrintTo(const LateSolid& c, std::ostream* os) { *os << c.name; }
};

physics::Collider& late_box(Object& o) {
  auto& box = o.add_component<physics::BoxCollider>();
  box.size = {2, 2, 2};
  return box;
}

physics::Collider& late_capsule(Object& o) {
  auto& capsule = o.add_component<physics::CapsuleCollider>();
  capsule.radius = 1;
  capsule.height = 2;
  return capsule;
}

class LateSolidShapes : public PhysicsScene, public ::testing::WithParamInterface<LateSolid> {};

TEST_P(LateSolidShapes, SizesSetAfterAddingOrChangedLaterRebuildTheShape) {
  const LateSolid& c = GetParam();
  Object& object = engine->create_object("Solid");
  physics::Collider& collider = c.add(object);
  steps(1);
  const auto down = [] { return physics::raycast({0, 10, 0}, {0, -1, 0}, 20); };
  constexpr float kMargin = 0.02f;  // a body's shapes keep a thin collision margin
  ASSERT_TRUE(down().has_value());
  EXPECT_NEAR(down()->point.y, 1.0f, kMargin);
  EXPECT_EQ(down()->collider, &collider);

  c.change(collider);
  steps(1);
  ASSERT_TRUE(down().has_value());
  EXPECT_NEAR(down()->point.y, 3.0f, kMargin);
  EXPECT_EQ(down()->collider, &collider);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateSolidShapes,
    ::testing::Values(LateSolid{"box_then_set_size", late_box,
                                [](physics::Collider& c) {
                                  static_cast<physics::BoxCollider&>(c).set_size({2, 6, 2});
                                }},
                      LateSolid{"box_then_scaled", late_box,
                                [](physics::Collider& c) {
                                  c.transform().set_local_scale({1, 3, 1});
                                }},
                      LateSolid{"box_on_a_body_then_set_size",
                                [](Object& o) -> physics::Collider& {
                                  o.add_component<physics::RigidBody>().kinematic = true;
                                  return late_box(o);
                                },
                                [](physics::Collider& c) {
                                  static_cast<physics::BoxCollider&>(c).set_size({2, 6, 2});
                                }},
                      LateSolid{"capsule_then_set_height", late_capsule,
                                [](physics::Collider& c) {
                                  static_cast<physics::CapsuleCollider&>(c).set_height(6);
                                }},
                      // Shorter than its width, a capsule is a sphere.
                      LateSolid{"capsule_then_set_radius", late_capsule,
                                [](physics::Collider& c) {
                                  static_cast<physics::CapsuleCollider&>(c).set_radius(3);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf::test
