// The engine's frame and the life cycle of objects and components.
//
// Sections (search for "--- <name>"):
//   Set-up          the running engine, construction and shutdown
//   Frame           one frame in the documented order, physics steps, start steps
//   Handles         objects and components from generational handles
//   Objects and components   creation, activation, enabling, parents
//   Destruction     due destructions, hierarchies, end of frame
//   Routines        starting and stopping routines
#include "wf/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "async_job.h"
#include "free_slots.h"
#include "routine_scheduler.h"
#include "scene_teardown.h"
#include "wf/core/log.h"
#include "wf/core/reflect.h"
#include "wf/core/scene_load.h"

namespace wf {

namespace {
// Set early in the constructor and cleared at the end of the destructor, so start-up and tear-down
// code can still reach the engine through engine().
Engine* g_current = nullptr;

// Handlers must not throw; one that does is reported and the frame goes on.
template <typename F>
void guarded(const Component& c, const char* handler, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    log::error("{}.{} on \"{}\" threw: {}", c.type().name, handler, c.object().path(), e.what());
  }
}
}  // namespace

namespace {

// Scene lists hold each object once; the search starts at the end, where a
// whole scene's teardown takes its objects from.
void erase_from_back(std::vector<Object*>& list, const Object* item) {
  const auto found = std::find(list.rbegin(), list.rend(), item);
  // A reverse iterator's base() points one past its element, so the step by next() comes first. In
  // {a, b, c} with b found, found.base() is at c and next(found).base() is at b.
  if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

// --- Set-up ---------------------------------------------------------------

Engine& engine() {
  return Engine::current();
}

Engine& Engine::current() {
  // The assert is gone in builds with NDEBUG, so code that may run without an engine must ask
  // exists() first.
  assert(g_current != nullptr && "no engine exists");
  return *g_current;
}

bool Engine::exists() {
  return g_current != nullptr;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      data_(config_.data_folder),
      random_(config_.seed),
      routines_(std::make_unique<detail::RoutineScheduler>()) {
  assert(g_current == nullptr && "one engine at a time");
  g_current = this;
  // The routine clock is a global and outlives an engine; without the reset a second engine would
  // begin with the first one's time, frame and physics step numbers.
  detail::routine_clock_now = {};
  prefs_ = std::make_unique<PrefStore>(config_.prefs_file);
  persistent_ = &add_scene("Persistent", -1);
  persistent_->persistent_ = true;
  std::vector<SystemFactory> factories = registered_systems();
  // The sort is stable, so systems of equal rank keep the order in which registered_systems()
  // lists them. This order is also the one in which frame() calls the systems at each stage.
  std::stable_sort(factories.begin(), factories.end(),
                   [](const SystemFactory& a, const SystemFactory& b) { return a.rank < b.rank; });
  for (const SystemFactory& factory : factories) {
    systems_.emplace_back(factory.id, factory.make(*this));
  }
}

Engine::~Engine() {
  shutdown();
  // Systems may own threads that still post; they go while the queue lives.
  systems_.clear();
  // Cleared after the systems are gone, because their destructors may still call engine().
  g_current = nullptr;
}

void Engine::shutdown() {
  if (shut_down_) return;
  // Set before any work, so the destructor's call does nothing after an explicit shutdown().
  shut_down_ = true;
  for (auto& job : async_jobs_) {
    // The worker must have ended before its staged scene is discarded, since its preparation steps
    // may work on that scene. join() also frees a worker that still waits for its work to be
    // handed over.
    job->join();
    discard_staged(*job);
  }
  async_jobs_.clear();
  // Non-persistent scenes first, as a scene load would, then the rest.
  for (Scene* scene : scenes()) {
    if (scene->persistent()) continue;
    destroy_last_first(*this, scene->roots());
    destroy_last_first(*this, scene->templates());
  }
  // Persistent objects go last, so they are still there while the handlers of the other scenes'
  // objects run.
  destroy_last_first(*this, persistent_->roots());
  routines_->stop_all();
  // Saved last, which keeps what the on_disable and on_destroy handlers above wrote.
  prefs_->save();
}

// --- Frame --------------------------------------------------------------

void Engine::hold_game() {
  // Holds are counted, so independent holders can overlap: with two holds, one release leaves the
  // count at 1 and the game stays held.
  ++game_holds_;
  input_.set_muted(true);
}

void Engine::enter_background() {
  // A repeated call must not take a second hold, because enter_foreground() gives back just one.
  if (in_background_) return;
  in_background_ = true;
  hold_game();
  // The system may end a process in the background before shutdown() gets to save.
  prefs_->save();
  // A copy: a listener may remove itself.
  const auto listeners = background_listeners_;
  for (const auto& [id, listener] : listeners) listener(true);
}

void Engine::enter_foreground() {
  if (!in_background_) return;
  in_background_ = false;
  // Released before the listeners run, so they see the game without this hold, just as those in
  // enter_background() see it held.
  release_game();
  const auto listeners = background_listeners_;
  for (const auto& [id, listener] : listeners) listener(false);
}

int Engine::add_background_listener(std::function<void(bool)> listener) {
  // Ids count upwards and are not handed out again after a removal, so a late remove with an old
  // id cannot hit another listener.
  const int id = next_background_listener_++;
  background_listeners_.emplace(id, std::move(listener));
  return id;
}

void Engine::remove_background_listener(int id) {
  background_listeners_.erase(id);
}

void Engine::release_game() {
  // An unmatched release is reported and ignored, which keeps the count from falling below zero
  // and cancelling a later hold.
  if (game_holds_ == 0) {
    log::warning("a hold on the game was released that was never held");
    return;
  }
  --game_holds_;
  input_.set_muted(game_held());
}

// The order of the steps is what handlers rely on: input and posted work first, then physics,
// start steps, updates, routines, animation, after-updates, interface, rendering and last the
// destructions and scene loads.
void Engine::frame(float delta) {
  if (delta < 0) delta = 0;
  ++time_.frame_count_;
  time_.unscaled_delta_ = delta;
  // A held game still runs the whole frame, only with a scaled delta of zero. With delta 0.02 and
  // scale 0.5, delta_ is 0.01 normally and 0 while held; the unscaled delta is 0.02 in both cases.
  time_.delta_ = game_held() ? 0.0f : delta * time_.scale_;
  time_.since_start_ += time_.delta_;
  time_.unscaled_since_start_ += delta;
  // The clock must be current before anything below starts or resumes a routine.
  detail::routine_clock_now.time = time_.since_start_;
  detail::routine_clock_now.frame = time_.frame_count_;

  input_.update_axes(delta);
  // Work from other threads runs here on the frame's own thread, ahead of the handlers, so they
  // see its effects in this same frame.
  drain_posted();
  physics_steps(time_.delta_);
  // Placed before the update pass so that a component started here gets its first on_update in
  // this frame.
  run_start_steps();
  dispatch(kUpdateSlot);
  routines_->resume_frame_waits(time_.frame_count_, time_.since_start_);
  for (auto& [id, system] : systems_) system->animate(time_.delta_);
  dispatch(kAfterUpdateSlot);
  for (auto& [id, system] : systems_) system->after_update(time_.delta_);
  dispatch(kGuiSlot);
  for (auto& [id, system] : systems_) system->gui();
  for (auto& [id, system] : systems_) system->render();
  end_of_frame();
  // The systems come after the engine's own end of frame and so see the state left by destructions
  // and scene loads.
  for (auto& [id, system] : systems_) system->end_of_frame();
}

// Turns frame time of varying length into steps of fixed length and carries the rest over. With a
// step of 0.02 and a frame of 0.05, two steps run and 0.01 stays for the next frame. A fixed delta
// of zero or less means no physics at all.
void Engine::physics_steps(float scaled_delta) {
  constexpr int kMaxStepsPerFrame = 8;  // beyond this the game slows down rather than spiral
  const double step = time_.fixed_delta_;
  if (step <= 0) return;
  time_.physics_accumulator_ += scaled_delta;
  int steps = 0;
  // The small tolerance stops rounding left by repeated subtraction from pushing a step that is
  // due into the next frame.
  while (time_.physics_accumulator_ + 1e-9 >= step) {
    if (steps == kMaxStepsPerFrame) {
      // The backlog is dropped, not postponed: a delta of 0.5 at a step of 0.02 runs 8 steps,
      // which cover 0.16, and the other 0.34 is lost.
      time_.physics_accumulator_ = 0;
      break;
    }
    // The flag covers the handlers and the systems' steps, but is down again when waiting routines
    // resume.
    time_.in_physics_step_ = true;
    const std::uint64_t step_number = ++detail::routine_clock_now.physics_step;
    dispatch(kPhysicsSlot);
    for (auto& [id, system] : systems_) system->physics_step(time_.fixed_delta_);
    time_.in_physics_step_ = false;
    routines_->resume_physics_waits(step_number);
    time_.physics_accumulator_ -= step;
    ++steps;
  }
}

void Engine::run_start_steps() {
  // Components enabled by a start step start in this same pass.
  while (!start_queue_.empty()) {
    std::vector<Handle> queue;
    // The queue is taken out before the walk, because on_start may enable components and so push
    // to start_queue_. The outer loop picks those up.
    queue.swap(start_queue_);
    for (Handle h : queue) {
      Component* c = resolve_component(h);
      if (c == nullptr) continue;
      // Cleared even when the component is skipped below; otherwise one that is disabled now could
      // not queue again when it is next enabled.
      c->start_queued_ = false;
      if (!c->live_ || c->started_ || about_to_go(*c)) continue;
      c->started_ = true;
      guarded(*c, "on_start", [c] { c->on_start(); });
      // on_start may have disabled its own component, which must then stay out of the passes.
      if (c->live_) add_to_dispatch(*c);
    }
  }
}

// A component whose destruction is due at the end of this frame never
// starts: a duplicate singleton that removes itself on creation must not
// run its start step first.
bool Engine::about_to_go(const Component& c) {
  // destroy() raises the flag only for requests without a delay, so a component due to go later
  // still starts. Parents are asked too, because destroying one takes its whole hierarchy.
  if (c.destroy_pending_) return true;
  for (const Object* o = c.object_; o != nullptr; o = o->parent()) {
    if (o->destroy_pending_) return true;
  }
  return false;
}

namespace {
// Calls `handler` on every live component of the list as it stood when the
// pass began. One try block covers the whole pass: a handler that throws is
// reported and the pass resumes after it.
template <void (Component::*Handler)()>
void run_pass(const std::vector<Component*>& list, const char* name) {
  // The length is fixed here, so components added by a handler wait for the next pass. Entries are
  // read by index each time, which stays valid if the vector grows meanwhile.
  const std::size_t n = list.size();
  std::size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i) {
        // An entry can be null, for a component that has left the list since it was last
        // compacted.
        if (Component* c = list[i]) (c->*Handler)();
      }
    } catch (const std::exception& e) {
      const Component* c = list[i];
      if (c != nullptr) {
        log::error("{}.{} on \"{}\" threw: {}", c->type().name, name, c->object().path(), e.what());
      }
      // `i` lives outside the try block and still names the thrower. If the second of three
      // components throws, `i` is 1 in the catch, becomes 2 here, and the third still runs.
      ++i;
    }
  }
}
}  // namespace

