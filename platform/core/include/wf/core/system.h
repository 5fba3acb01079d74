#pragma once
// Engine systems: the servers behind components (physics, animation,
// audio, rendering, the GUI pass). Each plugs into the frame at its slot.

#include <memory>
#include <typeindex>
#include <vector>

namespace wf {

class Engine;
class Scene;
class Object;

class System {
 public:
  virtual ~System() = default;
  // After the physics-step handlers: simulate one step and deliver its events.
  virtual void physics_step(float /*step*/) {}
  virtual void animate(float /*delta*/) {}
  virtual void gui() {}
  virtual void render() {}
  virtual void scene_activated(Scene& /*scene*/) {}
  virtual void object_destroyed(Object& /*object*/) {}
};

// Systems every engine starts with, in the order they registered. A module
// registers its system from a static initialiser, so that linking the module
// is enough (module archives are linked whole):
//
//   WF_REGISTER_SYSTEM(PhysicsSystem);   // in the system's .cpp
struct SystemFactory {
  std::type_index id;
  std::unique_ptr<System> (*make)();
};
std::vector<SystemFactory>& registered_systems();

}  // namespace wf

#define WF_REGISTER_SYSTEM(Type)                                                                \
  [[maybe_unused]] static const bool wf_registered_system_##Type = [] {                         \
    ::wf::registered_systems().push_back({typeid(Type), []() -> std::unique_ptr<::wf::System> { \
                                            return std::make_unique<Type>();                    \
                                          }});                                                  \
    return true;                                                                                \
  }()
