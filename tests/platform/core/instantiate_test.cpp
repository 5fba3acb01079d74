// Copying templates and live objects: references inside the copied
// hierarchy follow the copy, references outside it keep their targets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "scratch_data.h"
#include "wf/core/engine.h"

namespace wf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Copies objects through the engine and checks the handlers run and where the copy's references
// end up. Probes append "path:handler" strings to this one list, which is a function-local static
// and so outlives every test. The fixture empties it before loading a scene whose template comes
// from a scratch file. Tests that measure a single step empty it again just before that step,
// because the expected lists are compared whole.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// Holds each kind of reference in two versions, one aimed inside the copied hierarchy and one
// outside it: objects (inner, outside), components (partner, outside_probe) and the two callback
// targets in onHit.
class CopyProbe : public Component {
 public:
  WF_COMPONENT_TYPE(CopyProbe)
  ObjectRef inner;
  ObjectRef outside;
  Ref<CopyProbe> partner;
  Ref<CopyProbe> outside_probe;
  CallbackList onHit;
  int hits = 0;

  void Hit() { ++hits; }
  void on_create() override { record("create"); }
  void on_enable() override { record("enable"); }
  void on_start() override { record("start"); }

 private:
  // The path is read while the handler runs, so "/Bullet/Tip:create" also proves that the copied
  // child already hung under its parent when its create handler ran.
  void record(const char* handler) const { events().push_back(object().path() + ":" + handler); }
};
// These strings are the keys and the method name that the scene text below uses, so both must
// change together.
void CopyProbe::describe(TypeBuilder<CopyProbe>& t) {
  t.field("inner", &CopyProbe::inner);
  t.field("outside", &CopyProbe::outside);
  t.field("partner", &CopyProbe::partner);
  t.field("outside_probe", &CopyProbe::outside_probe);
  t.field("onHit", &CopyProbe::onHit);
  t.method("Hit", &CopyProbe::Hit);
}
WF_REGISTER_COMPONENT(CopyProbe);

// Tip points back to "/Bullet", so the template contains a reference cycle. The position 9, 9, 9
// differs from the one the copy is given, so a copy left at the template's place fails the
// distance check.
constexpr const char* kSceneWithTemplate = R"({
  "objects": [{"name": "World", "id": "world", "components": [{"type": "CopyProbe"}]}],
  "templates": [{
    "name": "Bullet", "tag": "Ammo", "position": [9, 9, 9],
    "components": [{"type": "CopyProbe", "fields": {
      "inner": "/Bullet/Tip", "outside": "world", "partner": "/Bullet/Tip", "outside_probe": "world",
      "onHit": [{"target": "/Bullet/Tip", "component": "CopyProbe", "method": "Hit"},
                {"target": "world", "component": "CopyProbe", "method": "Hit"}]}}],
    "children": [{"name": "Tip", "tag": "Ammo",
                  "components": [{"type": "CopyProbe", "fields": {"inner": "/Bullet"}}]}]
  }]
})";

// The object must carry a CopyProbe, as the pointer is dereferenced unchecked.
CopyProbe& probe_of(const Object& o) {
  return *o.get_component<CopyProbe>();
}

class Instantiate : public ::testing::Test {
 protected:
  Instantiate() {
    // Cleared before the load and not after it, so the World's own create and enable entries stay
    // for the first test to find.
    events().clear();
    data.write("scenes/level.json", kSceneWithTemplate);
    scene = engine.load_scene_file_now("scenes/level.json");
  }

  test::ScratchData data;
  // Must stay declared after data: its configuration needs data.root(), and reverse destruction
  // ends the engine before the scratch data.
  Engine engine{test::data_config(data.root())};
  Scene* scene = nullptr;
};

TEST_F(Instantiate, TemplatesRunNoHandlersAndAreNotFound) {
  ASSERT_NE(scene, nullptr) << engine.failure();
  Object* bullet = scene->find_template("Bullet");
  ASSERT_NE(bullet, nullptr);
  engine.frame(0.1f);
  // The second frame shows that start does not repeat.
  engine.frame(0.1f);
  EXPECT_THAT(events(), ElementsAre("/World:create", "/World:enable", "/World:start"));
  EXPECT_FALSE(bullet->active_in_hierarchy());
  EXPECT_FALSE(bullet->find_child("Tip")->active_in_hierarchy());
  EXPECT_TRUE(bullet->is_template());
  EXPECT_EQ(engine.find_with_tag("Ammo"), nullptr);
  EXPECT_THAT(engine.find_all_with_tag("Ammo"), IsEmpty());
  EXPECT_EQ(engine.find("/Bullet"), nullptr);
  EXPECT_EQ(engine.find_components<CopyProbe>(true).size(), 1U);  // the world's only
}

