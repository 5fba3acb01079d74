#pragma once
// What the progress kill test's child plays, and the rule every file it
// leaves must keep: coins are the fresh 500, plus a fixed reward for every
// won fight (each gives fighter 0 exactly 50 experience on level 1), plus
// the coins of every rewarded video (counted apart in "totalCoins"), less
// the price of every fighter bought. Half a purchase, half a payout or half
// a video's reward breaks it.

#include <string>

#include "wf/core/prefs.h"

namespace game::kill {

inline constexpr int kReward = 700;
inline constexpr int kStartCoins = 500;
inline constexpr int kExperiencePerWin = 50;  // level 1 pays exactly this

// Empty when `entries` keep the rule; else what is wrong. `price` gives the
// price of fighter N, `fighters` their number.
template <typename PriceOf>
std::string broken_rule(const wf::PrefEntries& entries, int fighters, PriceOf price) {
  auto get = [&](const std::string& key, int fallback) {
    const auto found = entries.find(key);
    const int* value = found == entries.end() ? nullptr : std::get_if<int>(&found->second);
    return value != nullptr ? *value : fallback;
  };
  const int experience = get("xp0", 0);
  if (experience % kExperiencePerWin != 0) return "xp0 " + std::to_string(experience);
  long long expected = kStartCoins +
                       static_cast<long long>(kReward) * (experience / kExperiencePerWin) +
                       get("totalCoins", 0);
  bool still_buying = true;
  for (int n = 1; n < fighters; ++n) {
    const bool owned = get("u" + std::to_string(n), 0) == 1;
    if (owned && !still_buying) return "fighter " + std::to_string(n) + " bought out of order";
    if (owned) expected -= price(n);
    still_buying = still_buying && owned;
  }
  const int coins = get("coins", kStartCoins);
  if (coins != expected) {
    return "coins " + std::to_string(coins) + ", expected " + std::to_string(expected);
  }
  return {};
}

}  // namespace game::kill
