#pragma once
// Moving a cursor between buttons laid out on the canvas, in screen
// directions: the nearest button ahead within a 45 degree cone, preferring
// the same row or column. With wrapping, running off an end of a row or
// column comes back in at its other end.

#include <optional>
#include <vector>

#include "wf/core/math.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

// `direction` is (1, 0) right, (-1, 0) left, (0, 1) up or (0, -1) down.
std::optional<int> grid_neighbour(const std::vector<ui::Rect>& cells, int from, vec2 direction,
                                  bool wrap);

}  // namespace wf::fight
