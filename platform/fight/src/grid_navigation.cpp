/*
 * Finds which button a directional move should reach from the current one, judging by the centres
 * of their rectangles.
 */
#include "wf/fight/grid_navigation.h"

#include <cmath>
#include <limits>

namespace wf::fight {

std::optional<int> grid_neighbour(const std::vector<ui::Rect>& cells, int from, vec2 direction,
                                  bool wrap) {
  // A start outside the list has no neighbour.
  if (from < 0 || from >= static_cast<int>(cells.size())) return std::nullopt;
  const vec2 origin = cells[static_cast<std::size_t>(from)].center();
  const vec2 size = cells[static_cast<std::size_t>(from)].size();
  // Within this distance across the direction, two buttons share a row or column.
  const float line = 0.5f * std::abs(direction.x != 0 ? size.y : size.x);
  constexpr float kAhead = 1e-3f;

  std::optional<int> best;
  float best_score = std::numeric_limits<float>::max();
  // The farthest cell behind, in the same row or column, is where a wrapping move lands when
  // nothing lies ahead.
  std::optional<int> far_end;
  float far_along = 0;
  for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
    if (j == from) continue;
    const vec2 d = cells[static_cast<std::size_t>(j)].center() - origin;
    const float along = glm::dot(d, direction);
    const float across = std::abs(d.x * direction.y - d.y * direction.x);
    if (along > kAhead && (across <= along || across <= line)) {
      // Sideways distance counts double: a cell 100 straight ahead scores 100 and beats one 60
      // ahead and 30 across, at 120. On a tie the earlier cell stays.
      const float score = along + 2 * across;
      if (score < best_score) {
        best_score = score;
        best = j;
      }
    } else if (along < -kAhead && across <= line && along < far_along) {
      far_along = along;
      far_end = j;
    }
  }
  if (best) return best;
  return wrap ? far_end : std::nullopt;
}

}  // namespace wf::fight
