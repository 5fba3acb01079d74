/*
 * Places copies of one object at steadily advancing positions and parents them to this component's
 * transform. The running position and count persist between calls until a reset clears them.
 */
#include "utilities/test_spawner.h"

#include <string>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace game {

void TestSpawner::describe(wf::TypeBuilder<TestSpawner>& t) {
  t.field("SpawnObj", &TestSpawner::SpawnObj);
  t.field("StartPos", &TestSpawner::StartPos);
  t.field("Offset", &TestSpawner::Offset);
  t.method("Spawn", &TestSpawner::Spawn);
  t.method("Reset", &TestSpawner::Reset);
  t.method("FullReset", &TestSpawner::FullReset);
}
WF_REGISTER_COMPONENT(TestSpawner);

wf::Object* TestSpawner::Spawn() {
  const wf::Object* original = SpawnObj.get();
  if (original == nullptr) {
    wf::log::warning("TestSpawner on \"{}\" has nothing to spawn", object().path());
    return nullptr;
  }
  // StartPos is read only for the first copy, and Offset is added before placing: StartPos x = 0
  // with Offset x = 2 gives 2, then 4.
  if (count == 0) pos = StartPos;
  pos += Offset;
  wf::Object& copy = wf::engine().instantiate(*original, pos, wf::quat(1, 0, 0, 0));
  ++count;
  copy.set_name("Object " + std::to_string(count));
  copy.transform().set_parent(&transform(), true);
  return &copy;
}

// Leaves existing copies in place; the zero count makes the next Spawn reload StartPos.
void TestSpawner::Reset() {
  pos = wf::vec3(0);
  count = 0;
}

void TestSpawner::FullReset() {
  Reset();
  // References are gathered first, since destroying objects during the walk would change the
  // hierarchy being walked.
  std::vector<wf::ObjectRef> below;
  for (wf::Transform* child : transform().children()) {
    child->object().for_each_in_hierarchy([&](wf::Object& o) { below.push_back(o.ref()); }, false);
  }
  for (const wf::ObjectRef& ref : below) {
    // Gone already when an ancestor was destroyed before it.
    if (wf::Object* o = ref.get()) wf::engine().destroy_now(*o);
  }
}

}  // namespace game
