// Moving the selection cursor between buttons in screen directions.
#include "wf/fight/grid_navigation.h"

#include <gtest/gtest.h>

namespace wf::fight {
namespace {

// Four buttons in a row over two in a second row, 100 units apart.
//   0 1 2 3
//   4 5
std::vector<ui::Rect> two_rows() {
  std::vector<ui::Rect> cells;
  const vec2 size{80, 80};
  for (int i = 0; i < 6; ++i) {
    const vec2 at{static_cast<float>(i % 4) * 100, static_cast<float>(-(i / 4)) * 100};
    cells.push_back({at, at + size});
  }
  return cells;
}

TEST(GridNavigationTest, MovesToTheNeighbourAndWrapsOnlyWhenAsked) {
  const vec2 right{1, 0}, left{-1, 0}, up{0, 1}, down{0, -1};
  struct Case {
    int from;
    vec2 direction;
    bool wrap;
    std::optional<int> to;
  };
  const Case cases[] = {
      {0, right, false, 1},
      {1, left, false, 0},
      {1, down, false, 5},
      {5, up, false, 1},
      {3, right, false, {}},
      {3, right, true, 0},
      {0, left, true, 3},
      {4, left, true, 5},
      {0, up, false, {}},
      {0, up, true, 4},
      {5, down, true, 1},
      // Nothing stands below the end of the long row, and buttons far to the
      // side are not "below".
      {3, down, false, {}},
      {3, down, true, {}},
  };
  const std::vector<ui::Rect> cells = two_rows();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " toward (" << c.direction.x << ", "
                                    << c.direction.y << ")" << (c.wrap ? " wrapping" : ""));
    EXPECT_EQ(grid_neighbour(cells, c.from, c.direction, c.wrap), c.to);
  }
}

TEST(GridNavigationTest, AnUnknownStartGoesNowhere) {
  EXPECT_EQ(grid_neighbour(two_rows(), -1, {1, 0}, true), std::nullopt);
  EXPECT_EQ(grid_neighbour(two_rows(), 6, {1, 0}, true), std::nullopt);
  EXPECT_EQ(grid_neighbour({}, 0, {1, 0}, true), std::nullopt);
}

}  // namespace
}  // namespace wf::fight
