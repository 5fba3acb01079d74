/*
 * Collects int changes in front of a store, so that several reach it together with one save. Reads
 * see staged values before stored ones, which lets repeated add_int calls build on each other.
 */
#include "wf/core/pref_change.h"

#include <string>
#include <variant>

namespace wf {

int PrefChange::get_int(std::string_view key, int fallback) const {
  if (const auto found = staged_.find(key); found != staged_.end()) {
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : fallback;
  }
  return store_.get_int(key, fallback);
}

void PrefChange::set_int(std::string_view key, int value) {
  if (const auto found = staged_.find(key); found != staged_.end()) {
    found->second = value;
  } else {
    staged_.emplace(std::string(key), value);
  }
}

int PrefChange::add_int(std::string_view key, int fallback, int amount) {
  const int value = add_saturating(get_int(key, fallback), amount);
  set_int(key, value);
  return value;
}

bool PrefChange::commit() {
  for (const auto& [key, value] : staged_) {
    if (const int* number = std::get_if<int>(&value)) store_.set_int(key, *number);
  }
  // Cleared even if the save then fails: the values are in the store by now, and its next save
  // writes them.
  staged_.clear();
  return store_.save();
}

}  // namespace wf
