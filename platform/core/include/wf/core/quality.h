#pragma once
// The quality table: six levels by index. The renderer reads the current
// level's settings; setting a level is recorded so it can be observed.

#include <array>
#include <string>
#include <vector>

namespace wf {

struct QualityLevel {
  std::string name;
  float resolution_scale;
  bool shadows;
  int anti_aliasing;  // samples; 0 is off
};

struct QualityChange {
  int level;
  bool apply_expensive_changes;
};

class QualitySettings {
 public:
  QualitySettings();
  static constexpr int kLevelCount = 6;

  int level() const { return level_; }
  const QualityLevel& current() const { return levels_[static_cast<std::size_t>(level_)]; }
  const QualityLevel& at(int index) const { return levels_.at(static_cast<std::size_t>(index)); }
  // Out-of-range indices are clamped into the table, as engines do.
  void set_level(int index, bool apply_expensive_changes);
  const std::vector<QualityChange>& history() const { return history_; }

 private:
  std::array<QualityLevel, kLevelCount> levels_;
  int level_ = 5;
  std::vector<QualityChange> history_;
};

}  // namespace wf
