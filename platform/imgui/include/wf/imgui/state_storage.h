#pragma once
// Per-id state behind imgui::state<T>(id); included by gui.h.

#include <memory>
#include <typeindex>

namespace wf::imgui {

namespace detail {
struct StateSlot {
  virtual ~StateSlot() = default;
};
template <typename T>
struct TypedSlot : StateSlot {
  T value{};
};
// Marks the slot seen in this frame; null when there is none yet.
StateSlot* find_state(Id id, std::type_index type);
StateSlot* put_state(Id id, std::type_index type, std::unique_ptr<StateSlot> slot);
}  // namespace detail

template <typename T>
T& state(Id id) {
  detail::StateSlot* slot = detail::find_state(id, typeid(T));
  if (slot == nullptr)
    slot = detail::put_state(id, typeid(T), std::make_unique<detail::TypedSlot<T>>());
  return static_cast<detail::TypedSlot<T>*>(slot)->value;
}

}  // namespace wf::imgui
