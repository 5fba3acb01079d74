// Choosing the point lights of a draw on the CPU: the nearest few whose
// range reaches the shape, capped, and the falloff the shader uses.
#include "wf/render/light_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wf::render {
namespace {

struct NearestCase {
  const char* name;
  std::vector<PointLightData> lights;
  vec3 centre;
  float radius;
  int cap;
  std::vector<int> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of dumping the struct's bytes.
void PrintTo(const NearestCase& c, std::ostream* os) {
  *os << c.name;
}

PointLightData at(float x, float range = 10) {
  return {{x, 0, 0}, {1, 1, 1}, range};
}

// Light i sits at x = n - i, so for n = 10 the nearest to the origin is index 9 at x = 1. A choice
// that merely kept list order would fail on such a row.
std::vector<PointLightData> row(int n) {
  std::vector<PointLightData> lights;
  for (int i = 0; i < n; ++i)
    lights.push_back(at(static_cast<float>(n - i), 100));  // farthest first
  return lights;
}

class NearestLights : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestLights, PicksTheNearestInRangeUpToTheCap) {
  const NearestCase& c = GetParam();
  const LightSet set = nearest_lights(c.lights, c.centre, c.radius, c.cap);
  // The selection is the first count entries of index; whatever lies after them is kept out of the
  // comparison.
  std::vector<int> got(set.index.begin(), set.index.begin() + set.count);
  EXPECT_EQ(got, c.expected);
}

// A light reaches a shape when its distance is within range plus radius: at x = 5 with range 2 it
// misses a point, but reaches a shape of radius 3.5, as 5 < 5.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestLights,
    ::testing::Values(
        NearestCase{"NoLights", {}, {0, 0, 0}, 1, 8, {}},
        NearestCase{"OutOfRangeIsLeftOut", {at(5, 2), at(3, 4)}, {0, 0, 0}, 0, 8, {1}},
        NearestCase{"TheShapesSizeCounts", {at(5, 2)}, {0, 0, 0}, 3.5f, 8, {0}},
        NearestCase{"NearestFirst", {at(4), at(-1), at(2)}, {0, 0, 0}, 0, 8, {1, 2, 0}},
        NearestCase{"CapKeepsTheNearest", row(10), {0, 0, 0}, 0, 3, {9, 8, 7}},
        NearestCase{
            "CapAboveTheMostIsTheMost", row(12), {0, 0, 0}, 0, 20, {11, 10, 9, 8, 7, 6, 5, 4}},
        NearestCase{"CapZeroLightsNothing", row(3), {0, 0, 0}, 0, 0, {}},
        NearestCase{"TiesKeepListOrder", {at(2), at(-2), at(2)}, {0, 0, 0}, 0, 2, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointFalloff, FullAtTheLightNoneAtTheRangeAndSmoothBetween) {
  EXPECT_FLOAT_EQ(point_falloff(0, 5), 1);
  EXPECT_FLOAT_EQ(point_falloff(5, 5), 0);
  EXPECT_FLOAT_EQ(point_falloff(9, 5), 0);
  // Halfway out the value is (1 - 0.5²)² = 0.75² = 0.5625.
  EXPECT_NEAR(point_falloff(2.5f, 5), 0.5625f, 1e-6f);
  EXPECT_FLOAT_EQ(point_falloff(1, 0), 0);
}

}  // namespace
}  // namespace wf::render
