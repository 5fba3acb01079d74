#pragma once
// A list of bound actions, as a button's on-click list: each entry names a
// target object, a component type on it, an entry point and an optional
// constant argument. Invoked in list order; actions added from code run after
// the bound entries, in the order they were added.

#include <functional>
#include <string>
#include <vector>

#include "wf/core/ref.h"
#include "wf/core/value.h"

namespace wf {

struct CallbackEntry {
  ObjectRef target;
  std::string component;
  std::string method;
  Value argument;
  friend bool operator==(const CallbackEntry&, const CallbackEntry&) = default;
};

class CallbackList {
 public:
  std::vector<CallbackEntry> entries;

  void add(std::function<void()> action) { runtime_.push_back(std::move(action)); }
  void clear_runtime() { runtime_.clear(); }
  void invoke() const;
  bool empty() const { return entries.empty() && runtime_.empty(); }

  // Copies carry the bound entries only; run-time actions belong to the original.
  CallbackList() = default;
  CallbackList(const CallbackList& other) : entries(other.entries) {}
  CallbackList& operator=(const CallbackList& other) {
    entries = other.entries;
    return *this;
  }
  friend bool operator==(const CallbackList& a, const CallbackList& b) {
    return a.entries == b.entries;
  }

 private:
  std::vector<std::function<void()>> runtime_;
};

}  // namespace wf
