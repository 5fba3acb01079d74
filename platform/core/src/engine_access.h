#pragma once
// The engine's internals, for the core's own sources: the scene loader
// builds objects and attaches components before they go live, objects and
// components switch themselves on and off, transforms change parents. This
// header is private to the core, so no other module (and no game code) can
// reach these calls.

#include <span>
#include <string>
#include <utility>

#include "wf/core/engine.h"

namespace wf::detail {

class EngineAccess {
 public:
  explicit EngineAccess(Engine& engine) : engine_(engine) {}

  Object& new_object(std::string name, Scene& scene) {
    return engine_.new_object(std::move(name), scene);
  }
  Component& attach_component(Object& object, const ComponentType& type) {
    return engine_.attach_component(object, type);
  }
  void set_parent(Object& child, Object* parent, bool keep_world) {
    engine_.set_parent(child, parent, keep_world);
  }
  void activate_new_hierarchies(std::span<Object* const> roots) {
    engine_.activate_new_hierarchies(roots);
  }
  void set_object_active(Object& object, bool active) { engine_.set_object_active(object, active); }
  // For objects still being built, before they are activated.
  void set_active_self_before_activation(Object& object, bool active) {
    engine_.set_active_self_before_activation(object, active);
  }
  void set_component_enabled(Component& component, bool enabled) {
    engine_.set_component_enabled(component, enabled);
  }
  void mark_template(Object& root) { engine_.mark_template(root); }

 private:
  Engine& engine_;
};

}  // namespace wf::detail
