#pragma once
// Engine systems: the servers behind components (physics, navigation,
// animation, audio, the ad network, ...). Every system is registered the
// same way and reached the same way:
//
//   WF_REGISTER_SYSTEM(PhysicsSystem, system_rank::physics);   // in its .cpp
//   engine.system<PhysicsSystem>()                             // from anywhere
//
// Registering from a static initialiser means that linking the module is
// enough (module archives are linked whole): every engine starts with every
// linked system, made in rank order, before the first scene. A system whose
// constructor takes an Engine& is given its engine.
//
// Each hook below is one place in the frame (docs/ARCHITECTURE.md, Frame
// order); at every place the systems run in rank order, lowest first.

#include <functional>
#include <memory>
#include <type_traits>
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
  // After the routines' frame waits, before the after-update steps.
  virtual void animate(float /*delta*/) {}
  // After the components' after-update steps (cameras follow what moved).
  virtual void after_update(float /*delta*/) {}
  // After the components' GUI steps.
  virtual void gui() {}
  virtual void render() {}
  // Last in the frame, after due destructions and scene loads.
  virtual void end_of_frame() {}
  virtual void scene_activated(Scene& /*scene*/) {}
  // A scene loaded in the background is built but not active yet: its
  // objects are inactive and have run no handler, and it is not among the
  // loaded scenes. The work returned runs on the loading worker while the
  // loading bar runs, before the scene is activated; it must not touch the
  // engine. Empty when there is none.
  virtual std::function<void()> prepare_activation(const Scene& /*scene*/) { return {}; }
  virtual void object_destroyed(Object& /*object*/) {}
};

// The ranks of the platform's systems: the order they run in at every place
// of the frame. A new system takes a free number between the ones it must
// follow and precede, and says why in a comment here.
namespace system_rank {
inline constexpr int physics = 100;
inline constexpr int navigation = 200;  // agents move before animation poses them
inline constexpr int animation = 300;
inline constexpr int audio = 400;
inline constexpr int sound_channels = 450;  // plays through the audio system
inline constexpr int ad_network = 500;      // completes loads before messages time out
inline constexpr int transient_messages = 600;
inline constexpr int store_listing = 700;
inline constexpr int address_opener = 710;
inline constexpr int gui =
    800;  // the immediate-mode GUI ends its frame after the components' GUI steps
inline constexpr int vcam = 900;  // poses the camera from what every other system moved
}  // namespace system_rank

struct SystemFactory {
  std::type_index id;
  int rank;
  std::unique_ptr<System> (*make)(Engine&);
};
std::vector<SystemFactory>& registered_systems();

namespace detail {
template <typename T>
std::unique_ptr<System> make_system(Engine& engine) {
  if constexpr (std::is_constructible_v<T, Engine&>) {
    return std::make_unique<T>(engine);
  } else {
    return std::make_unique<T>();
  }
}
}  // namespace detail

}  // namespace wf

#define WF_REGISTER_SYSTEM(Type, rank)                                  \
  [[maybe_unused]] static const bool wf_registered_system_##Type = [] { \
    ::wf::registered_systems().push_back(                               \
        {typeid(Type), (rank), &::wf::detail::make_system<Type>});      \
    return true;                                                        \
  }()
