#pragma once
// The engine: owns scenes, objects and components, and runs the frame.
//
// Frame order (Engine::frame; systems run at their places in rank order):
//   1. input (the host has fed this frame's events), main-thread queue
//   2. zero or more physics steps: per-physics-step handlers, the systems'
//      physics step (simulation, trigger and collision events), then
//      routines waiting for it
//   3. start steps of newly enabled components
//   4. per-frame steps
//   5. routines whose waits are over, in the order they were started
//   6. systems: animate
//   7. after-update steps
//   8. systems: after_update
//   9. GUI steps, then systems: gui
//  10. systems: render
//  11. end of frame: pending destructions, scene loads and activation
//  12. systems: end_of_frame
//
// There is one engine per process at a time, reachable through wf::engine().

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "wf/core/data_folder.h"
#include "wf/core/display.h"
#include "wf/core/field_codec.h"
#include "wf/core/input.h"
#include "wf/core/live_list.h"
#include "wf/core/object.h"
#include "wf/core/prefs.h"
#include "wf/core/quality.h"
#include "wf/core/random.h"
#include "wf/core/reflect.h"
#include "wf/core/routine.h"
#include "wf/core/scene.h"
#include "wf/core/slot_list.h"
#include "wf/core/system.h"
#include "wf/core/time.h"

namespace wf::detail {
class EngineAccess;
class RoutineScheduler;
class AsyncSceneJob;
}  // namespace wf::detail

namespace wf {

struct ComponentType;
class SceneLoad;
struct RemapTable;

struct EngineConfig {
  std::filesystem::path data_folder = ".";
  // Empty keeps preferences in memory only (tests).
  std::filesystem::path prefs_file;
  std::uint64_t seed = 1;
  // Background loads advance in fixed steps per frame, so that runs with the
  // same inputs give the same frames (the headless host); otherwise they
  // report whatever the loader thread has reached.
  bool deterministic_loading = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();

  // --- Running ----------------------------------------------------------
  // One whole frame of `delta` unscaled seconds.
  void frame(float delta);
  // Destroys every scene and saves the preference store, as at process end.
  void shutdown();

  // --- Services ---------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  // The screen, as the host last set it (1280 x 720 pixels until then).
  Display& display() { return display_; }
  const Display& display() const { return display_; }
  // Holds on the game: while any is held (a full-screen advert, the app in
  // the background), game time stands still (no physics steps, no waits
  // for seconds end) and the keys and axes are muted; unscaled time, the
  // pointer and the GUI pass go on. Each hold is released once.
  void hold_game();
  void release_game();
  bool game_held() const { return game_holds_ > 0; }
  // The app went to the background (or lost focus) and came back: going
  // there holds the game, saves the preference store at once and tells the
  // listeners (true); coming back releases the hold and tells them (false).
  // Repeats of either are ignored.
  void enter_background();
  void enter_foreground();
  bool in_background() const { return in_background_; }
  // Returns an id for remove_background_listener.
  int add_background_listener(std::function<void(bool in_background)> listener);
  void remove_background_listener(int id);
  Random& random() { return random_; }
  PrefStore& prefs() { return *prefs_; }
  QualitySettings& quality() { return quality_; }
  const DataFolder& data() const { return data_; }
  const EngineConfig& config() const { return config_; }

