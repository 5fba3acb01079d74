/*
 * Connects the agent component to its counterpart on the crowd. Calls look up the crowd and id
 * through NavigationSystem, and without them queries answer with plain defaults such as false or
 * zero velocity. Destinations, stops and settings are stored in the component before the crowd is
 * touched, so they are kept even when there is no crowd to receive them. Enabling adds the
 * component to the system and disabling removes it.
 */
#include "wf/navigation/nav_agent.h"

#include <stdexcept>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/navigation/navigation_system.h"

namespace wf::navigation {
namespace {

// The agent's crowd and id while it is on one.
std::pair<NavWorld*, NavAgentId> on_crowd(const NavAgent& agent) {
  // The pointer is null whenever the id is none, so callers need to test only the pointer.
  NavigationSystem& system = engine().system<NavigationSystem>();
  const NavAgentId id = system.agent_id(agent);
  return {id == NavAgentId::none ? nullptr : system.crowd(), id};
}

// Applies a setting to the agent on its crowd, if it is on one.
template <typename F>
void apply(const NavAgent& agent, const char* field, F&& change) {
  const auto [crowd, id] = on_crowd(agent);
  if (crowd == nullptr) return;
  // A value the crowd refuses with std::invalid_argument is logged with the object's path and the
  // field's name instead of reaching the caller. Other exceptions pass through.
  try {
    change(*crowd, id);
  } catch (const std::invalid_argument& e) {
    log::error("\"{}\": NavAgent.{}: {}", agent.object().path(), field, e.what());
  }
}

}  // namespace

// The setters hand these same names to apply() for its error message, so a renamed field must be
// changed in both places.
void NavAgent::describe(TypeBuilder<NavAgent>& t) {
  t.field("speed", &NavAgent::speed);
  t.field("acceleration", &NavAgent::acceleration);
  t.field("angularSpeed", &NavAgent::angularSpeed);
  t.field("stoppingDistance", &NavAgent::stoppingDistance);
  t.field("radius", &NavAgent::radius);
  t.field("height", &NavAgent::height);
}
WF_REGISTER_COMPONENT(NavAgent);

bool NavAgent::set_destination(vec3 target) {
  // Stored before the lookup, so the target is remembered even when this returns false.
  target_ = target;
  const auto [crowd, id] = on_crowd(*this);
  return crowd != nullptr && crowd->set_destination(id, target);
}

std::optional<vec3> NavAgent::destination() const {
  const auto [crowd, id] = on_crowd(*this);
  return crowd != nullptr ? crowd->destination(id) : std::nullopt;
}

void NavAgent::stop() {
  // The flag is set with or without a crowd, so stopped() answers the same in both cases.
  stopped_ = true;
  if (const auto [crowd, id] = on_crowd(*this); crowd != nullptr) crowd->stop(id);
}

void NavAgent::resume() {
  stopped_ = false;
  if (const auto [crowd, id] = on_crowd(*this); crowd != nullptr) crowd->resume(id);
}

bool NavAgent::arrived() const {
  const auto [crowd, id] = on_crowd(*this);
  return crowd != nullptr && crowd->arrived(id);
}

vec3 NavAgent::velocity() const {
  const auto [crowd, id] = on_crowd(*this);
  return crowd != nullptr ? crowd->velocity(id) : vec3(0);
}

bool NavAgent::on_mesh() const {
  const auto [crowd, id] = on_crowd(*this);
  return crowd != nullptr && crowd->on_mesh(id);
}

void NavAgent::set_speed(float value) {
  speed = value;
  apply(*this, "speed", [value](NavWorld& c, NavAgentId id) { c.set_speed(id, value); });
}

void NavAgent::set_acceleration(float value) {
  acceleration = value;
  apply(*this, "acceleration",
        [value](NavWorld& c, NavAgentId id) { c.set_acceleration(id, value); });
}

void NavAgent::set_angular_speed(float degrees_per_second) {
  angularSpeed = degrees_per_second;
  apply(*this, "angularSpeed", [degrees_per_second](NavWorld& c, NavAgentId id) {
    c.set_angular_speed(id, degrees_per_second);
  });
}

void NavAgent::set_stopping_distance(float value) {
  stoppingDistance = value;
  apply(*this, "stoppingDistance",
        [value](NavWorld& c, NavAgentId id) { c.set_stopping_distance(id, value); });
}

void NavAgent::on_enable() {
  engine().system<NavigationSystem>().add(*this);
}

void NavAgent::on_disable() {
  engine().system<NavigationSystem>().remove(*this);
}

}  // namespace wf::navigation
