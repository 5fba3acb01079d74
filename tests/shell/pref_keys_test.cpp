/*
 * Pins the stored key format: prefix and number joined without separator or padding, minus sign
 * kept, so -1 gives "u-1".
 */
#include "shell/pref_keys.h"

#include <gtest/gtest.h>

namespace game::keys {
namespace {

TEST(CompositeKeys, PrefixIsFollowedByThePlainDecimalNumber) {
  EXPECT_EQ(composite(kOwnedPrefix, 3), "u3");
  EXPECT_EQ(composite(kExperiencePrefix, 0), "xp0");
  EXPECT_EQ(composite(kLevelStarsPrefix, 12), "levelStars12");
  EXPECT_EQ(composite(kOwnedPrefix, -1), "u-1");
}

}  // namespace
}  // namespace game::keys
