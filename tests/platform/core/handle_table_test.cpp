// The handle table behind the physics system's collider records: a value
// found by its own handle only, the last value moved into an erased one's
// place and still found, and a slot reused by a newer handle taking over
// whatever a stale one left there.
#include "wf/core/handle_table.h"

#include <gtest/gtest.h>

#include <map>

namespace wf {
namespace {

std::map<std::uint32_t, int> contents(HandleTable<int>& table) {
  std::map<std::uint32_t, int> out;
  table.for_each([&](Handle h, int v) { out[h.index] = v; });
  return out;
}

TEST(HandleTable, FindsAValueByItsOwnHandleOnly) {
  HandleTable<int> table;
  const Handle a{3, 7};
  table.insert_or_assign(a, 30);
  ASSERT_NE(table.find(a), nullptr);
  EXPECT_EQ(*table.find(a), 30);
  EXPECT_EQ(table.find(Handle{3, 8}), nullptr) << "same slot, another serial";
  EXPECT_EQ(table.find(Handle{2, 7}), nullptr) << "a slot below, never set";
  EXPECT_EQ(table.find(Handle{40, 7}), nullptr) << "past the slots";
  EXPECT_EQ(table.find(Handle{}), nullptr);
  table.insert_or_assign(a, 31);
  EXPECT_EQ(*table.find(a), 31);
  EXPECT_EQ(table.size(), 1u) << "assigning again keeps one value";
}

TEST(HandleTable, ErasingMovesTheLastValueAndKeepsItFound) {
  HandleTable<int> table;
  const Handle a{0, 1}, b{5, 1}, c{2, 1};
  table.insert_or_assign(a, 10);
  table.insert_or_assign(b, 50);
  table.insert_or_assign(c, 20);
  EXPECT_FALSE(table.erase(Handle{0, 2})) << "a stale handle erases nothing";
  EXPECT_TRUE(table.erase(a));
  EXPECT_FALSE(table.erase(a));
  EXPECT_EQ(table.find(a), nullptr);
  ASSERT_NE(table.find(c), nullptr) << "moved into the erased place";
  EXPECT_EQ(*table.find(c), 20);
  EXPECT_EQ(*table.find(b), 50);
  EXPECT_EQ(contents(table), (std::map<std::uint32_t, int>{{2, 20}, {5, 50}}));
  EXPECT_TRUE(table.erase(c));
  EXPECT_TRUE(table.erase(b));
  EXPECT_TRUE(table.empty());
}

TEST(HandleTable, ANewerHandleOfASlotTakesOverAStaleValue) {
  HandleTable<int> table;
  const Handle old_one{4, 1}, other{1, 1}, new_one{4, 2};
  table.insert_or_assign(old_one, 1);  // never erased: its component went without a word
  table.insert_or_assign(other, 2);
  table.insert_or_assign(new_one, 3);
  EXPECT_EQ(table.size(), 2u) << "the stale value is replaced, not left behind";
  EXPECT_EQ(table.find(old_one), nullptr);
  EXPECT_EQ(*table.find(new_one), 3);
  EXPECT_TRUE(table.erase(other));
  ASSERT_NE(table.find(new_one), nullptr) << "moving it did not lose its slot";
  EXPECT_EQ(*table.find(new_one), 3);
}

}  // namespace
}  // namespace wf
