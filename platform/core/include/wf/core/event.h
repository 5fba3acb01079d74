#pragma once
// A multicast event of no-argument callbacks. A callback is identified by
// its target and its method, so a callback made afresh for the same method
// of the same target removes one added earlier. Invoking calls the callbacks
// in the order they were added, as they stood when the invocation began.

#include <vector>

#include "wf/core/component.h"
#include "wf/core/ref.h"

namespace wf {

class Callback {
 public:
  template <auto Method, typename T>
  static Callback bind(T& target) {
    static const char method_identity = 0;  // one per bound method
    Callback c;
    c.target_ = Ref<Component>(&target);
    c.method_ = &method_identity;
    c.call_ = [](Component& self) { (static_cast<T&>(self).*Method)(); };
    return c;
  }

  // Calls the method unless its target is gone.
  void operator()() const {
    if (Component* self = target_.get()) call_(*self);
  }
  friend bool operator==(const Callback& a, const Callback& b) {
    return a.target_.handle() == b.target_.handle() && a.method_ == b.method_;
  }

 private:
  Ref<Component> target_;
  const void* method_ = nullptr;
  void (*call_)(Component&) = nullptr;
};

class Event {
 public:
  void add(const Callback& callback) { callbacks_.push_back(callback); }
  // Removes the most recently added equal callback, if any.
  void remove(const Callback& callback);
  void invoke() const;
  std::size_t size() const { return callbacks_.size(); }

 private:
  std::vector<Callback> callbacks_;
};

inline void Event::remove(const Callback& callback) {
  for (auto it = callbacks_.rbegin(); it != callbacks_.rend(); ++it) {
    if (*it == callback) {
      callbacks_.erase(std::next(it).base());
      return;
    }
  }
}

inline void Event::invoke() const {
  const std::vector<Callback> snapshot = callbacks_;
  for (const Callback& c : snapshot) c();
}

}  // namespace wf
