#pragma once
// The slot a new entry of a slot table takes: the one freed last, so that
// freed slots are used again before the table grows; else a new slot at the
// end, which `add_slot` makes room for in every array of the table.

#include <cstdint>
#include <vector>

namespace wf::detail {

template <typename AddSlot>
std::uint32_t take_slot(std::vector<std::uint32_t>& free_slots, std::size_t slot_count,
                        AddSlot add_slot) {
  if (!free_slots.empty()) {
    const std::uint32_t slot = free_slots.back();
    free_slots.pop_back();
    return slot;
  }
  add_slot();
  return static_cast<std::uint32_t>(slot_count);
}

}  // namespace wf::detail
