// A progress change of several values, saved as one.
#include "wf/core/pref_change.h"

#include <gtest/gtest.h>

#include <limits>

#include "prefs_files.h"

namespace wf {
namespace {

using test::TempFolder;

// Opens a change over a store, writes through it and checks what the change, the store and a fresh
// store read from the file each see. Leaving the scope drops the writes; commit() passes them on
// and saves them in one call.
TEST(PrefChangeTest, NothingReachesTheStoreOrTheFileBeforeCommit) {
  TempFolder folder;
  const auto file = folder.path() / "prefs.json";
  PrefStore store(file);
  store.set_int("coins", 1000);
  {
    PrefChange purchase(store);
    purchase.set_int("u1", 1);
    // The stored 1000 counts, not the default 500: 1000 - 1000 = 0, where the default would give
    // -500.
    EXPECT_EQ(purchase.add_int("coins", 500, -1000), 0);
    EXPECT_EQ(purchase.get_int("coins", 500), 0) << "the change reads its own writes";
    EXPECT_EQ(purchase.get_int("u2", 7), 7);
    // Someone else saves while the change is open: none of it is written.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PrefStore(file).get_int("coins"), 1000);
    EXPECT_FALSE(PrefStore(file).has_key("u1"));
  }
  EXPECT_EQ(store.get_int("coins"), 1000) << "dropped uncommitted";
  EXPECT_FALSE(store.has_key("u1"));

  PrefChange purchase(store);
  purchase.set_int("u1", 1);
  purchase.add_int("coins", 500, -1000);
  EXPECT_TRUE(purchase.commit());
  // The default -1 tells a saved 0 from a missing key.
  EXPECT_EQ(PrefStore(file).get_int("coins", -1), 0);
  EXPECT_EQ(PrefStore(file).get_int("u1"), 1);
}

TEST(PrefChangeTest, CountersSaturateAtBothEnds) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  const struct {
    int stored, amount, expected;
  } cases[] = {{kMost - 5, 10, kMost}, {kMost, 1, kMost},   {kLeast + 5, -10, kLeast},
               {kLeast, -1, kLeast},   {kMost, kLeast, -1}, {10, -20, -10}};
  for (const auto& c : cases) {
    EXPECT_EQ(add_saturating(c.stored, c.amount), c.expected) << c.stored << " + " << c.amount;
    PrefStore store;
    store.set_int("xp0", c.stored);
    EXPECT_EQ(store.add_int("xp0", 0, c.amount), c.expected);
    PrefChange change(store);
    // Adds on top of the store's sum: 10 - 20 = -10, then -30.
    EXPECT_EQ(change.add_int("xp0", 0, c.amount), add_saturating(c.expected, c.amount));
  }
}

}  // namespace
}  // namespace wf
