#pragma once
// A label kept showing the coin balance: rewritten when the stored balance
// differs from what it last showed, so coins that land while its screen is
// open (a video's reward) show at once, and a steady frame costs one lookup.

#include <optional>

#include "wf/ui/canvas.h"

namespace game {

class BalanceLabel {
 public:
  void refresh(wf::ui::Label* label);

 private:
  std::optional<int> shown_;
};

}  // namespace game
