#pragma once
// Engine systems: the servers behind components (physics, animation,
// audio, rendering, the GUI pass). Each plugs into the frame at its slot.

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

}  // namespace wf
