#pragma once
// Showing and hiding the scene objects a screen's fields name; an empty
// reference (scene data that leaves a field unset) is left alone.

#include "wf/core/object.h"
#include "wf/core/ref.h"

namespace game {

inline void show(const wf::ObjectRef& object, bool shown) {
  if (object) object->set_active(shown);
}

}  // namespace game