TEST_F(Instantiate, CopyOfATemplateFollowsItsOwnHierarchy) {
  ASSERT_NE(scene, nullptr) << engine.failure();
  const Object& bullet = *scene->find_template("Bullet");
  const Object& template_tip = *bullet.find_child("Tip");
  Object& world = *engine.find("/World");
  // Gets the World's start over with, so that the later lists hold only the copy's entries.
  engine.frame(0.1f);
  events().clear();

  Object& copy = engine.instantiate(bullet, vec3(1, 2, 3), euler_degrees(vec3(0, 90, 0)));
  Object* tip = copy.find_child("Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_THAT(events(), ElementsAre("/Bullet:create", "/Bullet:enable", "/Bullet/Tip:create",
                                    "/Bullet/Tip:enable"));
  EXPECT_FALSE(copy.is_template());
  EXPECT_EQ(copy.tag(), "Ammo");
  EXPECT_NEAR(glm::distance(copy.transform().position(), vec3(1, 2, 3)), 0, 1e-5);
  // A quarter turn about Y takes +Z to (sin 90, 0, cos 90) = (1, 0, 0).
  EXPECT_NEAR(glm::distance(copy.transform().forward(), vec3(1, 0, 0)), 0, 1e-5);
  // The copied Tip has the same tag, yet the copy's root is the one found.
  EXPECT_EQ(engine.find_with_tag("Ammo"), &copy);

  const CopyProbe& p = probe_of(copy);
  EXPECT_EQ(p.inner.get(), tip);
  EXPECT_EQ(p.partner.get(), &probe_of(*tip));
  EXPECT_EQ(probe_of(*tip).inner.get(), &copy);
  EXPECT_EQ(p.outside.get(), &world);
  EXPECT_EQ(p.outside_probe.get(), &probe_of(world));
  ASSERT_EQ(p.onHit.entries.size(), 2U);
  EXPECT_EQ(p.onHit.entries[0].target.get(), tip);
  EXPECT_EQ(p.onHit.entries[1].target.get(), &world);

  // A target still aimed at the template would leave the copied tip at 0 hits and raise the
  // template's tip to 1.
  p.onHit.invoke();
  EXPECT_EQ(probe_of(*tip).hits, 1);
  EXPECT_EQ(probe_of(world).hits, 1);
  EXPECT_EQ(probe_of(template_tip).hits, 0);

  // The template is untouched and still points into itself.
  EXPECT_EQ(probe_of(bullet).inner.get(), &template_tip);
  EXPECT_EQ(probe_of(bullet).onHit.entries[0].target.get(), &template_tip);

  events().clear();
  engine.frame(0.1f);
  EXPECT_THAT(events(), ElementsAre("/Bullet:start", "/Bullet/Tip:start"));
}

TEST_F(Instantiate, CopyOfALiveObject) {
  Object& outside = engine.create_object("Outside");
  auto& outside_probe = outside.add_component<CopyProbe>();
  Object& root = engine.create_object("Live");
  Object& child = engine.create_object("Part");
  child.transform().set_parent(&root.transform());
  auto& root_probe = root.add_component<CopyProbe>();
  auto& child_probe = child.add_component<CopyProbe>();
  root_probe.inner = child.ref();
  root_probe.partner = &child_probe;
  root_probe.outside = outside.ref();
  root_probe.outside_probe = &outside_probe;
  child_probe.inner = root.ref();
  engine.frame(0.1f);
  // The copy has the same name and paths as the original, so only this clearing makes the entries
  // below surely the copy's.
  events().clear();

  Object& copy = engine.instantiate(root, vec3(0, 0, 5), quat(1, 0, 0, 0));
  Object& copy_child = *copy.find_child("Part");
  EXPECT_NE(&copy, &root);
  EXPECT_THAT(events(), ElementsAre("/Live:create", "/Live:enable", "/Live/Part:create",
                                    "/Live/Part:enable"));
  EXPECT_EQ(probe_of(copy).inner.get(), &copy_child);
  EXPECT_EQ(probe_of(copy).partner.get(), &probe_of(copy_child));
  EXPECT_EQ(probe_of(copy_child).inner.get(), &copy);
  EXPECT_EQ(probe_of(copy).outside.get(), &outside);
  EXPECT_EQ(probe_of(copy).outside_probe.get(), &outside_probe);
  EXPECT_EQ(root_probe.inner.get(), &child);  // the original keeps its own

  // Under a parent: the copy keeps its local pose there.
  Object& holder = engine.create_object("Holder");
  holder.transform().set_position(vec3(10, 0, 0));
  // No pose is passed and the root was never moved, so the copy's world position is the holder's:
  // 10 + 0 on X.
  Object& nested = engine.instantiate(root, &holder.transform());
  EXPECT_EQ(nested.parent(), &holder);
  EXPECT_EQ(probe_of(nested).inner.get(), nested.find_child("Part"));
  EXPECT_NEAR(glm::distance(nested.transform().position(), vec3(10, 0, 0)), 0, 1e-5);
}

TEST_F(Instantiate, CopyOfAnInactiveObjectStaysInactive) {
  Object& original = engine.create_object("Sleeper");
  original.add_component<CopyProbe>();
  original.set_active(false);
  // Drops the create and enable that the original ran while still active. The copy has run
  // neither, so its first activation must run both.
  events().clear();
  Object& copy = engine.instantiate(original, vec3(0), quat(1, 0, 0, 0));
  EXPECT_FALSE(copy.active_self());
  EXPECT_THAT(events(), IsEmpty());
  copy.set_active(true);
  EXPECT_THAT(events(), ElementsAre("/Sleeper:create", "/Sleeper:enable"));
}

}  // namespace
}  // namespace wf
