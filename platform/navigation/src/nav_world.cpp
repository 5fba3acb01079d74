/*
 * Steers agents over a built mesh with a Detour crowd and decides when each has reached its
 * destination. Callers hold ids; agent() turns an id into a record, which keeps the crowd slot and
 * what must outlast a halt, such as the destination. Changes go into the record first and then,
 * where the crowd needs them, to Detour; update() steps the crowd before it checks the records for
 * arrival. The crowd keeps a pointer to the mesh, so the mesh must outlive the world.
 */
#include "wf/navigation/nav_world.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <utility>

#include "mesh_data.h"

namespace wf::navigation {
namespace {

// How far from a destination the mesh is searched for the point to head for.
constexpr float kDestinationSearch = 25.0f;
// Detour slows agents down smoothly towards the end of a path, so they would
// only ever creep closer; this near counts as there.
constexpr float kArriveDistance = 0.05f;
constexpr float kMinQueryRadius = 0.1f;

// The isfinite test is needed because NaN compares false with 0 and would pass the second test
// alone; infinity is refused as well.
void check_non_negative(float value, const char* message) {
  if (!std::isfinite(value) || value < 0.0f) throw std::invalid_argument(message);
}

void validate(const NavAgentDesc& desc) {
  check_non_negative(desc.radius, "agent radius must not be negative");
  if (!std::isfinite(desc.height) || desc.height <= 0.0f) {
    throw std::invalid_argument("agent height must be positive");
  }
  check_non_negative(desc.speed, "agent speed must not be negative");
  check_non_negative(desc.acceleration, "agent acceleration must not be negative");
  check_non_negative(desc.angular_speed_degrees, "agent angular speed must not be negative");
  check_non_negative(desc.stopping_distance, "stopping distance must not be negative");
}

glm::vec3 to_vec3(const float* v) {
  return {v[0], v[1], v[2]};
}

}  // namespace

struct NavWorld::Agent {
  NavAgentId id = NavAgentId::none;  // none while the place is free
  int index = -1;                    // slot in the crowd
  NavAgentDesc desc;
  std::optional<glm::vec3> destination;  // the mesh point headed for
  dtPolyRef destination_polygon = 0;
  bool stopped = false;
  bool arrived = false;
  std::uint32_t serial = 0;  // agents that have held this place
};

NavWorld::NavWorld(NavMesh& mesh, int max_agents, float max_agent_radius)
    : crowd_(dtAllocCrowd(), dtFreeCrowd) {
  if (!crowd_) throw std::bad_alloc();
  if (!crowd_->init(max_agents, max_agent_radius, mesh.data_->mesh.get())) {
    throw std::runtime_error("navigation crowd could not be set up");
  }
}

// Defaulted here because destroying the records needs Agent to be a complete type, and it is
// defined in this file.
NavWorld::~NavWorld() = default;

namespace {
constexpr int kPlaceBits = 32;
constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;

// The low 32 bits of an id hold the place plus one. If they are zero the subtraction wraps to a
// huge number, which the bounds check in find() turns away.
std::size_t place_of(NavAgentId id) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(id) & kPlaceMask) - 1);
}
}  // namespace

// Comparing the whole id, serial included, is what rejects the id of a removed agent after its
// place has gone to another.
const NavWorld::Agent* NavWorld::find(NavAgentId id) const {
  if (id == NavAgentId::none) return nullptr;
  const std::size_t place = place_of(id);
  return place < agents_.size() && agents_[place].id == id ? &agents_[place] : nullptr;
}

NavWorld::Agent& NavWorld::agent(NavAgentId id) {
  return const_cast<Agent&>(std::as_const(*this).agent(id));
}

const NavWorld::Agent& NavWorld::agent(NavAgentId id) const {
  const Agent* found = find(id);
  if (found == nullptr) throw std::out_of_range("unknown navigation agent");
  return *found;
}

