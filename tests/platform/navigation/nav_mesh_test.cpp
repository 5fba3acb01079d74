/*
 * Builds navigation meshes from small hand-made geometry and compares their paths and projections
 * with distances that can be worked out by hand. The first tests query one mesh of a ground with a
 * block, built once for the whole suite, while the later ones build their own to look at areas,
 * bad input and tile borders. Long strips force several tiles, which are counted through Detour
 * itself. The last group builds into a cache folder of its own, then damages the file between
 * builds to see that the mesh is made anew.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <fstream>
#include <glm/geometric.hpp>

#include "nav_scene.h"

namespace wf::navigation {
namespace {

using test::over_block;

// One static mesh serves all tests of a suite, as building it is the slow part, so tests may query
// it but must not change or reset it. NavProjection inherits these hooks and is a suite of its
// own, so the mesh is built once more for it.
class NavMeshTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mesh_ =
        std::make_unique<NavMesh>(NavMesh::build(test::ground_with_block(), NavBuildSettings{}));
  }
  static void TearDownTestSuite() { mesh_.reset(); }
  static std::unique_ptr<NavMesh> mesh_;
};

// Null outside a running suite: set by SetUpTestSuite and cleared again by TearDownTestSuite.
std::unique_ptr<NavMesh> NavMeshTest::mesh_;

TEST_F(NavMeshTest, PathGoesAroundTheBlock) {
  const std::vector<glm::vec3> path = mesh_->find_path({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  // Start, end and at least one corner between them; two points would be a straight line through
  // the block.
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(glm::distance(path.front(), glm::vec3(-5.0f, 0.0f, 0.0f)), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(path.back(), glm::vec3(5.0f, 0.0f, 0.0f)), 0.0f, 0.2f);
  float length = 0.0f;
  for (std::size_t i = 1; i < path.size(); ++i) {
    length += glm::distance(path[i - 1], path[i]);
    // Sample each leg: none of it crosses the block, grown by the agent radius.
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
      EXPECT_FALSE(over_block(glm::mix(path[i - 1], path[i], t), 0.4f));
    }
  }
  // Around the end of the 10-unit block rather than straight through.
  EXPECT_GT(length, 2.0f * std::hypot(5.0f, 5.5f) - 0.5f);
}

TEST_F(NavMeshTest, NoPathFromOffTheMesh) {
  // The goal at x 50 is beyond the ground, and the answer is an empty path, not one that stops at
  // the edge.
  EXPECT_TRUE(mesh_->find_path({-5.0f, 0.0f, 0.0f}, {50.0f, 0.0f, 0.0f}).empty());
}

// `extents` reach to either side of `point`, so they are half the box's size. Bit n of `mask`
// admits area n: 1u is area 0 and 2u is area 1.
struct ProjectCase {
  const char* name;
  glm::vec3 point;
  glm::vec3 extents;
  std::uint32_t mask;
  bool found;
};

class NavProjection : public NavMeshTest, public ::testing::WithParamInterface<ProjectCase> {};

TEST_P(NavProjection, FindsTheNearestMeshPointWithinTheBox) {
  const ProjectCase& c = GetParam();
  const auto projected = mesh_->project(c.point, c.extents, c.mask);
  ASSERT_EQ(projected.has_value(), c.found);
  // Cases that expect no point end here, since the checks below need one.
  if (!projected) return;
  EXPECT_NEAR(projected->y, 0.0f, 0.15f);
  EXPECT_FALSE(over_block(*projected, 0.4f));
  EXPECT_LE(std::abs(projected->x - c.point.x), c.extents.x);
  EXPECT_LE(std::abs(projected->z - c.point.z), c.extents.z);
}

// "above_ground" searches y -5 to 15 and meets the ground at 0, while "too_high_above" searches 6
// to 10 and misses it. From the middle of the block a reach of 1 finds no mesh, but a reach of 3
// gets out past its side.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavProjection,
    ::testing::Values(
        ProjectCase{"above_ground", {3, 5, 3}, {2, 10, 2}, nav_all_areas, true},
        ProjectCase{"walkable_area_only", {3, 0, 3}, {2, 2, 2}, 1u, true},
        ProjectCase{"past_the_edge", {40, 0, 0}, {2, 2, 2}, nav_all_areas, false},
        ProjectCase{"too_high_above", {3, 8, 3}, {2, 2, 2}, nav_all_areas, false},
        ProjectCase{"inside_block_short_reach", {0, 0, 0}, {1, 1, 1}, nav_all_areas, false},
        ProjectCase{"inside_block_long_reach", {0, 0, 0}, {3, 1, 3}, nav_all_areas, true},
        ProjectCase{"other_area_only", {3, 0, 3}, {2, 2, 2}, 2u, false},
        ProjectCase{"no_area", {3, 0, 3}, {2, 2, 2}, 0u, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, SolidsCarryNoMeshInside) {
  // Only the list of solids is dropped and the triangles stay, so the two meshes differ in nothing
  // but the filling of the block.
  NavGeometry hollow = test::ground_with_block();
  hollow.solids.clear();
  const NavMesh solid_mesh = NavMesh::build(test::ground_with_block(), NavBuildSettings{});
  const NavMesh hollow_mesh = NavMesh::build(hollow, NavBuildSettings{});
  // Straight down from the middle of the block, reaching only its inside.
  const glm::vec3 inside{0.0f, 1.5f, 0.0f};
  // The box spans y 0 to 3 and half a unit to each side. The hollow mesh gives a point here, which
  // proves that the solid one fails for lack of mesh and not for lack of reach.
  const glm::vec3 reach{0.5f, 1.5f, 0.5f};
  EXPECT_FALSE(solid_mesh.project(inside, reach).has_value());
  EXPECT_TRUE(hollow_mesh.project(inside, reach).has_value());
}

TEST(NavMeshBuild, AreasAreKeptPerPolygon) {
  NavGeometry g = test::ground_with_block(false);
  // A second, separate square of area 3.
  test::add_quad(g, {20, 0, -5}, {20, 0, 5}, {30, 0, 5}, {30, 0, -5}, 3);
  const NavMesh mesh = NavMesh::build(g, NavBuildSettings{});
  // Area 3 answers to bit 3 alone, and the first ground does not answer to it, so neither area
  // leaks into the other.
  EXPECT_TRUE(mesh.project({25, 0, 0}, {1, 1, 1}, 1u << 3).has_value());
  EXPECT_FALSE(mesh.project({25, 0, 0}, {1, 1, 1}, 1u).has_value());
  EXPECT_FALSE(mesh.project({0, 0, 0}, {1, 1, 1}, 1u << 3).has_value());
}

// Each case starts from fresh geometry, so that only its own fault can cause the throw: an index
// count that is no multiple of three, an index past the vertices, an area of 16, a bad solid, a
// cell size of zero.
TEST(NavMeshBuild, RejectsMalformedGeometry) {
  NavGeometry g = test::ground_with_block(false);
  g.indices.push_back(0);
  EXPECT_THROW(NavMesh::build(g, {}), std::invalid_argument);
  g = test::ground_with_block(false);
  g.indices[0] = 99;
  EXPECT_THROW(NavMesh::build(g, {}), std::invalid_argument);
  g = test::ground_with_block(false);
  g.areas[0] = 16;
  EXPECT_THROW(NavMesh::build(g, {}), std::invalid_argument);
  g = test::ground_with_block(false);
  g.solids.push_back({1, 2});
  EXPECT_THROW(NavMesh::build(g, {}), std::invalid_argument);
  NavBuildSettings bad;
  bad.cell_size = 0.0f;
  EXPECT_THROW(NavMesh::build(test::ground_with_block(false), bad), std::invalid_argument);

  // Only a wall: nothing to walk on.
  NavGeometry wall;
  test::add_quad(wall, {0, 0, 0}, {0, 3, 0}, {0, 3, 5}, {0, 0, 5}, 0);
  // The input is well formed but gives no mesh, hence runtime_error; invalid_argument does not
  // derive from it, so the two cannot be confused.
  EXPECT_THROW(NavMesh::build(wall, {}), std::runtime_error);
}

// Tiles are about 48 units across (whole cells of 0.2 by default), their
// grid starting at the geometry's lowest corner.
constexpr float kTileSide = 48.0f;

// A flat strip x in [0, length], z in [-10, 10].
NavGeometry strip(float length) {
  // The lowest corner is x 0, z -10, which puts the tile borders at x 48, 96 and so on. The width
  // of 20 fits in one tile, so the length alone decides the count.
  NavGeometry g;
  test::add_quad(g, {0, 0, -10}, {0, 0, 10}, {length, 0, 10}, {length, 0, -10}, 0);
  return g;
}

int tile_count(NavMesh& mesh) {
  const dtNavMesh& detour = mesh.detour_mesh();
  int count = 0;
  // getMaxTiles is the capacity, not the number in use; a slot without a tile has a null header.
  for (int i = 0; i < detour.getMaxTiles(); ++i) {
    if (detour.getTile(i)->header != nullptr) ++count;
  }
  return count;
}

float path_length(const std::vector<glm::vec3>& path) {
  float length = 0.0f;
  // Starting at 1 makes an empty path or a single point come out as 0.
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

// `tiles` is the length over 48, rounded up: 130 / 48 = 2.7 gives 3.
struct StripCase {
  const char* name;
  float length;
  int tiles;
};

class NavMeshTiles : public ::testing::TestWithParam<StripCase> {};

TEST_P(NavMeshTiles, PathsAndProjectionsCrossTileBordersSeamlessly) {
  const StripCase& c = GetParam();
  NavMesh mesh = NavMesh::build(strip(c.length), NavBuildSettings{});
  EXPECT_EQ(tile_count(mesh), c.tiles);

  const glm::vec3 from{1, 0, 0};
  const glm::vec3 to{c.length - 1, 0, 0};
  const std::vector<glm::vec3> path = mesh.find_path(from, to);
  ASSERT_GE(path.size(), 2u);
  EXPECT_LT(test::flat_distance(path.front(), from), 0.2f);
  EXPECT_LT(test::flat_distance(path.back(), to), 0.2f);
  // Straight down the strip: no detour at any border.
  EXPECT_NEAR(path_length(path), c.length - 2, 0.2f);

  // Two tiles have one border, at x 48; a single tile has none and skips the loop.
  for (int border = 1; border < c.tiles; ++border) {
    const float x = kTileSide * static_cast<float>(border);
    // Just before the border, on it and just after it.
    for (const float offset : {-0.05f, 0.0f, 0.05f}) {
      const glm::vec3 near_border{x + offset, 0.5f, 3.0f};
      const auto projected = mesh.project(near_border, {0.3f, 1.0f, 0.3f});
      ASSERT_TRUE(projected.has_value()) << "at x " << near_border.x;
      // A point above the mesh projects straight down. A gap at the border would push the result
      // sideways, which the reach of 0.3 would allow but this limit does not.
      EXPECT_LT(test::flat_distance(*projected, near_border), 0.01f);
      EXPECT_NEAR(projected->y, 0.0f, 0.15f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Strips, NavMeshTiles,
                         ::testing::Values(StripCase{"smaller_than_a_tile", 20, 1},
                                           StripCase{"two_tiles", 60, 2},
                                           StripCase{"three_tiles", 130, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, PathGoesAroundABlockStandingAcrossATileBorder) {
  NavGeometry g = strip(100);
  // Across the border at x 48, leaving a gap at z 5..10 for the way round.
  const glm::vec3 lo{44, 0, -10};
  const glm::vec3 hi{52, 3, 5};
  test::add_box(g, lo, hi);
  NavMesh mesh = NavMesh::build(g, NavBuildSettings{});
  // Fatal, because with other tiles the block would not stand across a border and the rest would
  // prove nothing.
  ASSERT_EQ(tile_count(mesh), 3);  // 100 units: two whole tiles and a bit

  const glm::vec3 from{40, 0, -5};
  const glm::vec3 to{56, 0, -5};
  const std::vector<glm::vec3> path = mesh.find_path(from, to);
  ASSERT_GE(path.size(), 3u);
  EXPECT_LT(test::flat_distance(path.back(), to), 0.2f);
  for (std::size_t i = 1; i < path.size(); ++i) {
    for (float t = 0.0f; t <= 1.0f; t += 0.02f) {
      const glm::vec3 p = glm::mix(path[i - 1], path[i], t);
      // No lower limit on z is needed, as the block starts at the strip's own edge, z -10.
      EXPECT_FALSE(p.x > lo.x - 0.4f && p.x < hi.x + 0.4f && p.z < hi.z + 0.4f)
          << "through the block at " << p.x << ", " << p.z;
    }
  }
  // Up past z 5 and back down on either side of the block.
  EXPECT_GT(path_length(path), 2.0f * std::hypot(6.0f, 10.5f));
  EXPECT_FALSE(mesh.project({48, 1.5f, -5}, {0.5f, 1.5f, 0.5f}).has_value());
}

// Gives each test an empty cache folder named after it, so tests cannot load each other's meshes.
// It is cleared beforehand as well, since a run that broke off may have left a file that would
// turn a first build into a load.
class NavMeshCache : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              (std::string("wf-navcache-") +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  NavMesh build(const NavBuildSettings& settings = {}) const {
    return NavMesh::build(test::ground_with_block(), settings, folder_);
  }

  std::filesystem::path folder_;
};

TEST_F(NavMeshCache, SecondBuildLoadsTheCachedMesh) {
  const NavMesh first = build();
  EXPECT_FALSE(first.loaded_from_cache());
  ASSERT_TRUE(std::filesystem::exists(first.cache_file()));
  EXPECT_EQ(first.cache_file().parent_path(), folder_);

  const NavMesh second = build();
  EXPECT_TRUE(second.loaded_from_cache());
  EXPECT_EQ(second.cache_file(), first.cache_file());
  // Compared exactly, with no tolerance: the loaded mesh must answer just as the built one did.
  EXPECT_EQ(second.project({3, 1, 3}, {2, 2, 2}), first.project({3, 1, 3}, {2, 2, 2}));

  // Other settings make another mesh, under another name.
  NavBuildSettings wider;
  wider.agent_radius = 1.0f;
  const NavMesh third = build(wider);
  // If the file name ignored the settings, this build would pick up the mesh made for the other
  // radius.
  EXPECT_FALSE(third.loaded_from_cache());
  EXPECT_NE(third.cache_file(), first.cache_file());
}

enum class Damage { flip_tile_byte, cut_short, empty, wrong_magic, older_version };

class NavMeshCacheDamage : public NavMeshCache, public ::testing::WithParamInterface<Damage> {};

// Build, damage the file, build again, then build once more: the second must not trust the file,
// and the third must be able to load what the second wrote.
TEST_P(NavMeshCacheDamage, DamagedCacheIsRebuiltAndRewritten) {
  const std::filesystem::path file = build().cache_file();
  const auto size = std::filesystem::file_size(file);
  {
    // Opening for both reading and writing keeps the contents; with `out` alone the file would be
    // emptied.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    switch (GetParam()) {
      case Damage::flip_tile_byte: {
        f.seekg(static_cast<std::streamoff>(size / 2));
        // XOR with a non-zero value changes the byte whatever it was, which writing a fixed value
        // would not ensure.
        const char byte = static_cast<char>(f.get() ^ 0x5a);
        // Reading moved the position on by one, and a file stream needs a seek between a read and
        // a write.
        f.seekp(static_cast<std::streamoff>(size / 2));
        f.put(byte);
        break;
      }
      case Damage::wrong_magic:
        f.put('X');
        break;
      case Damage::older_version: {
        // A file of the single-tile layout, which must not be misread.
        const std::uint32_t version = 2;
        // The version takes the four bytes from offset 8; the rest of the file stays as it was.
        f.seekp(8);
        f.write(reinterpret_cast<const char*>(&version), sizeof version);
        break;
      }
      case Damage::cut_short:
      case Damage::empty:
        break;
    }
  }
  // Resized only here, after the block above has closed the stream.
  if (GetParam() == Damage::cut_short) std::filesystem::resize_file(file, size - 10);
  if (GetParam() == Damage::empty) std::filesystem::resize_file(file, 0);

  const NavMesh rebuilt = build();
  EXPECT_FALSE(rebuilt.loaded_from_cache());
  EXPECT_TRUE(rebuilt.project({3, 1, 3}, {2, 2, 2}).has_value());
  // Shows that a shortened or emptied file was written again in full. Damage that kept the size is
  // caught by the next line, where the file must load.
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_TRUE(build().loaded_from_cache());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NavMeshCacheDamage,
                         ::testing::Values(Damage::flip_tile_byte, Damage::cut_short, Damage::empty,
                                           Damage::wrong_magic, Damage::older_version));

}  // namespace
}  // namespace wf::navigation
