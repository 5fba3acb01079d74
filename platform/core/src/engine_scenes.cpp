// Scene loading, at once and in the background, and copying objects.
#include <nlohmann/json.hpp>

#include "async_job.h"
#include "inactive_build.h"
#include "json_text.h"
#include "scene_teardown.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/reflect.h"
#include "wf/core/scene_file.h"
#include "wf/core/scene_load.h"

namespace wf {

using nlohmann::json;

// Scenes are held by unique_ptr, so the returned reference stays valid when scenes_ grows; it ends
// when the scene is erased from the list.
Scene& Engine::add_scene(std::string name, int build_index) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), build_index, false));
  return *scenes_.back();
}

std::vector<Scene*> Engine::scenes() const {
  // Persistent scene last, so that lookups prefer the loaded scenes.
  std::vector<Scene*> out;
  for (const auto& s : scenes_) {
    if (s.get() != persistent_) out.push_back(s.get());
  }
  if (persistent_ != nullptr) out.push_back(persistent_);
  return out;
}

// The non-persistent scene added last. With none loaded, an empty one named "Untitled" is added,
// with build index -1 as it has no place in the build list, so a caller such as instantiate always
// gets a scene to put objects in.
Scene& Engine::active_scene() {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    if (!(*it)->persistent()) return **it;
  }
  return add_scene("Untitled", -1);
}

bool Engine::load_build_list() {
  std::string problem;
  const auto text = data_.read("scenes/build.json", &problem);
  if (!text) {
    fail("scenes/build.json: " + problem);
    return false;
  }
  std::string parse_problem;
  const std::optional<json> parsed = parse_json_text(*text, parse_problem);
  if (!parsed) {
    fail("scenes/build.json: " + parse_problem);
    return false;
  }
  {
    const json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
      fail("scenes/build.json: expected {\"scenes\": [\"scenes/<file>.json\", ...]}");
      return false;
    }
    // The old list is dropped only here, so a file that can't be read or has the wrong shape
    // leaves it in place. An entry's position in the list is its build index.
    build_list_.clear();
    for (const json& entry : doc["scenes"]) {
      if (!entry.is_string()) {
        fail("scenes/build.json: field \"scenes\": every entry is a file name string");
        return false;
      }
      std::string why = check_asset_name(entry.get<std::string>());
      if (!why.empty()) {
        fail("scenes/build.json: field \"scenes\": " + why);
        return false;
      }
      build_list_.push_back(entry.get<std::string>());
    }
  }
  return true;
}

// Only notes the request; process_scene_loads carries it out. A second call before then replaces
// the first, and a negative index counts as no request.
void Engine::load_scene(int build_index) {
  pending_scene_ = build_index;
}

// The caller gets a handle in every case. On an early failure it already carries error_ and no job
// is queued; otherwise the job shares the handle and advance_async_jobs updates it.
std::shared_ptr<const SceneLoad> Engine::load_scene_async(int build_index) {
  auto handle = std::make_shared<SceneLoad>(build_index);
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
    handle->error_ = "no scene with build index " + std::to_string(build_index);
    fail(handle->error_);
    return handle;
  }
  const std::string& name = build_list_[static_cast<std::size_t>(build_index)];
  std::string problem;
  const auto file = data_.resolve(name, &problem);
  if (!file) {
    handle->error_ = name + ": " + problem;
    fail(handle->error_);
    return handle;
  }
  async_jobs_.push_back(std::make_unique<detail::AsyncSceneJob>(handle, *file, name));
  log::info("loading scene {} ({}) in the background", build_index, name);
  return handle;
}

// Unlike load_scene, swaps the scenes before returning. The range is checked here because
// replace_scenes_with indexes the build list unchecked.
bool Engine::load_scene_now(int build_index) {
  if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
    fail("no scene with build index " + std::to_string(build_index));
    return false;
  }
  return replace_scenes_with(build_index);
}

// Adds the scene beside the ones already loaded and unloads none. It becomes what active_scene
// returns, being the newest. On failure it is taken out of scenes_ again and null is returned.
Scene* Engine::load_scene_file_now(std::string_view relative_path) {
  std::string problem;
  const auto text = data_.read(relative_path, &problem);
  if (!text) {
    fail(std::string(relative_path) + ": " + problem);
    return nullptr;
  }
  Scene& scene = add_scene(std::string(relative_path), -1);
  std::string error = build_scene_text_inactive(*this, scene, relative_path, *text);
  if (!error.empty()) {
    std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
    fail(std::move(error));
    return nullptr;
  }
  // A list of its own, so objects that join or leave the scene's roots during activation don't
  // disturb the walk. The systems are told afterwards, when the whole scene is active.
  const std::vector<Object*> roots = scene.roots();
  activate_new_hierarchies(roots);
  for (auto& [id, system] : systems_) system->scene_activated(scene);
  return &scene;
}

