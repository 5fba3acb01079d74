#pragma once
// The kinds of fight the framework runs, and the computer's difficulty levels.

#include <string_view>

#include "wf/core/field_codec.h"

namespace wf::fight {

enum class GameMode { none = 0, story = 1, versus = 2, training = 3, network = 4 };
WF_ENUM_NAMES(GameMode, "none", "story", "versus", "training", "network");

// Difficulty levels of the computer opponent, 0 (very easy) to 4 (very hard).
inline constexpr int kLowestDifficulty = 0;
inline constexpr int kHighestDifficulty = 4;
inline constexpr int kNormalDifficulty = 2;

// "Very Easy", "Easy", "Normal", "Hard", "Very Hard"; out-of-range levels are clamped.
std::string_view difficulty_name(int level);
int clamp_difficulty(int level);

}  // namespace wf::fight
