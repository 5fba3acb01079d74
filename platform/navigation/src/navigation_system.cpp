/*
 * Keeps one navigation mesh and one crowd for the loaded scenes and moves the objects of their
 * agents. A scene change may first prepare a mesh in a separate job; activation then rebuilds,
 * taking the prepared mesh if geometry and settings still match. Agent records are sorted by
 * handle and outlive the crowd, so agents can be added before there is a mesh and join again
 * whenever the crowd is replaced. Each frame carries moves made by other code into the crowd,
 * steps it, and writes the results back to the transforms.
 */
#include "wf/navigation/navigation_system.h"

#include <algorithm>
#include <stdexcept>

#include "nav_settings.h"
#include "scene_geometry.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/navigation/nav_agent.h"

namespace wf::navigation {
namespace {

constexpr int kMinCapacity = 128;

// From the first of `scenes` with a "navigation" section.
NavBuildSettings scene_settings(const std::vector<const Scene*>& scenes) {
  NavBuildSettings out;
  for (const Scene* scene : scenes) {
    if (!scene->settings().contains("navigation")) continue;
    detail::read_settings(scene->settings()["navigation"], out);  // checked when activated
    break;
  }
  return out;
}

NavBuildSettings scene_settings(const Engine& engine) {
  const std::vector<Scene*> scenes = engine.scenes();
  return scene_settings(std::vector<const Scene*>(scenes.begin(), scenes.end()));
}

// Exact comparison: a vertex moved by the smallest amount, or the same triangles in another order,
// counts as new geometry and causes a rebuild.
bool same(const NavGeometry& a, const NavGeometry& b) {
  const auto same_solid = [](const NavSolid& x, const NavSolid& y) {
    return x.first_triangle == y.first_triangle && x.triangle_count == y.triangle_count;
  };
  return a.vertices == b.vertices && a.indices == b.indices && a.areas == b.areas &&
         std::equal(a.solids.begin(), a.solids.end(), b.solids.begin(), b.solids.end(), same_solid);
}

// A setting that shapes the mesh has to be compared here, or changing it would leave the old mesh
// in use.
bool same(const NavBuildSettings& a, const NavBuildSettings& b) {
  return a.agent_radius == b.agent_radius && a.agent_height == b.agent_height &&
         a.max_climb == b.max_climb && a.max_slope_degrees == b.max_slope_degrees &&
         a.cell_size == b.cell_size && a.cell_height == b.cell_height;
}

bool has_walkable(const NavGeometry& g) {
  return std::any_of(g.areas.begin(), g.areas.end(),
                     [](std::uint8_t a) { return a != nav_not_walkable; });
}

// Turns `from` towards `to` by at most `max_degrees`.
quat turn_towards(quat from, quat to, float max_degrees) {
  // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
  // pushing acos out of its domain. At 90 degrees apart the dot product is about 0.707, acos gives
  // 45 and doubling gives 90; with a limit of 6 the slerp fraction is 6/90.
  const float cosine = std::min(std::abs(glm::dot(from, to)), 1.0f);
  const float angle = glm::degrees(2.0f * std::acos(cosine));
  if (angle <= max_degrees) return to;
  return glm::normalize(glm::slerp(from, to, max_degrees / angle));
}

}  // namespace

WF_REGISTER_SYSTEM(NavigationSystem, system_rank::navigation);

NavigationSystem::NavigationSystem() : cache_folder_(WF_NAV_CACHE_DIR) {}
NavigationSystem::~NavigationSystem() = default;

std::optional<vec3> NavigationSystem::project(vec3 point, float max_distance,
                                              std::uint32_t area_mask) const {
  if (!mesh_ || !(max_distance > 0.0f)) return std::nullopt;
  const std::optional<vec3> found = mesh_->project(point, vec3(max_distance), area_mask);
  // The extent limits each axis by itself, so with a maximum of 1 an offset of (0.9, 0, 0.9) fits
  // although it is about 1.27 away; this test turns the box into a sphere.
  if (!found || glm::distance(*found, point) > max_distance) return std::nullopt;
  return found;
}

void NavigationSystem::scene_activated(Scene& scene) {
  if (scene.settings().contains("navigation")) {
    NavBuildSettings checked;
    const std::string problem = detail::read_settings(scene.settings()["navigation"], checked);
    if (!problem.empty()) {
      Engine::current().fail(
          fmt::format("scene \"{}\": settings.navigation{}", scene.name(), problem));
      return;
    }
  }
  rebuild();
}

// Returns the job that builds the mesh, or an empty function when there is nothing to build. The
// job uses only its own copies and the shared Prepared, not this system, so it can run on another
// thread. It must have finished before rebuild() reads the result, as nothing here locks it. Build
// errors are kept as text for rebuild() to report.
std::function<void()> NavigationSystem::prepare_activation(const Scene& scene) {
  Engine& engine = Engine::current();
  prepared_.reset();
  if (scene.settings().contains("navigation")) {
    NavBuildSettings checked;
    if (!detail::read_settings(scene.settings()["navigation"], checked).empty())
      return {};  // reported when the scene is activated
  }
  auto prepared = std::make_shared<Prepared>();
  prepared->geometry = detail::collect_geometry(engine, scene);
  prepared->settings = scene_settings({&scene, &engine.persistent_scene()});
  if (built_ && same(prepared->geometry, geometry_) && same(prepared->settings, settings_))
    return {};  // the mesh there is kept
  if (!has_walkable(prepared->geometry)) return {};
  prepared_ = prepared;
  return [prepared, folder = cache_folder_] {
    try {
      prepared->mesh =
          std::make_unique<NavMesh>(NavMesh::build(prepared->geometry, prepared->settings, folder));
    } catch (const std::invalid_argument& e) {
      prepared->invalid = e.what();
    } catch (const std::runtime_error& e) {
      prepared->not_built = e.what();
    }
  };
}

void NavigationSystem::rebuild() {
  Engine& engine = Engine::current();
  NavGeometry geometry = detail::collect_geometry(engine);
  const NavBuildSettings settings = scene_settings(engine);
  // Built on the loading worker, for the geometry the scene has now?
  const std::shared_ptr<Prepared> prepared = std::move(prepared_);
  // Compared before `geometry` is moved into geometry_ below; afterwards it would no longer hold
  // the data.
  const bool use_prepared = prepared != nullptr && same(geometry, prepared->geometry) &&
                            same(settings, prepared->settings);
  if (built_ && same(geometry, geometry_) && same(settings, settings_)) return;
  // Set before the build is tried, so a build that fails is not repeated until geometry or
  // settings change.
  built_ = true;
  geometry_ = std::move(geometry);
  settings_ = settings;
  // The crowd goes first because it points into the mesh. Its ids mean nothing to the next crowd,
  // so the agents forget them too.
  crowd_.reset();
  mesh_.reset();
  for (AgentRecord& record : agents_) forget_id(record);
  if (!has_walkable(geometry_)) return;
  if (use_prepared) {
    if (!prepared->invalid.empty()) {
      engine.fail(fmt::format("settings.navigation: {}", prepared->invalid));
      return;
    }
    if (!prepared->not_built.empty()) {
      log::warning("navigation mesh not built: {}", prepared->not_built);
      return;
    }
    mesh_ = std::move(prepared->mesh);
  } else {
    try {
      mesh_ = std::make_unique<NavMesh>(NavMesh::build(geometry_, settings_, cache_folder_));
    } catch (const std::invalid_argument& e) {
      engine.fail(fmt::format("settings.navigation: {}", e.what()));
      return;
    } catch (const std::runtime_error& e) {
      log::warning("navigation mesh not built: {}", e.what());
      return;
    }
  }
  // Leaves room to grow: 10 agents get the minimum of 128, 100 agents get 200.
  make_crowd(std::max(kMinCapacity, 2 * static_cast<int>(agents_.size())));
}

void NavigationSystem::make_crowd(int capacity) {
  crowd_.reset();
  crowd_ = std::make_unique<NavWorld>(*mesh_, capacity);
  capacity_ = capacity;
  for (AgentRecord& record : agents_) {
    forget_id(record);
    join(*record.agent, record);
  }
}

// Bad agent values are logged and leave the id at none, which the frame loops skip. Stopping
// before setting the target means that a stopped agent's target is stored without a path request.
void NavigationSystem::join(NavAgent& agent, AgentRecord& record) {
  NavAgentDesc desc;
  desc.position = agent.transform().position();
  desc.radius = agent.radius;
  desc.height = agent.height;
  desc.speed = agent.speed;
  desc.acceleration = agent.acceleration;
  desc.angular_speed_degrees = agent.angularSpeed;
  desc.stopping_distance = agent.stoppingDistance;
  desc.user_id = agent.handle().packed();
  try {
    record.id = crowd_->add_agent(desc);
  } catch (const std::invalid_argument& e) {
    log::error("\"{}\": NavAgent: {}", agent.object().path(), e.what());
    return;
  }
  agent.crowd_id_ = record.id;
  record.written = desc.position;
  if (agent.stopped_) crowd_->stop(record.id);
  if (agent.target_) crowd_->set_destination(record.id, *agent.target_);
}

// Gives the place where `handle` is or would be inserted, so callers must check for the end and
// compare the handle before using the record.
std::vector<NavigationSystem::AgentRecord>::iterator NavigationSystem::find(Handle handle) {
  return std::lower_bound(agents_.begin(), agents_.end(), handle,
                          [](const AgentRecord& record, Handle h) { return record.handle < h; });
}

void NavigationSystem::add(NavAgent& agent) {
  auto it = find(agent.handle());
  if (it != agents_.end() && it->handle == agent.handle()) return;
  it = agents_.insert(
      it, AgentRecord{.handle = agent.handle(), .agent = &agent, .transform = &agent.transform()});
  if (!crowd_) return;
  // The new record has no id yet and is not counted. With 128 joined and a capacity of 128 the
  // crowd is remade for 256, so the join does not meet a full crowd.
  const auto joined = std::count_if(agents_.begin(), agents_.end(),
                                    [](const AgentRecord& r) { return r.id != NavAgentId::none; });
  if (joined >= capacity_) {
    make_crowd(2 * capacity_);  // joins everyone, this agent too
  } else {
    join(agent, *it);
  }
}

void NavigationSystem::remove(NavAgent& agent) {
  const auto it = find(agent.handle());
  if (it == agents_.end() || it->handle != agent.handle()) return;
  if (crowd_ && it->id != NavAgentId::none) crowd_->remove_agent(it->id);
  agent.crowd_id_ = NavAgentId::none;
  agents_.erase(it);
}

NavAgentId NavigationSystem::agent_id(const NavAgent& agent) const {
  return agent.crowd_id_;
}

void NavigationSystem::forget_id(AgentRecord& record) {
  record.id = NavAgentId::none;
  record.agent->crowd_id_ = NavAgentId::none;
}

// The order matters: moves by other code must reach the crowd before it steps, or move_objects()
// would overwrite them with the crowd's older positions. Written as !(delta > 0) so that NaN is
// turned away too.
void NavigationSystem::animate(float delta) {
  if (!crowd_ || !(delta > 0.0f)) return;
  follow_code_moves();
  crowd_->update(delta);
  move_objects(delta);
}

void NavigationSystem::fetch_ahead(std::size_t i) const {
  // Only a hint to the processor to load the transform needed eight turns later; the results do
  // not depend on it.
  constexpr std::size_t kAhead = 8;
  if (i + kAhead < agents_.size()) __builtin_prefetch(agents_[i + kAhead].transform);
}

void NavigationSystem::follow_code_moves() {
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    fetch_ahead(i);
    AgentRecord& record = agents_[i];
    if (record.id == NavAgentId::none) continue;
    const NavAgent* agent = record.agent;
    const vec3 position = record.transform->position();
    if (position == record.written) continue;
    crowd_->warp(record.id, position);
    record.written = position;
    // warp() has dropped the destination, so it is set again from the new position.
    if (agent->target_) crowd_->set_destination(record.id, *agent->target_);
  }
}

