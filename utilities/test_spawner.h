#pragma once
// Lays copies of an object out in a row below itself, and clears them.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

class TestSpawner : public wf::Component {
 public:
  WF_COMPONENT_TYPE(TestSpawner)
  wf::ObjectRef SpawnObj;
  wf::vec3 StartPos{0, 0, 0};
  wf::vec3 Offset{0, 0, 0};

  // Places the next copy and returns it (nothing when SpawnObj is gone).
  wf::Object* Spawn();
  void Reset();
  void FullReset();

 private:
  wf::vec3 pos{0, 0, 0};
  int count = 0;
};

}  // namespace game