void Engine::dispatch(HandlerSlot slot) {
  switch (slot) {
    case kPhysicsSlot:
      run_pass<&Component::on_physics_step>(dispatch_[slot].items(), "on_physics_step");
      break;
    case kUpdateSlot:
      run_pass<&Component::on_update>(dispatch_[slot].items(), "on_update");
      break;
    case kAfterUpdateSlot:
      run_pass<&Component::on_after_update>(dispatch_[slot].items(), "on_after_update");
      break;
    case kGuiSlot:
      run_pass<&Component::on_gui>(dispatch_[slot].items(), "on_gui");
      break;
  }
}

void Engine::add_to_dispatch(Component& c) {
  // A component joins just the lists of the handlers its type has, so the passes don't visit it
  // for the others. A new slot needs a higher bound here and a case in dispatch().
  for (std::uint32_t slot = 0; slot < 4; ++slot) {
    if (c.type().handles(static_cast<HandlerSlot>(slot))) dispatch_[slot].add(c);
  }
}

void Engine::remove_from_dispatch(Component& c) {
  // Also called for components that already left, as when release_component() follows
  // component_stops_being_live(), so remove() must accept one that is not listed.
  for (DispatchList& list : dispatch_) list.remove(c);
}

void Engine::compact_dispatch_lists() {
  for (DispatchList& list : dispatch_) list.compact();
}

