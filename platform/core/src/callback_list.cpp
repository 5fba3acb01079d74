/*
 * Calls the bound entries in order, then the functions held in `runtime_`. Component type and
 * method are looked up by name on each call, and an entry that does not resolve or whose argument
 * does not convert is skipped without stopping the rest.
 */
#include "wf/core/callback_list.h"

#include "wf/core/log.h"
#include "wf/core/object.h"
#include "wf/core/reflect.h"

namespace wf {

void CallbackList::invoke() const {
  // Copies: an action may change this list (a screen replacing its buttons).
  const std::vector<CallbackEntry> bound = entries;
  for (const CallbackEntry& e : bound) {
    Object* target = e.target.get();
    if (target == nullptr) continue;  // its object is gone; nothing to call
    const ComponentType* type = TypeRegistry::global().find(e.component);
    Component* component = type != nullptr ? target->get_component(*type) : nullptr;
    const MethodInfo* method = type != nullptr ? type->find_method(e.method) : nullptr;
    if (component == nullptr || method == nullptr) {
      log::warning("callback {}.{} on \"{}\" names nothing", e.component, e.method, target->path());
      continue;
    }
    Value argument;
    if (!coerce_value(e.argument, method->argument, argument)) {
      log::warning("callback {}.{} takes {}", e.component, e.method, to_string(method->argument));
      continue;
    }
    method->call(*component, argument);
  }
  // Copied only now, so functions the bound methods above add or remove count in this call, while
  // changes made by these actions wait for the next.
  const std::vector<std::function<void()>> actions = runtime_;
  for (const auto& action : actions) action();
}

}  // namespace wf
