// Transforms: world and local poses through a rotated, scaled parent, and
// the turning helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "wf/core/engine.h"

namespace wf {
namespace {

constexpr float kTolerance = 1e-4f;

// The arguments appear again in the message, which is streamed only on failure. They are then
// evaluated several times, so pass expressions without side effects.
#define EXPECT_VEC3_NEAR(actual, expected)                                                      \
  EXPECT_LT(glm::distance((actual), (expected)), kTolerance)                                    \
      << "actual (" << (actual).x << ", " << (actual).y << ", " << (actual).z << ") expected (" \
      << (expected).x << ", " << (expected).y << ", " << (expected).z << ")"

// Same rotation, allowing for the quaternion's sign.
void expect_same_rotation(quat actual, quat expected) {
  // For unit quaternions the dot product is 1 or -1 when they turn alike, as q and -q are the same
  // rotation; the absolute value accepts both.
  EXPECT_GT(std::abs(glm::dot(actual, expected)), 1 - kTolerance);
}

// GoogleTest builds a new fixture for each test, so every test has its own engine and no
// transforms left from another.
class Transforms : public ::testing::Test {
 protected:
  Transform& make(const char* name) { return engine.create_object(name).transform(); }
  Engine engine{EngineConfig{}};
};

TEST_F(Transforms, EulerAnglesFollowTheEngineConventions) {
  // Yaw turns forward (+z) toward +x, pitch toward -y; roll turns right toward +y.
  EXPECT_VEC3_NEAR(euler_degrees(vec3(0, 90, 0)) * kForward, vec3(1, 0, 0));
  EXPECT_VEC3_NEAR(euler_degrees(vec3(90, 0, 0)) * kForward, vec3(0, -1, 0));
  EXPECT_VEC3_NEAR(euler_degrees(vec3(0, 0, 90)) * kRight, vec3(0, 1, 0));
  // The angles must come back as given, within 0 to 360: a pitch of 350 has to return as 350 and
  // not as the equal turn of -10.
  for (const vec3 degrees :
       {vec3(10, 20, 30), vec3(0, 270, 0), vec3(350, 45, 5), vec3(30, 0, 200)}) {
    EXPECT_VEC3_NEAR(to_euler_degrees(euler_degrees(degrees)), degrees);
  }
}

TEST_F(Transforms, ChildPoseThroughARotatedScaledParent) {
  Transform& parent = make("Parent");
  Transform& child = make("Child");
  parent.set_position(vec3(1, 2, 3));
  parent.set_euler_degrees(vec3(0, 90, 0));
  parent.set_local_scale(vec3(2));
  // With false the child keeps its local values; the two calls below then set position and
  // rotation relative to the parent.
  child.set_parent(&parent, false);
  child.set_local_position(vec3(1, 0, 0));
  child.set_local_euler_degrees(vec3(0, 90, 0));

  // The parent's +x points along world -z, and lengths double.
  EXPECT_VEC3_NEAR(child.position(), vec3(1, 2, 1));
  // Two yaws of 90 add up to 180, which turns +z into -z.
  EXPECT_VEC3_NEAR(child.forward(), vec3(0, 0, -1));
  EXPECT_VEC3_NEAR(child.lossy_scale(), vec3(2));
  // A point takes scale, rotation and position: 1 up becomes 2, and the parent's height of 2 makes
  // it 4.
  EXPECT_VEC3_NEAR(parent.transform_point(vec3(0, 1, 0)), vec3(1, 4, 3));
  EXPECT_VEC3_NEAR(parent.inverse_transform_point(vec3(1, 4, 3)), vec3(0, 1, 0));
  // A direction takes the rotation alone, so its length stays 1 although the parent doubles
  // lengths.
  EXPECT_VEC3_NEAR(parent.transform_direction(vec3(1, 0, 0)), vec3(0, 0, -1));
  EXPECT_VEC3_NEAR(parent.inverse_transform_direction(vec3(0, 0, -1)), vec3(1, 0, 0));

  // The new place is 4 from the parent along world -z. That is the parent's +x, and its scale of 2
  // halves the distance, hence the local (2, 0, 0).
  child.set_position(vec3(1, 2, -1));
  EXPECT_VEC3_NEAR(child.local_position(), vec3(2, 0, 0));
  // For no world rotation, the child's local one must undo the parent's yaw of 90.
  child.set_rotation(quat(1, 0, 0, 0));
  expect_same_rotation(child.local_rotation(), euler_degrees(vec3(0, -90, 0)));

  // A matrix times its inverse is the identity; each column is compared by its first three values.
  const glm::mat4 round_trip = child.local_to_world() * child.world_to_local();
  for (int c = 0; c < 4; ++c) EXPECT_VEC3_NEAR(vec3(round_trip[c]), vec3(glm::mat4(1)[c]));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  Transform& parent = make("Parent");
  parent.set_position(vec3(1, 1, 1));
  parent.set_euler_degrees(vec3(0, 90, 0));
  parent.set_local_scale(vec3(2));
  Transform& kept = make("Kept");
  kept.set_position(vec3(5, 0, 0));
  kept.set_euler_degrees(vec3(0, 30, 0));
  // Copied before the parent changes, as the value to compare with afterwards.
  const quat world_rotation = kept.rotation();

  kept.set_parent(&parent, true);
  EXPECT_EQ(kept.parent(), &parent);
  EXPECT_VEC3_NEAR(kept.position(), vec3(5, 0, 0));
  expect_same_rotation(kept.rotation(), world_rotation);
  EXPECT_VEC3_NEAR(kept.lossy_scale(), vec3(1));
  // Under a parent scaled by 2, a world scale of 1 needs a local scale of 0.5.
  EXPECT_VEC3_NEAR(kept.local_scale(), vec3(0.5f));

  Transform& moved = make("Moved");
  moved.set_position(vec3(5, 0, 0));
  moved.set_parent(&parent, false);
  EXPECT_VEC3_NEAR(moved.local_position(), vec3(5, 0, 0));
  // The local 5 along the parent's +x doubles to 10 along world -z: 1 - 10 = -9.
  EXPECT_VEC3_NEAR(moved.position(), vec3(1, 1, -9));

  // Back to the scene root, keeping the world pose.
  kept.set_parent(nullptr, true);
  EXPECT_EQ(kept.parent(), nullptr);
  EXPECT_VEC3_NEAR(kept.position(), vec3(5, 0, 0));
  EXPECT_VEC3_NEAR(kept.local_scale(), vec3(1));
  // Only "Moved" is left, so going back to the root also took "Kept" off its old parent's
  // children.
  EXPECT_EQ(parent.children().size(), 1U);
  EXPECT_EQ(parent.find_child("Moved"), &moved);
  EXPECT_EQ(&moved.root(), &parent);
}

TEST_F(Transforms, LookAtPointsForwardAtTheTargetWithUpAsRequested) {
  Transform& t = make("Looker");
  t.set_position(vec3(1, 0, 1));
  // The third target lies straight above the looker, so forward runs along the requested up and
  // gives no side direction.
  const struct {
    vec3 target;
    vec3 up;
  } cases[] = {{vec3(1, 0, -4), kUp},
               {vec3(4, 4, 1), kUp},
               {vec3(1, 7, 1), kUp},
               {vec3(1, 0, 5), vec3(1, 0, 0)},
               {vec3(-3, -1, 2), kUp}};
  for (const auto& c : cases) {
    t.look_at(c.target, c.up);
    EXPECT_VEC3_NEAR(t.forward(), glm::normalize(c.target - vec3(1, 0, 1)));
    // Up stays in the plane of forward and the requested up, on its side.
    const vec3 side = glm::cross(c.up, t.forward());
    // With forward along the requested up the cross product is about zero, and normalizing it
    // would give no usable direction; the two checks are skipped then.
    if (glm::length(side) > 1e-3f) {
      // `side` is at right angles to both forward and the requested up, so having no part along it
      // keeps the transform's up in their plane.
      EXPECT_NEAR(glm::dot(t.up(), glm::normalize(side)), 0, kTolerance);
      EXPECT_GT(glm::dot(t.up(), c.up), 0);
    }
    EXPECT_NEAR(glm::dot(t.up(), t.forward()), 0, kTolerance);
  }
  t.look_at(t.position());  // no direction: the rotation stays finite
  EXPECT_FALSE(glm::any(glm::isnan(t.rotation() * kForward)));
}

TEST_F(Transforms, RotateAroundRevolvesAndTurns) {
  Transform& t = make("Moon");
  t.set_position(vec3(3, 1, 0));
  // The offset from the pivot is (2, 0, 0); a yaw of 90 makes it (0, 0, -2), so the position
  // becomes (1, 1, -2). The object's own forward turns by the same 90.
  t.rotate_around(vec3(1, 1, 0), kUp, 90);
  EXPECT_VEC3_NEAR(t.position(), vec3(1, 1, -2));
  EXPECT_VEC3_NEAR(t.forward(), vec3(1, 0, 0));
}

TEST_F(Transforms, RotateInOwnOrWorldSpace) {
  Transform& parentless = make("Tilted");
  parentless.set_euler_degrees(vec3(0, 0, 90));  // right now points up
  parentless.rotate(kUp, 90, Space::self);       // about its own up, world -x
  EXPECT_VEC3_NEAR(parentless.forward(), vec3(0, 1, 0));

  Transform& other = make("Other");
  other.set_euler_degrees(vec3(0, 0, 90));
  // The roll left forward on +z, so a turn about the world's up is a plain yaw and brings it to
  // +x.
  other.rotate(kUp, 90, Space::world);
  EXPECT_VEC3_NEAR(other.forward(), vec3(1, 0, 0));

  Transform& walker = make("Walker");
  walker.set_euler_degrees(vec3(0, 90, 0));
  // Without a space given, the move follows the object's own axes: its +z points along world +x
  // here.
  walker.translate(vec3(0, 0, 2));
  EXPECT_VEC3_NEAR(walker.position(), vec3(2, 0, 0));
  walker.translate(vec3(0, 0, 2), Space::world);
  EXPECT_VEC3_NEAR(walker.position(), vec3(2, 0, 2));
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

// An object's path names its ancestors from the root; written over a string
// that held a longer or a shorter one, it leaves nothing of the old text.
TEST_F(Transforms, AnObjectsPathNamesItsAncestorsWrittenOverWhateverTheStringHeld) {
  Transform& root = make("Workshop");
  Transform& child = make("Worker");
  Transform& grandchild = make("Hand");
  child.set_parent(&root);
  grandchild.set_parent(&child);
  struct Case {
    const Transform* of;
    std::string before;
    std::string path;
  };
  // The old text is empty, longer than the path in two rows and shorter in the last.
  const Case cases[] = {
      {&grandchild, "", "/Workshop/Worker/Hand"},
      {&child, "/a/much/longer/path/than/the/one/written", "/Workshop/Worker"},
      {&root, "/Workshop/Worker/Hand", "/Workshop"},
      {&grandchild, "/x", "/Workshop/Worker/Hand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string out = c.before;
    // Must replace the old text rather than add to it; path() below has to give the same result as
    // a new string.
    c.of->object().write_path(out);
    EXPECT_EQ(out, c.path);
    EXPECT_EQ(c.of->object().path(), c.path);
  }
}

}  // namespace
}  // namespace wf
