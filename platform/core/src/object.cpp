/*
 * Connects objects, components and scenes to the engine that runs them. The hierarchy is read
 * through transforms, so parent, child and root lookups go from object to transform and back.
 * Changes of active or enabled state, new components and routines are passed on to the engine.
 * Paths such as "/A/B" are written by walking up the parents and looked up by walking down from
 * the scene's roots.
 */
#include "wf/core/object.h"

#include "engine_access.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/reflect.h"

namespace wf {

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() = default;

void Object::set_active(bool active) {
  detail::EngineAccess(engine_).set_object_active(*this, active);
}

Object* Object::parent() const {
  return transform_.parent() != nullptr ? &transform_.parent()->object() : nullptr;
}

Object* Object::find_child(std::string_view name) const {
  Transform* child = transform_.find_child(name);
  return child != nullptr ? &child->object() : nullptr;
}

Object& Object::root() {
  return transform_.root().object();
}

std::string Object::path() const {
  std::string out;
  write_path(out);
  return out;
}

// Replaces whatever `out` held and reuses its storage. The first walk adds up the length so the
// second can fill in names from the leaf up: for "/A/Bc" the length is 5, "Bc" goes to index 3 and
// its slash to 2, then "A" to 1 and its slash to 0.
void Object::write_path(std::string& out) const {
  std::size_t length = 0;
  for (const Object* o = this; o != nullptr; o = o->parent()) length += 1 + o->name_.size();
  out.resize(length);
  // From the end back: each name, then the slash before it.
  for (const Object* o = this; o != nullptr; o = o->parent()) {
    length -= o->name_.size();
    out.replace(length, o->name_.size(), o->name_);
    out[--length] = '/';
  }
}

Component* Object::get_component(const ComponentType& type) const {
  for (const auto& c : components_) {
    // Types are compared by address, so `type` must be the registered object itself and not a
    // copy. With several components of one type the first in the list is returned.
    if (&c->type() == &type) return c.get();
  }
  return nullptr;
}

Component& Object::add_component(const ComponentType& type) {
  return detail::EngineAccess(engine_).attach_component(*this, type);
}

Transform& Component::transform() const {
  return object_->transform();
}

void Component::set_enabled(bool enabled) {
  // A component reaches the engine through Engine::current(), unlike Object, which keeps its own
  // reference; the routine calls below do the same.
  detail::EngineAccess(Engine::current()).set_component_enabled(*this, enabled);
}

RoutineHandle Component::start_routine(Routine routine) {
  return Engine::current().start_routine(*this, std::move(routine));
}

// An unknown name or an argument that cannot be coerced is logged and gives an empty handle;
// nothing is started.
RoutineHandle Component::start_routine(std::string_view name, const Value& argument) {
  const RoutineInfo* info = type_->find_routine(name);
  if (info == nullptr) {
    log::error("{} has no routine \"{}\"", type_->name, name);
    return {};
  }
  Value coerced;
  if (!coerce_value(argument, info->argument, coerced)) {
    log::error("routine {}.{} takes {}, not {}", type_->name, name, to_string(info->argument),
               to_string(kind_of(argument)));
    return {};
  }
  // The routine gets the coerced value, which has the kind it declares, and not the caller's
  // argument.
  return start_routine(info->start(*this, coerced));
}

void Component::stop_routine(RoutineHandle routine) {
  Engine::current().stop_routine(routine);
}

void Component::stop_all_routines() {
  Engine::current().stop_routines_of(*this);
}

const std::vector<Object*>& Scene::roots() const {
  // Holes left in the list are closed first, so callers can walk the items without meeting one.
  roots_.compact();
  return roots_.items();
}

std::uint32_t& Scene::RootPlace::operator()(Object& object) const {
  return object.root_slot_;
}

void Scene::add_root(Object& object) {
  // Closing holes only once they exceed half of size(), say 3 of 5, keeps the cost of adding and
  // removing roots low.
  if (roots_.holes() * 2 > roots_.size()) roots_.compact();
  roots_.add(object);
}

void Scene::remove_root(Object& object) {
  roots_.remove(object);
}

Object* Scene::find_template(std::string_view name) const {
  for (Object* t : templates_) {
    if (t->name() == name) return t;
  }
  return nullptr;
}

Object* Scene::find(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (Object* root : roots()) {
    // Roots may share a name. When the rest of the path fails under one of them, the search goes
    // on with the next root of that name.
    if (root->name() != first) continue;
    Object* o = root;
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (o != nullptr && !rest.empty()) {
      const std::size_t next = rest.find('/');
      o = o->find_child(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (o != nullptr) return o;
  }
  return nullptr;
}

namespace detail {
Object* resolve_object(Handle h) {
  // The exists() test comes before current(), so a handle that outlives the engine resolves to
  // null.
  return h.empty() || !Engine::exists() ? nullptr : Engine::current().resolve_object(h);
}
Component* resolve_component(Handle h) {
  return h.empty() || !Engine::exists() ? nullptr : Engine::current().resolve_component(h);
}
Handle handle_of(const Object& object) {
  return object.handle();
}
Handle handle_of(const Component& component) {
  return component.handle();
}
}  // namespace detail

// Keeps a handle rather than the pointer; a null object becomes the empty handle, which resolves
// to null again.
ObjectRef::ObjectRef(const Object* object)
    : handle_(object != nullptr ? object->handle() : Handle{}) {}

}  // namespace wf
