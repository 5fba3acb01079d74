/*
 * Limits difficulty levels to the allowed range and names them. The clamped level indexes the name
 * table directly, so that range must stay within 0 to 4.
 */
#include "wf/fight/game_mode.h"

#include <algorithm>
#include <array>

namespace wf::fight {

int clamp_difficulty(int level) {
  return std::clamp(level, kLowestDifficulty, kHighestDifficulty);
}

std::string_view difficulty_name(int level) {
  static constexpr std::array<std::string_view, 5> kNames{"Very Easy", "Easy", "Normal", "Hard",
                                                          "Very Hard"};
  return kNames[static_cast<std::size_t>(clamp_difficulty(level))];
}

}  // namespace wf::fight
