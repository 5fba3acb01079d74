#pragma once
// The engine's navigation system: builds the navigation mesh of the loaded
// scenes and walks their NavAgents on it.
//
// When a scene is activated, the static, solid colliders marked walkable or
// obstacle in every loaded scene make up the geometry (walkable ones carry
// agents where they are flat enough; obstacles only block). The settings
// come from the first loaded scene whose settings hold a "navigation"
// section:
//
//   "settings": {"navigation": {"agentRadius": 0.5, "agentHeight": 2,
//                               "maxClimb": 0.4, "maxSlope": 45,
//                               "cellSize": 0.2, "cellHeight": 0.1}}
//
// Every key is optional. The built mesh is kept in the cache folder under a
// hash of geometry and settings, so a later start with the same scene loads
// it instead of building it; when neither changed, a scene load keeps the
// mesh it has. A scene loaded in the background has its mesh built on the
// loading worker before it is activated, so that no frame builds it; when
// the scene's activation changes the geometry (code that adds colliders
// as it starts), the mesh is built again there.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wf/core/handle.h"
#include "wf/core/math.h"
#include "wf/core/system.h"
#include "wf/navigation/nav_mesh.h"
#include "wf/navigation/nav_world.h"

namespace wf {
class Transform;
}  // namespace wf

namespace wf::navigation {

class NavAgent;

class NavigationSystem : public System {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Where built meshes are kept; the build folder unless set. Empty keeps none.
  void set_cache_folder(std::filesystem::path folder) { cache_folder_ = std::move(folder); }
  const std::filesystem::path& cache_folder() const { return cache_folder_; }

  // The loaded scenes' mesh; null when they have nothing walkable.
  const NavMesh* mesh() const { return mesh_.get(); }
  NavWorld* crowd() { return crowd_.get(); }

  // The nearest mesh point within `max_distance` of `point`, on polygons
  // whose area is in `area_mask`; nothing when there is none.
  std::optional<vec3> project(vec3 point, float max_distance,
                              std::uint32_t area_mask = nav_all_areas) const;

  // Builds the mesh again from the loaded scenes (scene loads do this).
  void rebuild();

  void scene_activated(Scene& scene) override;
  std::function<void()> prepare_activation(const Scene& scene) override;
  void animate(float delta) override;

  // --- For the agents ------------------------------------------------------
  void add(NavAgent& agent);
  void remove(NavAgent& agent);
  // None while the agent is not on a crowd (no mesh, or disabled).
  NavAgentId agent_id(const NavAgent& agent) const;

 private:
  // A mesh built on the loading worker for a scene about to be activated.
  struct Prepared {
    NavGeometry geometry;
    NavBuildSettings settings;
    std::unique_ptr<NavMesh> mesh;
    std::string invalid;    // the build refused the settings
    std::string not_built;  // the build left nothing walkable
  };
  struct AgentRecord {
    Handle handle;
    NavAgent* agent = nullptr;       // enabled while it has a record
    Transform* transform = nullptr;  // the agent's object's, kept: read twice a frame
    NavAgentId id = NavAgentId::none;
    vec3 written{0, 0, 0};  // where the agent last put its object
  };

  void join(NavAgent& agent, AgentRecord& record);
  // Takes the agent off the crowd in the records and in its own cached id.
  static void forget_id(AgentRecord& record);
  std::vector<AgentRecord>::iterator find(Handle handle);
  void make_crowd(int capacity);
  // Asks for the transform a few records ahead of `i` to be fetched, so the
  // walks over the records wait for no object's memory.
  void fetch_ahead(std::size_t i) const;
  void follow_code_moves();
  void move_objects(float delta);

  std::filesystem::path cache_folder_;
  bool built_ = false;
  NavGeometry geometry_;
  NavBuildSettings settings_;
  std::shared_ptr<Prepared> prepared_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavWorld> crowd_;  // declared after the mesh it walks on
  int capacity_ = 0;
  // In handle order; walked twice a frame, so kept in one block.
  std::vector<AgentRecord> agents_;
};

// NavigationSystem::project on the running engine's navigation system.
std::optional<vec3> project(vec3 point, float max_distance,
                            std::uint32_t area_mask = nav_all_areas);

}  // namespace wf::navigation
