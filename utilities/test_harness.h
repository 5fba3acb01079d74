#pragma once
// Scripts that exercise the event bus: a listener subscribed while enabled,
// a trigger on the Space key, and a spawner that lays copies out in a row.

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace game {

inline constexpr const char* kTestEvent = "Test";

class TestListener : public wf::Component {
 public:
  WF_COMPONENT_TYPE(TestListener)
  void on_enable() override;
  void on_disable() override;
  void SomeFunction();
};

class TestTrigger : public wf::Component {
 public:
  WF_COMPONENT_TYPE(TestTrigger)
  void on_update() override;
};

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
