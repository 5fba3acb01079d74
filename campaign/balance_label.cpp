/*
 * Compares the stored coins with the last value written; `shown_` starts empty, so the first
 * refresh writes even a 0.
 */
#include "campaign/balance_label.h"

#include <string>

#include "shell/pref_keys.h"
#include "wf/core/engine.h"

namespace game {

void BalanceLabel::refresh(wf::ui::Label* label) {
  if (label == nullptr) return;
  const int balance = wf::engine().prefs().get_int(keys::kCoins, keys::kDefaultCoins);
  if (shown_ == balance) return;
  shown_ = balance;
  label->text = std::to_string(balance);
}

}  // namespace game
