#pragma once
// Scene objects: a name, a tag, an active flag, a transform and components.
// Objects are owned by the engine; hold them with ObjectRef.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/slot_list.h"
#include "wf/core/transform.h"

namespace wf {

class Engine;
class Scene;
struct ComponentType;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();
  // Objects come from a pool of their own, laid out in the order they are made.
  static void* operator new(std::size_t size);
  static void operator delete(void* object, std::size_t size) noexcept;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Object* parent() const;
  Object* find_child(std::string_view name) const;
  Object& root();
  // "/Root/Child/Grandchild" from the scene root.
  std::string path() const;
  // The same, written over `out` in place: nothing is allocated once `out`
  // has held as long a path.
  void write_path(std::string& out) const;

  Scene* scene() const { return scene_; }
  Engine& engine() const { return engine_; }
  Handle handle() const { return handle_; }
  ObjectRef ref() const { return ObjectRef(handle_); }
  bool is_template() const { return is_template_; }
  bool destroy_pending() const { return destroy_pending_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* get_component(const ComponentType& type) const;
  template <typename T>
  T* get_component() const;
  template <typename T>
  std::vector<T*> get_components() const;
  // This object and its descendants, depth first; inactive ones only when asked.
  template <typename T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <typename T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  // This object, then its ancestors.
  template <typename T>
  T* get_component_in_parent() const;
  template <typename T>
  T* get_component_in_root() const;

  template <typename T>
  T& add_component();
  Component& add_component(const ComponentType& type);

  // Visits this object and its descendants depth first, parents first.
  template <typename F>
  void for_each_in_hierarchy(F&& visit, bool include_inactive = true);

 private:
  friend class Engine;
  friend class Scene;
  Object(Engine& engine, std::string name);
  void collect_components(const ComponentType& type, bool include_inactive,
                          std::vector<Component*>& out, bool first_only) const;

  Engine& engine_;
  Handle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool is_template_ = false;
  bool destroy_pending_ = false;
  bool dying_ = false;
  Scene* scene_ = nullptr;
  std::uint32_t root_slot_ = kNotListed;  // place in the scene's roots, while a root
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

// --- Template definitions -------------------------------------------------

namespace detail {
// `component` as a T, or null. A final type has no subtypes, so comparing the
// exact type answers what a cast would, at a fraction of the cost.
template <typename T>
T* component_as(Component* component) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}
}  // namespace detail

template <typename T>
T* Object::get_component() const {
  for (const auto& c : components_) {
    if (T* typed = detail::component_as<T>(c.get())) return typed;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (T* typed = detail::component_as<T>(c.get())) out.push_back(typed);
  }
  return out;
}

template <typename T>
T* Object::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* own = get_component<T>()) return own;
  for (const Transform* child : transform_.children()) {
    if (T* found = child->object().get_component_in_children<T>(include_inactive)) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  const_cast<Object*>(this)->for_each_in_hierarchy(
      [&](Object& o) {
        for (T* c : o.get_components<T>()) out.push_back(c);
      },
      include_inactive);
  return out;
}

template <typename T>
T* Object::get_component_in_parent() const {
  for (const Object* o = this; o != nullptr; o = o->parent()) {
    if (T* found = o->get_component<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* Object::get_component_in_root() const {
  return const_cast<Object*>(this)->root().template get_component<T>();
}

template <typename F>
void Object::for_each_in_hierarchy(F&& visit, bool include_inactive) {
  if (!include_inactive && !active_in_hierarchy_) return;
  visit(*this);
  // Copy: a visitor may re-parent or destroy children.
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->object().for_each_in_hierarchy(visit, include_inactive);
}

template <typename T>
T* Component::get_component() const {
  return object_->get_component<T>();
}

}  // namespace wf
