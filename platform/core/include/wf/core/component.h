#pragma once
// Components: the behaviour attached to scene objects.
//
// The engine calls the handlers below; a component overrides the ones it
// needs. Types register with the reflection registry (see reflect.h), which
// also notes which frame handlers a type overrides, so a component that has no
// per-frame step costs nothing per frame.

#include <cstdint>
#include <string_view>

#include "wf/core/ref.h"
#include "wf/core/routine.h"
#include "wf/core/slot_list.h"
#include "wf/core/value.h"

namespace wf::physics {
class Collider;
struct Collision;
}  // namespace wf::physics

namespace wf {

class Object;
class Transform;
struct ComponentType;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object& object() const { return *object_; }
  Transform& transform() const;
  const ComponentType& type() const { return *type_; }
  Handle handle() const { return handle_; }

  // The editor's enabled tick box.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool active_and_enabled() const { return live_; }

  template <typename T>
  T* get_component() const;

  // Resumable routines, owned by this component's object: they stop when the
  // object is destroyed or deactivated, but not when this component is
  // merely disabled.
  RoutineHandle start_routine(Routine routine);
  // Starts a routine registered under `name` for this type (see reflect.h).
  RoutineHandle start_routine(std::string_view name, const Value& argument = {});
  void stop_routine(RoutineHandle routine);
  void stop_all_routines();

  // --- Handlers ---------------------------------------------------------
  // Creation step: once, when the object is first active in the hierarchy.
  virtual void on_create() {}
  virtual void on_enable() {}
  // Once, before the first per-frame step (and the first physics step).
  virtual void on_start() {}
  virtual void on_update() {}
  virtual void on_physics_step() {}
  virtual void on_after_update() {}
  virtual void on_gui() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_trigger_enter(physics::Collider& /*other*/) {}
  virtual void on_trigger_stay(physics::Collider& /*other*/) {}
  virtual void on_trigger_exit(physics::Collider& /*other*/) {}
  virtual void on_collision(const physics::Collision& /*collision*/) {}

 private:
  friend class Engine;
  friend class Object;

  Object* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  Handle handle_;
  bool enabled_ = true;
  bool created_ = false;  // on_create has run
  bool live_ = false;     // on_enable has run without a matching on_disable
  bool started_ = false;
  bool start_queued_ = false;
  bool destroy_pending_ = false;
  // Places in the engine's handler lists, and in the live lists of its type
  // and that type's bases.
  std::uint32_t dispatch_slot_[4] = {kNotListed, kNotListed, kNotListed, kNotListed};
  std::uint32_t live_slot_[4] = {kNotListed, kNotListed, kNotListed, kNotListed};
};

}  // namespace wf
