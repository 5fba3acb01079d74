// The slot list behind the engine's handler and live lists, the scenes'
// roots and the animation system: holes while a walk runs, the order kept
// when they close, and an item's place always pointing at it.
#include "wf/core/slot_list.h"

#include <gtest/gtest.h>

#include <string>

namespace wf {
namespace {

struct Item {
  char name;
  std::uint32_t place = kNotListed;
};
struct PlaceOf {
  std::uint32_t& operator()(Item& item) const { return item.place; }
};
using List = SlotList<Item, PlaceOf>;

std::string names(const List& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += list[i] != nullptr ? list[i]->name : '_';
  return out;
}

TEST(SlotList, RemovingLeavesAHoleUntilCompactedThenKeepsTheOrder) {
  Item a{'a'}, b{'b'}, c{'c'}, d{'d'};
  List list;
  for (Item* item : {&a, &b, &c}) list.add(*item);
  list.add(b);
  EXPECT_EQ(names(list), "abc") << "an item already listed is not added twice";

  EXPECT_TRUE(list.remove(a));
  EXPECT_FALSE(list.remove(a)) << "not listed any more";
  EXPECT_EQ(a.place, kNotListed);
  list.add(d);
  EXPECT_EQ(names(list), "_bcd") << "a walk over the list as it stood skips the hole";
  EXPECT_EQ(list.holes(), 1u);

  list.compact();
  EXPECT_EQ(names(list), "bcd");
  EXPECT_EQ(list.holes(), 0u);
  EXPECT_EQ(b.place, 0u);
  EXPECT_EQ(d.place, 2u);
  EXPECT_TRUE(list.remove(d)) << "renumbered places still find their items";
  list.add(a);
  list.compact();
  EXPECT_EQ(names(list), "bca");
  EXPECT_EQ(a.place, 2u);
}

TEST(SlotList, AnItemOnAnotherListIsNotRemovedFromThisOne) {
  Item a{'a'}, b{'b'};
  List first;
  List second;
  first.add(a);
  second.add(b);  // both at place 0
  EXPECT_FALSE(second.remove(a));
  EXPECT_EQ(names(second), "b");
  EXPECT_EQ(a.place, 0u) << "still listed on the first list";
}

}  // namespace
}  // namespace wf
