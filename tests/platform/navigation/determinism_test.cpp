// The same scene, inputs and seed give the same world, frame after frame.
#include <gtest/gtest.h>

#include <cstring>

#include "nav_engine.h"
#include "scratch_data.h"
#include "wf/physics/character_controller.h"
#include "wf/physics/physics_system.h"

namespace wf::test {
namespace {

// Walks its controller in a direction drawn from the engine's random
// numbers, drawing a new one every second.
class Stroller : public Component {
 public:
  WF_COMPONENT_TYPE(Stroller)
  void on_physics_step() override {
    if (steps_++ % 50 == 0)
      direction_ = {engine().random().range(-3.0f, 3.0f), 0, engine().random().range(-3.0f, 3.0f)};
    const float dt = engine().time().delta();
    get_component<physics::CharacterController>()->move((direction_ - vec3(0, 2, 0)) * dt);
  }

 private:
  int steps_ = 0;
  vec3 direction_{0, 0, 0};
};
void Stroller::describe(TypeBuilder<Stroller>&) {}
WF_REGISTER_COMPONENT(Stroller);

// Sends its agent to a random mesh point nearby every two seconds.
class Wanderer : public Component {
 public:
  WF_COMPONENT_TYPE(Wanderer)
  void on_update() override {
    if (engine().time().since_start() < next_) return;
    next_ += 2.0;
    const vec3 around = transform().position() + engine().random().inside_unit_sphere() * 6.0f;
    if (const auto point = navigation::project(around, 10.0f, 1))
      get_component<navigation::NavAgent>()->set_destination(*point);
  }

 private:
  double next_ = 0.0;
};
void Wanderer::describe(TypeBuilder<Wanderer>&) {}
WF_REGISTER_COMPONENT(Wanderer);

// Notes the contacts of its object with the frame they came in.
class Tally : public Component {
 public:
  WF_COMPONENT_TYPE(Tally)
  std::vector<std::string> lines;
  void on_trigger_enter(physics::Collider& c) override { note("enter", c); }
  void on_trigger_exit(physics::Collider& c) override { note("exit", c); }
  void on_collision(const physics::Collision& c) override { note("hit", *c.collider); }

 private:
  void note(const char* what, const physics::Collider& c) {
    lines.push_back(
        fmt::format("{} {} {}", engine().time().frame_count(), what, c.object().path()));
  }
};
void Tally::describe(TypeBuilder<Tally>&) {}
WF_REGISTER_COMPONENT(Tally);

std::string world_scene() {
  std::string objects = R"(,
    {"name": "Pond", "position": [5, 1, 5],
     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [6, 2, 6]}}, {"type": "Tally"}]},
    {"name": "Hero", "position": [3, 0, 3],
     "components": [{"type": "CharacterController"}, {"type": "Stroller"}, {"type": "Tally"}]})";
  for (int i = 0; i < 4; ++i) {
    objects += fmt::format(R"(,
    {{"name": "Dog{0}", "position": [{1}, 0, -7], "components": [{{"type": "NavAgent"}}, {{"type": "Wanderer"}}]}})",
                           i, -6 + 4 * i);
  }
  for (int i = 0; i < 6; ++i) {
    objects += fmt::format(R"(,
    {{"name": "Crate{0}", "position": [{1}, {2}, 6], "rotation": [{3}, 0, 0],
     "components": [{{"type": "RigidBody"}}, {{"type": "{4}"}}, {{"type": "Tally"}}]}})",
                           i, -6 + 0.4 * i, 1 + 1.2 * i, 17 * i,
                           i % 2 == 0 ? "BoxCollider" : "SphereCollider");
  }
  return nav_scene(objects);
}

// Every object's pose each frame, bit for bit, then every contact noted.
struct Trace {
  std::vector<float> poses;
  std::vector<std::string> contacts;
};

Trace run(std::uint64_t seed, const std::filesystem::path& cache) {
  ScratchData data;
  data.write("scenes/world.json", world_scene());
  EngineConfig config = data_config(data.root());
  config.seed = seed;
  Engine engine(config);
  engine.system<navigation::NavigationSystem>().set_cache_folder(cache);
  EXPECT_NE(engine.load_scene_file_now("scenes/world.json"), nullptr) << engine.failure();
  Trace trace;
  for (int frame = 0; frame < 480; ++frame) {
    engine.input().begin_frame();
    engine.frame(1.0f / 60.0f);
    engine.for_each_object(
        [&](Object& o) {
          const vec3 p = o.transform().position();
          const quat r = o.transform().rotation();
          trace.poses.insert(trace.poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
        },
        false);
  }
  for (const Tally* t : engine.find_components<Tally>()) {
    trace.contacts.insert(trace.contacts.end(), t->lines.begin(), t->lines.end());
  }
  return trace;
}

TEST(Determinism, SameSceneInputsAndSeedGiveTheSameWorld) {
  ScratchData cache;
  const Trace first = run(1, cache.root());
  const Trace second = run(1, cache.root());  // this one loads the cached mesh
  ASSERT_EQ(first.poses.size(), second.poses.size());
  EXPECT_EQ(
      std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)), 0);
  EXPECT_EQ(first.contacts, second.contacts);
  EXPECT_FALSE(first.contacts.empty());

  // And the seed matters: the comparison above is not between two still worlds.
  const Trace other = run(2, cache.root());
  EXPECT_NE(std::memcmp(first.poses.data(), other.poses.data(), first.poses.size() * sizeof(float)),
            0);
}

}  // namespace
}  // namespace wf::test
