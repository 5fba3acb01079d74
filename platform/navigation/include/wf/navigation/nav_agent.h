#pragma once
// A navigation agent: walks its object along the navigation mesh towards a
// destination, steering around other agents, and turns it to face the way
// it walks at up to `angularSpeed` degrees per second.
//
// The agent moves its object every frame, after the per-frame steps (which
// set destinations) and before the after-update steps (cameras follow).
// Moving the object from code puts the agent there, keeping its destination.
// Destinations and stops asked for before the scene's mesh exists apply as
// soon as it does. Run-time changes go through the setters.

#include <optional>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"
#include "wf/navigation/nav_world.h"

namespace wf::navigation {

class NavAgent : public Component {
 public:
  WF_COMPONENT_TYPE(NavAgent)

  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;

  // Heads for the mesh point nearest `target`, or as near as the mesh
  // connects to it. False when no mesh lies near the target (the agent keeps
  // its previous course) or the agent is not on a mesh yet.
  bool set_destination(vec3 target);
  // The mesh point headed for.
  std::optional<vec3> destination() const;
  // A stopped agent stands still and keeps its destination for resume().
  void stop();
  void resume();
  bool stopped() const { return stopped_; }
  // Within the stopping distance of where its path ends, and standing.
  bool arrived() const;
  // Exactly zero while standing.
  vec3 velocity() const;
  bool on_mesh() const;

  void set_speed(float value);
  void set_acceleration(float value);
  void set_angular_speed(float degrees_per_second);
  void set_stopping_distance(float value);

  void on_enable() override;
  void on_disable() override;

 private:
  friend class NavigationSystem;
  std::optional<vec3> target_;  // as asked for, applied again when the agent rejoins a mesh
  bool stopped_ = false;
  // Its id on the crowd, kept by the system so that every call skips a lookup.
  NavAgentId crowd_id_ = NavAgentId::none;
};

}  // namespace wf::navigation