// Finds where a component keeps its place in the live list of one type. It sits in one list for
// each type of its lineage and stores the places in lineage order: for a lineage with indices 2, 5
// and 9, the list of type 5 uses live_slot_[1].
std::uint32_t& Engine::LivePlace::operator()(Component& component) const {
  const std::vector<const ComponentType*>& lineage = component.type().lineage;
  std::size_t at = 0;
  while (lineage[at]->index != type) ++at;  // only lists of its lineage hold it
  return component.live_slot_[at];
}

const std::vector<Component*>& Engine::live_list(const ComponentType& type) const {
  static const std::vector<Component*> kNone;
  // Lists are made when a component first becomes live, so a type may have none yet; the static
  // empty list gives the returned reference something lasting to refer to.
  return type.index < live_lists_.size() ? live_lists_[type.index].items() : kNone;
}

void Engine::add_to_live_lists(Component& c) {
  // Being listed under the whole lineage lets a search for a base type find components of derived
  // types.
  for (const ComponentType* type : c.type().lineage) {
    // Fills the gap up to this type's index, each new list taking its own position as its type.
    // With 3 lists and index 5, lists 3, 4 and 5 are made.
    while (live_lists_.size() <= type->index) {
      live_lists_.emplace_back(LivePlace{static_cast<std::uint32_t>(live_lists_.size())});
    }
    live_lists_[type->index].add(c);
  }
}

