#pragma once
// Agents that walk a navigation mesh, steering around each other.
//
// The caller reads each agent's position after `update` and moves its own
// object there; the position always lies on the mesh while the agent is on
// it. Facing is the caller's: `angular_speed` is kept for it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "wf/core/math.h"
#include "wf/navigation/nav_mesh.h"

class dtCrowd;

namespace wf::navigation {

// An agent's record place (plus one) in the low half, and in the high half
// a count of the agents that held that place before it, so that the id of a
// removed agent never names its successor.
enum class NavAgentId : std::uint64_t { none = 0 };

struct NavAgentDesc {
  vec3 position{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angular_speed_degrees = 120.0f;
  float stopping_distance = 0.0f;  // the agent halts this close to its destination
  std::uint64_t user_id = 0;
};

class NavWorld {
 public:
  // The mesh must outlive the world. Throws std::runtime_error when Detour
  // cannot set up the crowd.
  explicit NavWorld(NavMesh& mesh, int max_agents = 64, float max_agent_radius = 2.0f);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Places the agent on the mesh point nearest `desc.position`; with none
  // near it stays where it is, off the mesh. Throws std::length_error when
  // the world is full.
  NavAgentId add_agent(const NavAgentDesc& desc);
  void remove_agent(NavAgentId agent);
  // Moves the agent to `position` at once, dropping its destination.
  void warp(NavAgentId agent, vec3 position);

  // Heads for the mesh point nearest `target`, or as close to it as the mesh
  // connects. False when no mesh is within 25 units of the target.
  bool set_destination(NavAgentId agent, vec3 target);
  std::optional<vec3> destination(NavAgentId agent) const;
  // True once the agent stands within its stopping distance of where its
  // path ends; cleared by a new destination.
  bool arrived(NavAgentId agent) const;
  // A stopped agent stands still, keeping its destination for `resume`.
  void stop(NavAgentId agent);
  void resume(NavAgentId agent);
  bool stopped(NavAgentId agent) const;

  float speed(NavAgentId agent) const;
  void set_speed(NavAgentId agent, float speed);
  float acceleration(NavAgentId agent) const;
  void set_acceleration(NavAgentId agent, float acceleration);
  float angular_speed(NavAgentId agent) const;
  void set_angular_speed(NavAgentId agent, float degrees_per_second);
  float stopping_distance(NavAgentId agent) const;
  void set_stopping_distance(NavAgentId agent, float distance);

  vec3 position(NavAgentId agent) const;
  vec3 velocity(NavAgentId agent) const;  // exactly zero while standing
  bool on_mesh(NavAgentId agent) const;
  std::uint64_t user_id(NavAgentId agent) const;

  // Moves every agent by one step of `dt` seconds.
  void update(float dt);

 private:
  struct Agent;
  Agent& agent(NavAgentId id);
  const Agent& agent(NavAgentId id) const;
  const Agent* find(NavAgentId id) const;
  void apply_parameters(const Agent& agent);
  void request_move(Agent& agent);
  void halt(const Agent& agent);

  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  // Looked up for every call on an agent, and walked once a frame: kept in
  // one array, found by the place in the id, so a big crowd's frame reads
  // its records in order rather than chasing a node per agent.
  std::vector<Agent> agents_;
  std::vector<std::uint32_t> free_places_;
};

}  // namespace wf::navigation