// Objects are destroyed while their scene still exists; the scenes themselves go in a second step.
// The loop runs over the separate list that scenes() returns, not over scenes_.
void Engine::unload_scenes() {
  // What survives loads lives on in the persistent scene.
  for (Scene* scene : scenes()) {
    if (scene->persistent()) continue;
    destroy_last_first(*this, scene->roots());
    destroy_last_first(*this, scene->templates());
  }
  std::erase_if(scenes_, [this](const auto& s) { return s.get() != persistent_; });
}

// The index must already be in range. On failure the current scenes stay and false is returned.
bool Engine::replace_scenes_with(int build_index) {
  const std::string& name = build_list_[static_cast<std::size_t>(build_index)];
  std::string problem;
  const auto text = data_.read(name, &problem);
  if (!text) {
    fail(name + ": " + problem);
    return false;
  }
  // Built beside the old scenes, which go only once the new one stands, as
  // a background load does: a broken file leaves them as they were.
  auto scene = std::make_unique<Scene>(name, build_index, false);
  std::string error = build_scene_text_inactive(*this, *scene, name, *text);
  if (!error.empty()) {
    fail(std::move(error));
    return false;
  }
  activate_staged(std::move(scene));
  return true;
}

// Background jobs move on first. If one of them activates in the same call as a load_scene request
// is served, the requested scene therefore replaces it and is the one left standing.
void Engine::process_scene_loads() {
  advance_async_jobs();
  if (pending_scene_ >= 0) {
    const int index = pending_scene_;
    // Cleared before the load, so that a load_scene call made while the new scene activates is
    // kept for the next round instead of being wiped.
    pending_scene_ = -1;
    if (index >= static_cast<int>(build_list_.size())) {
      fail("no scene with build index " + std::to_string(index));
    } else {
      replace_scenes_with(index);
    }
  }
}

namespace {

// Maps steps to a fraction: reading fills 0 to kReadShare, preparing fills kReadShare to kReady.
// With 4 preparing steps and 2 of them published, the result lies halfway between the two. No
// preparing steps at all gives kReady at once, which also avoids dividing by zero.
float published_progress(const detail::AsyncSceneJob& job) {
  constexpr int kRead = detail::AsyncSceneJob::kReadSteps;
  const int steps = job.published_steps;
  const int preparing = job.total_steps() - kRead;
  if (steps < kRead) return SceneLoad::kReadShare * static_cast<float>(steps) / kRead;
  if (!job.preparing()) return SceneLoad::kReadShare;
  if (preparing == 0) return SceneLoad::kReady;
  return SceneLoad::kReadShare + (SceneLoad::kReady - SceneLoad::kReadShare) *
                                     static_cast<float>(steps - kRead) / preparing;
}

}  // namespace

// Turns a read document into an inactive scene and hands the job its preparing work. An error from
// the reading skips the build; either kind of error ends up in the handle and in fail, and the
// caller then drops the job.
bool Engine::stage(detail::AsyncSceneJob& job) {
  SceneLoad& handle = job.handle();
  std::string error = job.error();
  // Kept out of scenes_, so scenes() and active_scene don't find it before activate_staged adds
  // it.
  auto scene = std::make_unique<Scene>(job.file_name(), handle.build_index(), false);
  if (error.empty()) error = build_scene_inactive(*this, *scene, job.file_name(), job.document());
  if (!error.empty()) {
    handle.error_ = error;
    fail(std::move(error));
    return false;
  }
  std::vector<std::function<void()>> work;
  for (auto& [id, system] : systems_) {
    // An empty function means the system has nothing to prepare for this scene.
    if (std::function<void()> w = system->prepare_activation(*scene)) work.push_back(std::move(w));
  }
  // Moving the pointer leaves the Scene at its address, so work that refers to it stays valid.
  job.staged = std::move(scene);
  job.prepare(std::move(work));
  return true;
}

void Engine::discard_staged(detail::AsyncSceneJob& job) {
  if (!job.staged) return;
  // Nothing of it has run a handler.
  destroy_last_first(*this, job.staged->roots());
  destroy_last_first(*this, job.staged->templates());
  job.staged.reset();
}

void Engine::activate_staged(std::unique_ptr<Scene> staged) {
  // Must come before the new scene is added: unload_scenes clears every scene but the persistent
  // one, and would take the new one too.
  unload_scenes();
  Scene& scene = *scenes_.emplace_back(std::move(staged));
  const std::vector<Object*> roots = scene.roots();
  activate_new_hierarchies(roots);
  for (auto& [id, system] : systems_) system->scene_activated(scene);
  log::info("scene {} ({}) is on", scene.build_index(), scene.name());
}