void Engine::remove_from_live_lists(Component& c) {
  for (const ComponentType* type : c.type().lineage) {
    if (type->index < live_lists_.size() && live_lists_[type->index].remove(c)) {
      // The same index may be noted several times in a frame, so compact() must cope with a list
      // that is already packed.
      dirty_live_lists_.push_back(type->index);
    }
  }
}

void Engine::compact_live_lists() {
  for (const std::uint32_t index : dirty_live_lists_) live_lists_[index].compact();
  dirty_live_lists_.clear();
}

void Engine::end_of_frame() {
  process_destructions(false);
  process_scene_loads();
  // Objects that destroyed themselves while the new scene woke up go now,
  // before any of them reaches a start step.
  process_destructions(false);
  // Compacting waits until here because no pass is walking the lists now; moving entries during a
  // pass would shift them under its index.
  compact_dispatch_lists();
  compact_live_lists();
}

void Engine::post(std::function<void()> work) {
  const std::lock_guard lock(posted_mutex_);
  posted_.push_back(std::move(work));
}

void Engine::drain_posted() {
  {
    const std::lock_guard lock(posted_mutex_);
    if (posted_.empty()) return;
    // The swap keeps the lock short and lets the work run without it. Work may therefore call
    // post() itself; what it posts runs in the next frame.
    posted_swap_.swap(posted_);
  }
  for (auto& work : posted_swap_) work();
  posted_swap_.clear();
}

void Engine::fail(std::string message) {
  // The first failure is the one kept; later ones are neither stored nor logged.
  if (failure_.empty()) {
    log::error("{}", message);
    failure_ = std::move(message);
  }
}

// --- Handles ------------------------------------------------------------

Object* Engine::resolve_object(Handle h) const {
  if (h.index >= object_slots_.size()) return nullptr;
  const ObjectSlot& slot = object_slots_[h.index];
  // Slots are reused, so the index alone proves nothing. If slot 7 held serial 12 and was given to
  // a new object with serial 30, an old handle {7, 12} no longer matches and yields null.
  return slot.serial == h.serial ? slot.object.get() : nullptr;
}

Component* Engine::resolve_component(Handle h) const {
  if (h.index >= component_slots_.size()) return nullptr;
  const ComponentSlot& slot = component_slots_[h.index];
  // The slot merely points at the component; its object owns it.
  return slot.serial == h.serial ? slot.component : nullptr;
}

// --- Objects and components ----------------------------------------------

Object& Engine::new_object(std::string name, Scene& scene) {
  const std::uint32_t index = detail::take_slot(free_object_slots_, object_slots_.size(),
                                                [&] { object_slots_.emplace_back(); });
  ObjectSlot& slot = object_slots_[index];
  slot.object.reset(new Object(*this, std::move(name)));  // private constructor
  slot.serial = next_serial();
  Object& object = *slot.object;
  object.handle_ = Handle{index, slot.serial};
  object.scene_ = &scene;
  // A new object begins as a root without a parent, and set_parent() moves it from there. No
  // handler runs until the hierarchy is activated.
  scene.add_root(object);
  return object;
}

Component& Engine::attach_component(Object& object, const ComponentType& type) {
  assert(type.create && "abstract component types cannot be attached");
  std::unique_ptr<Component> made = type.create();
  Component& c = *made;
  c.object_ = &object;
  c.type_ = &type;
  const std::uint32_t index = detail::take_slot(free_component_slots_, component_slots_.size(),
                                                [&] { component_slots_.emplace_back(); });
  component_slots_[index] = ComponentSlot{&c, next_serial()};
  c.handle_ = Handle{index, component_slots_[index].serial};
  // The object takes ownership. `c` stays valid when the vector grows, since the component itself
  // is on the heap.
  object.components_.push_back(std::move(made));
  // On an inactive object on_create has to wait; bring_components_to_life() runs it when the
  // object first becomes active.
  if (object.active_in_hierarchy_) {
    const Handle self = object.handle_;
    const Handle component = c.handle_;
    // Set before the call, so that a change of activity from inside on_create does not run the
    // step a second time.
    c.created_ = true;
    guarded(c, "on_create", [&c] { c.on_create(); });
    // The creation step may have destroyed the component or its object at once.
    if (resolve_object(self) != nullptr && resolve_component(component) != nullptr && c.enabled_ &&
        object.active_in_hierarchy_ && !c.live_) {
      component_becomes_live(c);
    }
  }
  return c;
}

