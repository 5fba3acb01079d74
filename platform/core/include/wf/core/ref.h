#pragma once
// ObjectRef and Ref<T>: the only way components hold on to scene objects and
// to other components. Both read as empty once their target is destroyed.

#include <type_traits>

#include "wf/core/handle.h"

namespace wf {

class Object;
class Component;

namespace detail {
Object* resolve_object(Handle h);
Component* resolve_component(Handle h);
Handle handle_of(const Object& object);
Handle handle_of(const Component& component);
}  // namespace detail

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const Object*
                object);  // NOLINT(google-explicit-constructor): refs are made from objects freely
  explicit ObjectRef(Handle h) : handle_(h) {}

  Object* get() const { return detail::resolve_object(handle_); }
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  Handle handle() const { return handle_; }
  void reset() { handle_ = {}; }
  friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

 private:
  Handle handle_;
};

// A reference to a component of type T (or a type derived from it).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* component)  // NOLINT(google-explicit-constructor)
      : handle_(component != nullptr ? detail::handle_of(*component) : Handle{}) {}
  explicit Ref(Handle h) : handle_(h) {}
  template <typename U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
      : handle_(other.handle()) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return static_cast<T*>(detail::resolve_component(handle_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  Handle handle() const { return handle_; }
  void reset() { handle_ = {}; }
  friend bool operator==(const Ref&, const Ref&) = default;

 private:
  Handle handle_;
};

}  // namespace wf
