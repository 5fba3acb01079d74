#pragma once
// The step's scratch lists keep their room from step to step. When a step
// needs more than a list holds, it takes twice what that step needs, so a
// count that wobbles around its highest does not reallocate every time it
// goes over.

#include <cstddef>
#include <vector>

namespace wf::physics::detail {

template <typename T>
void make_room(std::vector<T>& list, std::size_t needed) {
  if (list.capacity() < needed) list.reserve(2 * needed);
}

}  // namespace wf::physics::detail