Object& Engine::create_object(std::string name) {
  Object& object = new_object(std::move(name), active_scene());
  activate_new_hierarchy(object);
  return object;
}

void Engine::activate_new_hierarchy(Object& root) {
  Object* const roots[] = {&root};
  activate_new_hierarchies(roots);
}

void Engine::activate_new_hierarchies(std::span<Object* const> roots) {
  // Every object takes its activity before any handler runs, so that the
  // creation and enable steps can look up any object of the set, as if all
  // of it had been activated at once.
  std::vector<Handle> woken;
  for (Object* root : roots) {
    const Object* parent = root->parent();
    // A root without a parent counts as having an active one.
    mark_newly_active(*root, parent != nullptr ? parent->active_in_hierarchy_ : true, woken);
  }
  for (const Handle h : woken) {
    Object* object = resolve_object(h);
    // An earlier handler may have destroyed or deactivated it.
    if (object == nullptr || !object->active_in_hierarchy_) continue;
    bring_components_to_life(*object);
  }
}

void Engine::mark_newly_active(Object& object, bool parent_active, std::vector<Handle>& woken) {
  const bool now = parent_active && object.active_self_ && !object.is_template_;
  // Nothing below an inactive object can be active, so the descent ends here. An object that is
  // already active is left alone with its subtree.
  if (!now || object.active_in_hierarchy_) return;
  object.active_in_hierarchy_ = true;
  woken.push_back(object.handle_);
  for (Transform* child : object.transform_.children())
    mark_newly_active(child->object(), true, woken);
}

void Engine::bring_components_to_life(Object& object) {
  // Index loop: handlers may add components or children, and may destroy
  // components or the object itself at once.
  const Handle self = object.handle_;
  std::size_t i = 0;
  while (i < object.components_.size()) {
    Component& c = *object.components_[i];
    const Handle component = c.handle_;
    // on_create runs once in a component's life; later activations bring just on_enable.
    if (!c.created_) {
      c.created_ = true;
      guarded(c, "on_create", [&c] { c.on_create(); });
    }
    if (resolve_object(self) == nullptr) return;
    if (resolve_component(component) == nullptr) continue;  // gone: the next one moved up
    if (c.enabled_ && object.active_in_hierarchy_ && !c.live_) component_becomes_live(c);
    if (resolve_object(self) == nullptr) return;
    // Moves on only if the component still exists. When B of {A, B, C} destroys itself, C takes
    // position 1 and the index has to stay at 1 to reach it.
    if (resolve_component(component) != nullptr) ++i;
  }
}

void Engine::set_object_active(Object& object, bool active) {
  if (object.active_self_ == active) return;
  // This is the object's own switch. Under an inactive parent nothing else changes now, and the
  // switch takes effect when the parent becomes active.
  object.active_self_ = active;
  const Object* parent = object.parent();
  refresh_activity(object, parent != nullptr ? parent->active_in_hierarchy_ : true);
}

void Engine::refresh_activity(Object& object, bool parent_active) {
  const bool now = parent_active && object.active_self_ && !object.is_template_;
  // An unchanged result ends the walk, since the children's activity depends on this object only
  // through this value.
  if (now == object.active_in_hierarchy_) return;
  // Stored before any handler runs, so handlers see the new state and a nested call with the same
  // result returns at once.
  object.active_in_hierarchy_ = now;
  const Handle self = object.handle_;
  if (now) {
    bring_components_to_life(object);
    if (resolve_object(self) == nullptr) return;
  } else {
    // Deactivating an object ends its routines, while merely disabling a component in
    // set_component_enabled() leaves them running.
    routines_->stop_owned_by_object(object.handle_);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.live_) component_stops_being_live(c);
    }
  }
  // A copy, because handlers may change the list of children during the walk.
  const std::vector<Transform*> children = object.transform_.children();
  for (Transform* child : children) {
    if (resolve_object(child->object().handle_) == nullptr) continue;
    // The activity is read afresh for each child, as a handler may have switched this object
    // again.
    refresh_activity(child->object(), object.active_in_hierarchy_);
  }
}

void Engine::set_component_enabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // Before creation or on an inactive object just the switch is stored; bring_components_to_life()
  // reads it later.
  if (!c.created_ || !c.object_->active_in_hierarchy_) return;
  if (enabled && !c.live_) component_becomes_live(c);
  if (!enabled && c.live_) component_stops_being_live(c);
}

