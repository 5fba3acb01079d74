#pragma once
// A progress change of several values, written and saved as one.
//
//   wf::PrefChange purchase(engine.prefs());
//   purchase.set_int("u3", 1);
//   purchase.add_int("coins", 500, -price);
//   purchase.commit();  // both values reach the store, then one save
//
// Reads through the change see its own writes first. Nothing reaches the
// store before commit(), so a save made meanwhile by anyone else never
// writes half of the change, and a change dropped uncommitted leaves the
// store as it was. Main thread only, like the store.

#include <string_view>

#include "wf/core/prefs.h"

namespace wf {

class PrefChange {
 public:
  explicit PrefChange(PrefStore& store) : store_(store) {}
  PrefChange(const PrefChange&) = delete;
  PrefChange& operator=(const PrefChange&) = delete;

  int get_int(std::string_view key, int fallback) const;
  void set_int(std::string_view key, int value);
  // The stored int (or `fallback`) plus `amount`, stopping at the ends of
  // the int range instead of wrapping; returns the new value.
  int add_int(std::string_view key, int fallback, int amount);

  // Applies every write to the store and saves it once; returns the save's
  // result (the writes stay in the store either way, for the next save).
  // The change is empty afterwards.
  bool commit();

 private:
  PrefStore& store_;
  PrefEntries staged_;
};

}  // namespace wf