namespace {

// Both ranges grow with the radius: 0.5 gives a neighbour range of 6 and a path optimization range
// of 15. A radius of 0 counts as 0.1, giving 1.2 and 3, so a point-sized agent still sees others.
// Zeroing the rest selects query filter 0, the one set_destination searches with.
dtCrowdAgentParams crowd_parameters(const NavAgentDesc& desc) {
  dtCrowdAgentParams params{};
  params.radius = desc.radius;
  params.height = desc.height;
  params.maxAcceleration = desc.acceleration;
  params.maxSpeed = desc.speed;
  const float reach = std::max(desc.radius, kMinQueryRadius);
  params.collisionQueryRange = reach * 12.0f;
  params.pathOptimizationRange = reach * 30.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                       DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  params.separationWeight = 2.0f;
  return params;
}

}  // namespace

// The crowd is asked first, so a full one throws before the records change. The id packs the
// serial above the place plus one: the first agent gets serial 1 and place 0, so 0x100000001; if
// it is removed and its place reused, the next id is 0x200000001.
NavAgentId NavWorld::add_agent(const NavAgentDesc& desc) {
  validate(desc);
  const dtCrowdAgentParams params = crowd_parameters(desc);
  const int index = crowd_->addAgent(&desc.position.x, &params);
  if (index < 0) throw std::length_error("navigation world is full");
  std::size_t place = agents_.size();
  if (!free_places_.empty()) {
    place = free_places_.back();
    free_places_.pop_back();
  } else {
    agents_.emplace_back();
  }
  Agent& record = agents_[place];
  const std::uint32_t serial = record.serial + 1;
  record = Agent{};
  record.serial = serial;
  record.id = static_cast<NavAgentId>((std::uint64_t{serial} << kPlaceBits) | (place + 1));
  record.index = index;
  record.desc = desc;
  return record.id;
}

void NavWorld::remove_agent(NavAgentId id) {
  Agent& a = agent(id);
  crowd_->removeAgent(a.index);
  // The serial must survive the wipe, or the next agent here would get the same id as the one just
  // removed.
  const std::uint32_t serial = a.serial;
  a = Agent{};
  a.serial = serial;
  free_places_.push_back(static_cast<std::uint32_t>(place_of(id)));
}

// Leaving the crowd and joining again drops the old path and velocity along with the position. The
// id, the settings and the stopped flag stay, but the destination is cleared, so a caller that
// still wants it must set it again.
void NavWorld::warp(NavAgentId id, glm::vec3 position) {
  Agent& a = agent(id);
  crowd_->removeAgent(a.index);
  const dtCrowdAgentParams params = crowd_parameters(a.desc);
  a.index = crowd_->addAgent(&position.x, &params);  // the slot just freed
  a.desc.position = position;
  a.destination.reset();
  a.destination_polygon = 0;
  a.arrived = false;
}

void NavWorld::apply_parameters(const Agent& a) {
  const dtCrowdAgentParams params = crowd_parameters(a.desc);
  crowd_->updateAgentParameters(a.index, &params);
}

void NavWorld::request_move(Agent& a) {
  crowd_->requestMoveTarget(a.index, a.destination_polygon, &a.destination->x);
}

// Clearing the target alone would let the agent coast, since the crowd changes the actual velocity
// only as fast as the acceleration allows. Zeroing the actual, adjusted and desired velocities
// makes it stand at once.
void NavWorld::halt(const Agent& a) {
  crowd_->resetMoveTarget(a.index);
  dtCrowdAgent& state = *crowd_->getEditableAgent(a.index);
  std::fill(std::begin(state.vel), std::end(state.vel), 0.0f);
  std::fill(std::begin(state.nvel), std::end(state.nvel), 0.0f);
  std::fill(std::begin(state.dvel), std::end(state.dvel), 0.0f);
}

// Snaps `target` to the nearest mesh point in a box reaching 25 units each way. When there is none
// it returns false and the earlier destination stays in force. A stopped agent only stores the
// point, and resume() requests it later.
bool NavWorld::set_destination(NavAgentId id, glm::vec3 target) {
  Agent& a = agent(id);
  const glm::vec3 extents(kDestinationSearch);
  dtPolyRef polygon = 0;
  glm::vec3 point{0.0f};
  crowd_->getNavMeshQuery()->findNearestPoly(&target.x, &extents.x, crowd_->getFilter(0), &polygon,
                                             &point.x);
  if (polygon == 0) return false;
  // Asking again for the same place every frame keeps the path and arrival.
  if (a.destination && *a.destination == point) return true;
  a.destination = point;
  a.destination_polygon = polygon;
  a.arrived = false;
  if (!a.stopped) request_move(a);
  return true;
}