void Engine::component_becomes_live(Component& c) {
  c.live_ = true;
  // Listed before on_enable, so searches made by that handler already find the component.
  add_to_live_lists(c);
  guarded(c, "on_enable", [&c] { c.on_enable(); });
  if (!c.live_) return;  // disabled itself
  // A component that has started rejoins the passes right away; a new one must go through on_start
  // first. The queued flag keeps it to one entry when it is enabled, disabled and enabled again
  // before the start pass.
  if (c.started_) {
    add_to_dispatch(c);
  } else if (!c.start_queued_) {
    c.start_queued_ = true;
    start_queue_.push_back(c.handle_);
  }
}

void Engine::component_stops_being_live(Component& c) {
  // Cleared before the handler, so an on_disable that disables its component again finds nothing
  // left to do.
  c.live_ = false;
  remove_from_dispatch(c);
  remove_from_live_lists(c);
  guarded(c, "on_disable", [&c] { c.on_disable(); });
}

void Engine::set_parent(Object& child, Object* parent, bool keep_world) {
  // A parent from the child's own subtree would close a loop, and walks up or down the hierarchy
  // would not end.
  assert(parent != &child &&
         (parent == nullptr || !parent->transform_.is_descendant_of(child.transform_)));
  Transform& t = child.transform_;
  vec3 world_position{};
  quat world_rotation{};
  vec3 world_scale{};
  if (keep_world) {  // a scene file's children, the most set, keep their local pose
    world_position = t.position();
    world_rotation = t.rotation();
    world_scale = t.lossy_scale();
  }
  // The old parents lose this count and the new ones gain it: moving a subtree with 3 watches
  // takes 3 from one side and adds 3 to the other.
  const int watched = static_cast<int>(t.watched_in_subtree_);

  // An object is listed in one of three places: its parent's children, its scene's templates or
  // its scene's roots. It has to leave the right one before it is linked anew.
  if (t.parent_ != nullptr) {
    t.parent_->add_watched_in_subtree(-watched);
    std::erase(t.parent_->children_, &t);
  } else if (child.is_template_) {
    erase_from_back(child.scene_->templates_, &child);
  } else {
    child.scene_->remove_root(child);
  }
  t.parent_ = parent != nullptr ? &parent->transform_ : nullptr;
  Scene* scene = parent != nullptr ? parent->scene_ : child.scene_;
  if (parent != nullptr) {
    parent->transform_.children_.push_back(&t);
    parent->transform_.add_watched_in_subtree(watched);
  } else {
    scene->add_root(child);
  }
  // The whole subtree follows into the parent's scene; without a parent it stays in the scene it
  // had.
  child.for_each_in_hierarchy([scene](Object& o) { o.scene_ = scene; });

  if (keep_world) {
    t.set_position(world_position);
    t.set_rotation(world_rotation);
    const vec3 parent_scale = parent != nullptr ? parent->transform_.lossy_scale() : vec3(1);
    // The local scale is what remains after the parent's: a world scale of 6 under a parent scale
    // of 2 gives 3.
    t.local_scale_ = world_scale / parent_scale;
  }
  t.changed();
  // Comes last because it can run handlers, which must find links, scene and pose complete.
  refresh_activity(child, parent != nullptr ? parent->active_in_hierarchy_ : true);
}

// Takes a root out of play as a template. Templates are kept apart from the roots, so the tag
// searches and for_each_object(), which walk roots, do not meet them. The flag is set first, since
// it is what keeps the hierarchy inactive in refresh_activity().
void Engine::mark_template(Object& root) {
  root.is_template_ = true;
  root.scene_->remove_root(root);
  root.scene_->templates_.push_back(&root);
  refresh_activity(root, false);
}

void Engine::keep_across_loads(Object& object) {
  Object& root = object.root();
  if (&root != &object) {
    log::warning("\"{}\" is not a root object; its root \"{}\" is kept across scene loads instead",
                 object.path(), root.path());
  }
  // A root that is already persistent needs no move, and templates stay with their scene.
  if (root.scene_ == persistent_ || root.is_template_) return;
  root.scene_->remove_root(root);
  persistent_->add_root(root);
  // Only the lists and scene pointers change; activity stays as it was and no handler runs.
  root.for_each_in_hierarchy([this](Object& o) { o.scene_ = persistent_; });
}

void Engine::watch_moves(Object& object) {
  Transform& t = object.transform_;
  // Watches are counted, so each watch_moves() needs its own unwatch_moves(). The subtree count
  // goes along with it, so that set_parent() can carry it over to other parents.
  ++t.watchers_;
  t.add_watched_in_subtree(1);
}

