#pragma once
// Destroying a whole list of a scene's objects, last first: each leaves the
// end of its scene's list, so a whole scene goes in time linear in its
// objects instead of each removal searching and shifting the rest.

#include <vector>

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace wf {

inline void destroy_last_first(Engine& engine, const std::vector<Object*>& list) {
  const std::vector<Object*> doomed(list.rbegin(), list.rend());
  for (Object* object : doomed) engine.destroy_now(*object);
}

}  // namespace wf