void NavigationSystem::move_objects(float delta) {
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    fetch_ahead(i);
    AgentRecord& record = agents_[i];
    if (record.id == NavAgentId::none || !crowd_->on_mesh(record.id)) continue;
    const NavAgent* agent = record.agent;
    Transform& t = *record.transform;
    t.set_position(crowd_->position(record.id));
    // Read back rather than copied from the crowd, since the transform may round what it was
    // given; otherwise the next frame would take the difference for a move by other code and warp
    // the agent.
    record.written = t.position();
    const vec3 v = crowd_->velocity(record.id);
    const vec3 heading(v.x, 0.0f, v.z);
    // Slower than this there is no dependable direction, so the object keeps its facing. Otherwise
    // it turns by at most angularSpeed times delta: 120 degrees a second over 0.05 s allows 6
    // degrees.
    if (glm::length(heading) > 1e-3f) {
      t.set_rotation(
          turn_towards(t.rotation(), look_rotation(heading), agent->angularSpeed * delta));
    }
  }
}

std::optional<vec3> project(vec3 point, float max_distance, std::uint32_t area_mask) {
  if (!Engine::exists()) return std::nullopt;
  return Engine::current().system<NavigationSystem>().project(point, max_distance, area_mask);
}

}  // namespace wf::navigation