void Engine::unwatch_moves(Object& object) {
  Transform& t = object.transform_;
  // A surplus unwatch is ignored; otherwise the counts would fall below the watches really held.
  if (t.watchers_ == 0) return;
  --t.watchers_;
  t.add_watched_in_subtree(-1);
}

void Engine::take_moved(std::vector<ObjectRef>& out) {
  out.clear();
  // Swapping with the emptied `out` hands its storage back to moved_ for reuse in the next round.
  out.swap(moved_);
  for (const ObjectRef& ref : out) {
    // The flag goes down together with the emptied list. An object destroyed since it moved
    // resolves to null and is skipped.
    if (Object* o = ref.get()) o->transform_.moved_ = false;
  }
}

Object* Engine::find_with_tag(std::string_view tag) const {
  Object* found = nullptr;
  for (Scene* scene : scenes()) {
    for (Object* root : scene->roots()) {
      root->for_each_in_hierarchy(
          [&](Object& o) {
            // The walk has no early stop, so the first match is kept and later ones are passed
            // over; the search ends after that root. Inactive objects are not visited.
            if (found == nullptr && o.tag_ == tag) found = &o;
          },
          false);
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

std::vector<Object*> Engine::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  for_each_object(
      [&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
      },
      false);
  return out;
}

Object* Engine::find(std::string_view path) const {
  for (Scene* scene : scenes()) {
    if (scene->persistent()) continue;
    if (Object* o = scene->find(path)) return o;
  }
  // Searched last, so an object of a loaded scene wins over a persistent one with the same path.
  return persistent_->find(path);
}

void Engine::for_each_object(const std::function<void(Object&)>& visit,
                             bool include_inactive) const {
  for (Scene* scene : scenes()) {
    // The roots are copied because `visit` may add or remove some.
    for (Object* root : std::vector<Object*>(scene->roots())) {
      root->for_each_in_hierarchy(visit, include_inactive);
    }
  }
}

// --- Destruction ----------------------------------------------------------

void Engine::destroy(Object& object, float delay) {
  // Nothing is destroyed here; the request waits for process_destructions(). Due times use scaled
  // time: asked at 10 with a delay of 2, the object goes once that clock reaches 12, so a held
  // game postpones it. A negative delay counts as none.
  if (delay <= 0) object.destroy_pending_ = true;
  pending_destroys_.push_back({object.handle_, {}, time_.since_start_ + std::max(0.0f, delay)});
}

void Engine::destroy(Component& component, float delay) {
  if (delay <= 0) component.destroy_pending_ = true;
  pending_destroys_.push_back(
      {component.object_->handle_, component.handle_, time_.since_start_ + std::max(0.0f, delay)});
}

void Engine::process_destructions(bool all_due_now) {
  // Destruction steps may ask for more destruction; what they ask for that
  // is due now goes in this same pass. The cap stops an object that makes a
  // new doomed object in every destruction step from holding the frame.
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds && !pending_destroys_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    // Due requests are moved out first, since the handlers below may add new ones to
    // pending_destroys_. What remains after the last round stays queued for the next call.
    std::erase_if(pending_destroys_, [&](const PendingDestroy& p) {
      const bool is_due = all_due_now || p.due <= time_.since_start_ + kTimeTolerance;
      if (is_due) due.push_back(p);
      return is_due;
    });
    if (due.empty()) return;
    for (const PendingDestroy& p : due) {
      if (!p.component.empty()) {
        // Handles make repeated requests harmless: the second one no longer resolves.
        if (Component* c = resolve_component(p.component)) destroy_now(*c);
      } else if (Object* o = resolve_object(p.object)) {
        destroy_now(*o);
      }
    }
  }
}

void Engine::destroy_now(Component& c) {
  if (resolve_component(c.handle_) == nullptr) return;
  Object& object = *c.object_;
  routines_->stop_owned_by_component(c.handle_);
  if (c.live_) component_stops_being_live(c);
  // on_destroy is the counterpart of on_create and is left out when that never ran, as on an
  // object that was never active.
  if (c.created_) guarded(c, "on_destroy", [&c] { c.on_destroy(); });
  release_component(c);
  // Looked up only now, because the handlers above may have added or removed components and
  // shifted the positions.
  auto it = std::find_if(object.components_.begin(), object.components_.end(),
                         [&c](const auto& p) { return p.get() == &c; });
  if (it != object.components_.end()) object.components_.erase(it);
}

void Engine::release_component(Component& c) {
  // Repeated here because on_destroy may have enabled the component again, and no list may keep a
  // pointer to it once it is freed.
  remove_from_dispatch(c);
  remove_from_live_lists(c);
  ComponentSlot& slot = component_slots_[c.handle_.index];
  slot.component = nullptr;
  // With the serial at zero, handles given out earlier stop resolving before the slot is reused.
  slot.serial = 0;
  free_component_slots_.push_back(c.handle_.index);
  c.handle_ = {};
}

void Engine::destroy_now(Object& object) {
  if (resolve_object(object.handle_) == nullptr) return;
  // Already on its way out (an on_destroy destroying its own object)?
  for (Object* o = &object; o != nullptr; o = o->parent()) {
    if (o->dying_) return;
  }
  // An on_destroy that destroys another object at once (its own parent,
  // say) must not free objects the running destruction still walks; such
  // requests run as soon as the running one is over.
  if (destroying_now_) {
    // Kept as a handle, since the object may already be gone with another hierarchy when its turn
    // comes.
    destroy_after_current_.push_back(object.handle_);
    return;
  }
  destroying_now_ = true;
  destroy_one_now(object);
  // The front is taken anew each time, as the destruction it starts may append further requests.
  while (!destroy_after_current_.empty()) {
    const Handle next = destroy_after_current_.front();
    destroy_after_current_.erase(destroy_after_current_.begin());
    if (Object* o = resolve_object(next)) destroy_one_now(*o);
  }
  destroying_now_ = false;
}

void Engine::destroy_one_now(Object& object) {
  // The whole hierarchy is marked before any handler runs, so a handler that destroys one of these
  // objects at once returns early from destroy_now().
  object.for_each_in_hierarchy([](Object& o) { o.dying_ = true; });

  // Disable steps, then destruction steps, parents first.
  object.for_each_in_hierarchy([this](Object& o) {
    routines_->stop_owned_by_object(o.handle_);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.live_) component_stops_being_live(c);
    }
  });
  // A second walk, so that the hierarchy is disabled throughout before the first on_destroy runs,
  // and its objects still exist for those handlers to use.
  object.for_each_in_hierarchy([this](Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.created_) guarded(c, "on_destroy", [&c] { c.on_destroy(); });
    }
    routines_->stop_owned_by_object(o.handle_);  // routines an on_destroy started
    // The systems hear of the object after its own handlers but before it is freed, so they can
    // still read it.
    for (auto& [id, system] : systems_) system->object_destroyed(o);
  });

  destroy_hierarchy(object);
}

