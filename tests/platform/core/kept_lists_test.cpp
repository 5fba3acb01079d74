// The lists the engine keeps up to date as things change, so that per-frame
// work need not walk every object: live components by type, scene roots and
// move reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wf/core/engine.h"

namespace wf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Lamp : public Component {
 public:
  WF_COMPONENT_TYPE(Lamp)
};
void Lamp::describe(TypeBuilder<Lamp>&) {}
WF_REGISTER_COMPONENT(Lamp);

class Beacon : public Lamp {
 public:
  WF_COMPONENT_TYPE(Beacon)
};
void Beacon::describe(TypeBuilder<Beacon>& t) {
  t.inherit<Lamp>();
}
WF_REGISTER_COMPONENT(Beacon);

// Turns its object's other lamp off as it comes on.
class LampSwitch : public Component {
 public:
  WF_COMPONENT_TYPE(LampSwitch)
  void on_enable() override {
    if (Lamp* lamp = object().get_component<Lamp>()) lamp->set_enabled(false);
  }
};
void LampSwitch::describe(TypeBuilder<LampSwitch>&) {}
WF_REGISTER_COMPONENT(LampSwitch);

EngineConfig quiet() {
  EngineConfig config;
  config.data_folder = ".";
  return config;
}

template <typename T>
std::vector<std::string> names(const Engine& engine) {
  std::vector<std::string> out;
  for (const T* c : engine.live_components<T>()) out.push_back(c->object().name());
  return out;
}

std::vector<std::string> root_names(const Scene& scene) {
  std::vector<std::string> out;
  for (const Object* o : scene.roots()) out.push_back(o->name());
  return out;
}

TEST(LiveComponents, FollowEnablingActivationAndDestruction) {
  Engine engine(quiet());
  Object& a = engine.create_object("a");
  Object& b = engine.create_object("b");
  Object& c = engine.create_object("c");
  Lamp& lamp_a = a.add_component<Lamp>();
  b.add_component<Beacon>();
  Object& child = engine.create_object("child");
  child.transform().set_parent(&c.transform());
  child.add_component<Lamp>();
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("a", "b", "child"));
  EXPECT_THAT(names<Beacon>(engine), ElementsAre("b"));  // a base's list holds its kinds too

  lamp_a.set_enabled(false);
  c.set_active(false);  // takes the child's lamp with it
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("b"));
  engine.frame(0.01f);  // the gaps close at the end of the frame
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("b"));

  // Back on, in the order they came back.
  c.set_active(true);
  lamp_a.set_enabled(true);
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("b", "child", "a"));

  engine.destroy_now(b);
  engine.destroy(child);
  engine.frame(0.01f);
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("a"));
  EXPECT_THAT(names<Beacon>(engine), IsEmpty());

  // Templates and inactive objects hold no live components.
  Object& off = engine.create_object("off");
  off.set_active(false);
  off.add_component<Lamp>();
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("a"));

  // A component turned off by a neighbour while coming on is not listed.
  Object& d = engine.create_object("d");
  d.set_active(false);
  d.add_component<Lamp>();
  d.add_component<LampSwitch>();
  d.set_active(true);
  EXPECT_THAT(names<Lamp>(engine), ElementsAre("a"));
  EXPECT_EQ(engine.live_components<LampSwitch>().front()->object().name(), "d");
}

TEST(SceneRoots, DestroyingAndReparentingKeepTheOrderOfTheRest) {
  Engine engine(quiet());
  std::vector<Object*> made;
  for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) {
    made.push_back(&engine.create_object(name));
  }
  Scene& scene = engine.active_scene();
  engine.destroy_now(*made[1]);
  made[3]->transform().set_parent(&made[0]->transform());
  EXPECT_THAT(root_names(scene), ElementsAre("r0", "r2", "r4", "r5"));
  // Many more come and go: the gaps they leave never show.
  for (int i = 0; i < 50; ++i) engine.destroy_now(engine.create_object("spark"));
  made[3]->transform().set_parent(nullptr);
  EXPECT_THAT(root_names(scene), ElementsAre("r0", "r2", "r4", "r5", "r3"));
  EXPECT_EQ(engine.find("/r4"), made[4]);
  EXPECT_EQ(engine.find("/r0/r3"), nullptr);
}

TEST(MoveReports, ListWatchedObjectsMovedDirectlyOrThroughAnAncestor) {
  Engine engine(quiet());
  Object& cart = engine.create_object("cart");
  Object& crate = engine.create_object("crate");
  Object& rock = engine.create_object("rock");
  crate.transform().set_parent(&cart.transform());
  engine.watch_moves(crate);
  engine.watch_moves(rock);
  std::vector<ObjectRef> moved;
  const auto taken = [&] {
    engine.take_moved(moved);
    std::vector<std::string> out;
    for (const ObjectRef& ref : moved)
      out.push_back(ref.get() != nullptr ? ref.get()->name() : "gone");
    return out;
  };
  EXPECT_THAT(taken(), IsEmpty());

  cart.transform().set_position({1, 0, 0});
  cart.transform().rotate({0, 1, 0}, 30);
  rock.transform().set_local_scale({2, 2, 2});
  EXPECT_THAT(taken(), ElementsAre("crate", "rock"));  // once each until taken
  EXPECT_THAT(taken(), IsEmpty());

  // Moved out from under the cart: the cart no longer moves it, re-parenting does.
  crate.transform().set_parent(nullptr);
  cart.transform().set_position({2, 0, 0});
  EXPECT_THAT(taken(), ElementsAre("crate"));

  // Unwatched objects and ancestors of nothing watched are not reported.
  engine.unwatch_moves(rock);
  rock.transform().set_position({0, 5, 0});
  crate.transform().set_parent(&rock.transform());
  EXPECT_THAT(taken(), ElementsAre("crate"));
  rock.transform().set_position({0, 6, 0});
  EXPECT_THAT(taken(), ElementsAre("crate"));
  engine.destroy_now(rock);  // with the crate
  cart.transform().set_position({3, 0, 0});
  EXPECT_THAT(taken(), IsEmpty());
}

}  // namespace
}  // namespace wf