// In one call a job either publishes progress or, if all its steps were already published,
// activates. The index grows only for a job that stays, since erasing one moves the next into its
// place.
void Engine::advance_async_jobs() {
  for (std::size_t i = 0; i < async_jobs_.size();) {
    detail::AsyncSceneJob& job = *async_jobs_[i];
    SceneLoad& handle = job.handle();
    // Activation waits for the frame after the last step, so that whoever
    // watches the load sees the full kReady once.
    if (job.published_steps < job.total_steps()) {
      if (config_.deterministic_loading) {
        // One step per frame, whatever the thread's pace, so runs repeat exactly.
        job.wait_for(job.published_steps + 1);
        job.published_steps += 1;
      } else {
        job.published_steps = std::min(job.steps_done(), job.total_steps());
      }
      // The reading is over but nothing is staged yet, so the scene is built here. A job whose
      // build fails leaves the list, and its handle keeps the error.
      if (job.published_steps == detail::AsyncSceneJob::kReadSteps && !job.preparing() &&
          !stage(job)) {
        async_jobs_.erase(async_jobs_.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      handle.progress_ = published_progress(job);
      ++i;
      continue;
    }
    // Taken out of the list before activation, because code run by it may call load_scene_async
    // and so change async_jobs_. The local pointer keeps the job, and with it the handle, alive to
    // the end of this pass.
    std::unique_ptr<detail::AsyncSceneJob> finished = std::move(async_jobs_[i]);
    async_jobs_.erase(async_jobs_.begin() + static_cast<std::ptrdiff_t>(i));
    finished->join();
    activate_staged(std::move(finished->staged));
    // Set last, so a handle that reads as done means the scene is already active.
    handle.progress_ = 1.0f;
    handle.done_ = true;
  }
}

// --- Copies -----------------------------------------------------------------

void Engine::clone_into(const Object& original, Scene& scene, Object* parent, RemapTable& table,
                        std::vector<Object*>& made) {
  // Copies depth first, each parent before its children, so the first entry of made is the top
  // copy. The flags and transform are written straight to the members, as the copy isn't active
  // yet.
  Object& copy = new_object(original.name(), scene);
  if (parent != nullptr) set_parent(copy, parent, false);
  copy.tag_ = original.tag_;
  copy.active_self_ = original.active_self_;
  copy.transform_.local_position_ = original.transform_.local_position_;
  copy.transform_.local_rotation_ = original.transform_.local_rotation_;
  copy.transform_.local_scale_ = original.transform_.local_scale_;
  table.objects[original.handle_] = copy.handle_;
  made.push_back(&copy);
  for (const auto& c : original.components_) {
    Component& twin = attach_component(copy, c->type());
    twin.enabled_ = c->enabled_;
    // Fields are copied as they stand, so references still name the originals. The handle pairs
    // collected in table let instantiate redirect them later.
    for (const FieldInfo& f : c->type().fields) f.copy(*c, twin);
    table.components[c->handle_] = twin.handle_;
  }
  for (const Transform* child : original.transform_.children_) {
    clone_into(child->object(), scene, &copy, table, made);
  }
}

Object& Engine::instantiate(const Object& original, Transform* parent) {
  Scene& scene = parent != nullptr ? *parent->object().scene_ : active_scene();
  RemapTable table;
  std::vector<Object*> made;
  clone_into(original, scene, nullptr, table, made);
  // A second pass, once the whole tree exists: a field on the root may refer to a child, whose
  // copy has no entry in table while the root is being copied.
  for (Object* o : made) {
    for (const auto& c : o->components_) {
      for (const FieldInfo& f : c->type().fields) f.remap(*c, table);
    }
  }
  Object& root = *made.front();
  // Parented before activation, so the copy starts in its final place. The copied local values are
  // kept and now count relative to the new parent.
  if (parent != nullptr) set_parent(root, &parent->object(), false);
  activate_new_hierarchy(root);
  return root;
}

Object& Engine::instantiate(const Object& original, vec3 position, quat rotation) {
  Scene& scene = active_scene();
  RemapTable table;
  std::vector<Object*> made;
  clone_into(original, scene, nullptr, table, made);
  for (Object* o : made) {
    for (const auto& c : o->components_) {
      for (const FieldInfo& f : c->type().fields) f.remap(*c, table);
    }
  }
  Object& root = *made.front();
  // The copy has no parent, so its local position and rotation are also those in the world. The
  // scale stays that of the original.
  root.transform_.local_position_ = position;
  root.transform_.local_rotation_ = glm::normalize(rotation);
  activate_new_hierarchy(root);
  return root;
}

}  // namespace wf