void Engine::destroy_hierarchy(Object& object) {
  detach_from_scene(object);
  std::vector<Object*> doomed;
  object.for_each_in_hierarchy([&](Object& o) { doomed.push_back(&o); });
  std::vector<std::unique_ptr<Object>> owned;
  for (Object* o : doomed) {
    for (auto& c : o->components_) release_component(*c);
    ObjectSlot& slot = object_slots_[o->handle_.index];
    // Ownership leaves the slots first and the memory goes later, so a destructor that resolves a
    // handle into this hierarchy gets null instead of a half-destroyed object.
    owned.push_back(std::move(slot.object));
    slot.serial = 0;
    free_object_slots_.push_back(o->handle_.index);
  }
  // Destroy components before their objects, children before parents.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) (*it)->components_.clear();
}

void Engine::detach_from_scene(Object& object) {
  Transform& t = object.transform_;
  if (t.parent_ != nullptr) {
    // The parents must stop counting the watches of a subtree that is leaving them.
    t.parent_->add_watched_in_subtree(-static_cast<int>(t.watched_in_subtree_));
    std::erase(t.parent_->children_, &t);
    t.parent_ = nullptr;
  } else if (object.scene_ != nullptr && object.is_template_) {
    erase_from_back(object.scene_->templates_, &object);
  } else if (object.scene_ != nullptr) {
    object.scene_->remove_root(object);
  }
}

// --- Routines -------------------------------------------------------------

RoutineHandle Engine::start_routine(Component& owner, Routine routine) {
  // Deactivation stops an object's routines, so one started afterwards would escape that. The
  // caller gets an empty handle. A disabled component on an active object may still start
  // routines.
  if (!owner.object_->active_in_hierarchy_) {
    log::warning("routine not started: \"{}\" is inactive", owner.object_->path());
    return {};
  }
  // Both handles go along, so the routine can be stopped through its object or through its
  // component.
  return routines_->start(owner.object_->handle_, owner.handle_, std::move(routine));
}

void Engine::stop_routine(RoutineHandle routine) {
  routines_->stop(routine);
}
void Engine::stop_routines_of(const Component& owner) {
  routines_->stop_owned_by_component(owner.handle_);
}
bool Engine::routine_running(RoutineHandle routine) const {
  return routines_->running(routine);
}
std::size_t Engine::routine_count() const {
  return routines_->count();
}

}  // namespace wf