std::optional<glm::vec3> NavWorld::destination(NavAgentId id) const {
  return agent(id).destination;
}

bool NavWorld::arrived(NavAgentId id) const {
  return agent(id).arrived;
}

// The destination stays in the record although halt() clears it in the crowd; resume() relies on
// that to set off again.
void NavWorld::stop(NavAgentId id) {
  Agent& a = agent(id);
  if (a.stopped) return;
  a.stopped = true;
  halt(a);
}

void NavWorld::resume(NavAgentId id) {
  Agent& a = agent(id);
  if (!a.stopped) return;
  a.stopped = false;
  if (a.destination && !a.arrived) request_move(a);
}

bool NavWorld::stopped(NavAgentId id) const {
  return agent(id).stopped;
}

float NavWorld::speed(NavAgentId id) const {
  return agent(id).desc.speed;
}

void NavWorld::set_speed(NavAgentId id, float speed) {
  check_non_negative(speed, "agent speed must not be negative");
  Agent& a = agent(id);
  a.desc.speed = speed;
  apply_parameters(a);
}

float NavWorld::acceleration(NavAgentId id) const {
  return agent(id).desc.acceleration;
}

void NavWorld::set_acceleration(NavAgentId id, float acceleration) {
  check_non_negative(acceleration, "agent acceleration must not be negative");
  Agent& a = agent(id);
  a.desc.acceleration = acceleration;
  apply_parameters(a);
}

float NavWorld::angular_speed(NavAgentId id) const {
  return agent(id).desc.angular_speed_degrees;
}

// Nothing goes to the crowd here, because Detour does not turn agents; the value is only kept in
// the record.
void NavWorld::set_angular_speed(NavAgentId id, float degrees_per_second) {
  check_non_negative(degrees_per_second, "agent angular speed must not be negative");
  agent(id).desc.angular_speed_degrees = degrees_per_second;
}

float NavWorld::stopping_distance(NavAgentId id) const {
  return agent(id).desc.stopping_distance;
}

void NavWorld::set_stopping_distance(NavAgentId id, float distance) {
  check_non_negative(distance, "stopping distance must not be negative");
  agent(id).desc.stopping_distance = distance;
}

glm::vec3 NavWorld::position(NavAgentId id) const {
  return to_vec3(crowd_->getAgent(agent(id).index)->npos);
}

glm::vec3 NavWorld::velocity(NavAgentId id) const {
  return to_vec3(crowd_->getAgent(agent(id).index)->vel);
}

// Detour marks an agent invalid when it finds no polygon near the position it was added at; such
// an agent is in the crowd but does not walk.
bool NavWorld::on_mesh(NavAgentId id) const {
  return crowd_->getAgent(agent(id).index)->state != DT_CROWDAGENT_STATE_INVALID;
}

std::uint64_t NavWorld::user_id(NavAgentId id) const {
  return agent(id).desc.user_id;
}

void NavWorld::update(float dt) {
  if (!std::isfinite(dt) || dt <= 0.0f) throw std::invalid_argument("update step must be positive");
  crowd_->update(dt, nullptr);
  for (Agent& a : agents_) {
    if (a.id == NavAgentId::none || !a.destination || a.arrived || a.stopped) continue;
    const dtCrowdAgent& state = *crowd_->getAgent(a.index);
    // Until the full path is known the corridor may end somewhere on the way.
    if (state.targetState != DT_CROWDAGENT_TARGET_VALID || state.corridor.getPathCount() == 0) {
      continue;
    }
    // Height is tested apart from the flat distance, so standing under a goal one floor up is no
    // arrival. With a stopping distance of 1 and a height of 2, an offset of (0.3, 0.2, 0.4) is
    // 0.5 away on the flat and arrives; the same offset with y = 3 does not.
    const glm::vec3 offset = to_vec3(state.corridor.getTarget()) - to_vec3(state.npos);
    const float flat = std::hypot(offset.x, offset.z);
    if (flat <= std::max(a.desc.stopping_distance, kArriveDistance) &&
        std::abs(offset.y) <= a.desc.height) {
      a.arrived = true;
      halt(a);
    }
  }
}

}  // namespace wf::navigation