  // --- Objects ----------------------------------------------------------
  // A new, active, empty object in the active scene.
  Object& create_object(std::string name);
  // A copy of `original` (a template or a live object) and its hierarchy.
  // References inside the copied hierarchy point at the copies; references
  // outside keep their targets.
  Object& instantiate(const Object& original, vec3 position, quat rotation);
  Object& instantiate(const Object& original, Transform* parent = nullptr);
  // Takes effect at the end of the frame, or after `delay` game seconds.
  void destroy(Object& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  void destroy_now(Object& object);
  void destroy_now(Component& component);
  // Moves the object's root into the persistent scene.
  void keep_across_loads(Object& object);

  Object* find_with_tag(std::string_view tag) const;
  std::vector<Object*> find_all_with_tag(std::string_view tag) const;
  // "/Root/Child" in any loaded scene, persistent scene last.
  Object* find(std::string_view path) const;
  // The first active object's enabled component of type T, in scene order.
  template <typename T>
  T* find_component() const;
  template <typename T>
  std::vector<T*> find_components(bool include_inactive = false) const;
  void for_each_object(const std::function<void(Object&)>& visit, bool include_inactive) const;
  // The live components of type T (enabled, on active objects), including
  // those of types registered as inheriting it, in the order they became
  // live. Costs nothing per object that lacks the type.
  template <typename T>
  LiveList<T> live_components() const;

  // Move reports for one consumer (the physics system): a watched object
  // whose world pose may have changed, by itself or through an ancestor, is
  // listed once until the list is taken. Watches are counted.
  void watch_moves(Object& object);
  void unwatch_moves(Object& object);
  // Swaps the objects moved since the last take into `out` (emptied first).
  void take_moved(std::vector<ObjectRef>& out);
  void note_moved(Object& object) { moved_.push_back(object.ref()); }

  // --- Scenes -----------------------------------------------------------
  // Reads scenes/build.json. False (with failure() set) when it cannot.
  bool load_build_list();
  const std::vector<std::string>& build_list() const { return build_list_; }
  // Replaces the current scenes at the end of the frame.
  void load_scene(int build_index);
  // Reads and parses on a worker thread, builds the scene inactive, lets
  // the systems prepare it on the worker (System::prepare_activation), then
  // activates it in place of the loaded scenes; the returned handle reports
  // progress (see SceneLoad) and done once the scene is active.
  std::shared_ptr<const SceneLoad> load_scene_async(int build_index);
  // Replaces the current scenes at once (host start-up and tests).
  bool load_scene_now(int build_index);
  // Loads a scene file by data-folder path at once, beside the others (tests).
  Scene* load_scene_file_now(std::string_view relative_path);
  Scene& active_scene();
  Scene& persistent_scene() { return *persistent_; }
  std::vector<Scene*> scenes() const;

  // --- Routines ---------------------------------------------------------
  RoutineHandle start_routine(Component& owner, Routine routine);
  void stop_routine(RoutineHandle routine);
  void stop_routines_of(const Component& owner);
  bool routine_running(RoutineHandle routine) const;
  std::size_t routine_count() const;

  // --- Systems ----------------------------------------------------------
  // The engine's system of type T: the one way to reach a system. Every
  // linked system is registered (system.h), so it is there for the whole
  // life of the engine.
  template <typename T>
  T& system() const;

  // --- Threads ----------------------------------------------------------
  // Runs `work` on the main thread at the start of the next frame; safe to
  // call from any thread.
  void post(std::function<void()> work);

  // --- Failure ----------------------------------------------------------
  // Unloadable data stops the game: the host reports this and exits non-zero.
  void fail(std::string message);
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

  // --- For handles ------------------------------------------------------
  // Null for an empty or stale handle.
  Object* resolve_object(Handle h) const;
  Component* resolve_component(Handle h) const;
  // An empty scene that is not in the build list (-1) or is entry
  // `build_index`; filled by build_scene (scene_file.h).
  Scene& add_scene(std::string name, int build_index);

 private:
  // The core's own sources (the scene loader, objects, components and
  // transforms) reach the internals below through EngineAccess, a type
  // defined in a private header of the core that no other module can name.
  friend class detail::EngineAccess;
  Object& new_object(std::string name, Scene& scene);
  Component& attach_component(Object& object, const ComponentType& type);
  void set_parent(Object& child, Object* parent, bool keep_world);
  void activate_new_hierarchy(Object& root);
  // Activates several new hierarchies (a loading scene's roots) as one set.
  void activate_new_hierarchies(std::span<Object* const> roots);
  void set_object_active(Object& object, bool active);
  // For objects still being built, before activate_new_hierarchy.
  void set_active_self_before_activation(Object& object, bool active) {
    object.active_self_ = active;
  }
  void set_component_enabled(Component& component, bool enabled);
  void mark_template(Object& root);

  struct ObjectSlot {
    std::unique_ptr<Object> object;
    std::uint32_t serial = 0;
  };
  struct ComponentSlot {
    Component* component = nullptr;  // owned by its object
    std::uint32_t serial = 0;
  };
  struct PendingDestroy {
    Handle object;
    Handle component;  // empty when the whole object goes
    double due;
  };

  void physics_steps(float scaled_delta);
  void run_start_steps();
  static bool about_to_go(const Component& c);
  void dispatch(HandlerSlot slot);
  void end_of_frame();
  void process_destructions(bool all_due_now);
  void process_scene_loads();
  void drain_posted();

  void refresh_activity(Object& object, bool parent_active);
  void mark_newly_active(Object& object, bool parent_active, std::vector<Handle>& woken);
  void bring_components_to_life(Object& object);
  void component_becomes_live(Component& component);
  void component_stops_being_live(Component& component);
  void add_to_dispatch(Component& component);
  void remove_from_dispatch(Component& component);
  void compact_dispatch_lists();
  const std::vector<Component*>& live_list(const ComponentType& type) const;
  void add_to_live_lists(Component& component);
  void remove_from_live_lists(Component& component);
  void compact_live_lists();
  void destroy_one_now(Object& object);
  void destroy_hierarchy(Object& object);
  void release_component(Component& component);
  void detach_from_scene(Object& object);
  // Destroys every scene but the persistent one.
  void unload_scenes();
  // Reads, parses, builds and activates entry `build_index` in place of
  // the loaded scenes.
  bool replace_scenes_with(int build_index);
  void advance_async_jobs();
  // A background load's parsed file built, inactive, and its preparation
  // handed to the worker. False (the game failed) when it cannot be built.
  bool stage(detail::AsyncSceneJob& job);
  void discard_staged(detail::AsyncSceneJob& job);
  void activate_staged(std::unique_ptr<Scene> staged);
  void clone_into(const Object& original, Scene& scene, Object* parent, RemapTable& table,
                  std::vector<Object*>& made);

  EngineConfig config_;
  DataFolder data_;
  Time time_;
  int game_holds_ = 0;
  bool in_background_ = false;
  int next_background_listener_ = 1;
  std::map<int, std::function<void(bool)>> background_listeners_;
  Input input_;
  Display display_;
  Random random_;
  std::unique_ptr<PrefStore> prefs_;
  QualitySettings quality_;

  std::vector<ObjectSlot> object_slots_;
  std::vector<std::uint32_t> free_object_slots_;
  std::vector<ComponentSlot> component_slots_;
  std::vector<std::uint32_t> free_component_slots_;
  // A component's place in the list of one handler slot.
  struct DispatchPlace {
    HandlerSlot slot;
    std::uint32_t& operator()(Component& component) const { return component.dispatch_slot_[slot]; }
  };
  // Its place in the live list of the type with this registry index.
  struct LivePlace {
    std::uint32_t type;
    std::uint32_t& operator()(Component& component) const;
  };
  using DispatchList = SlotList<Component, DispatchPlace>;
  DispatchList dispatch_[4] = {DispatchList({kPhysicsSlot}), DispatchList({kUpdateSlot}),
                               DispatchList({kAfterUpdateSlot}), DispatchList({kGuiSlot})};
  // By ComponentType::index; a removed component leaves a hole until the
  // end of the frame.
  std::vector<SlotList<Component, LivePlace>> live_lists_;
  std::vector<std::uint32_t> dirty_live_lists_;
  std::vector<ObjectRef> moved_;
  std::vector<Handle> start_queue_;
  std::vector<PendingDestroy> pending_destroys_;

  std::unique_ptr<detail::RoutineScheduler> routines_;

  std::vector<std::string> build_list_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  bool destroying_now_ = false;
  std::vector<Handle> destroy_after_current_;
  int pending_scene_ = -1;
  std::vector<std::unique_ptr<detail::AsyncSceneJob>> async_jobs_;

  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;

  std::mutex posted_mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<std::function<void()>> posted_swap_;

  std::string failure_;
  bool shut_down_ = false;
};

Engine& engine();

template <typename T>
T* Engine::find_component() const {
  T* found = nullptr;
  for (Scene* scene : scenes()) {
    for (Object* root : scene->roots()) {
      root->for_each_in_hierarchy(
          [&](Object& o) {
            if (found != nullptr) return;
            for (T* c : o.get_components<T>()) {
              if (c->enabled()) {
                found = c;
                return;
              }
            }
          },
          false);
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Engine::find_components(bool include_inactive) const {
  std::vector<T*> out;
  for_each_object(
      [&](Object& o) {
        for (T* c : o.get_components<T>()) out.push_back(c);
      },
      include_inactive);
  return out;
}

template <typename T>
LiveList<T> Engine::live_components() const {
  return LiveList<T>(live_list(component_type<T>()));
}

template <typename T>
T& Engine::system() const {
  for (const auto& [id, system] : systems_) {
    if (id == typeid(T)) return static_cast<T&>(*system);
  }
  assert(false && "every system registers itself with WF_REGISTER_SYSTEM");
  std::abort();
}

}  // namespace wf
