/*
 * Polls the stored coins every frame and hands a change to show_balance, which rewrites the label
 * and, for a gain, opens a timed sign. A static record carries the last shown balance from one
 * screen's component to the next.
 */
#include "campaign/coin_balance.h"

#include <string>

#include "shell/pref_keys.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

namespace {
// The balance the player last saw, on any screen of this engine.
struct LastShown {
  const wf::Engine* engine = nullptr;
  int coins = 0;
};
LastShown& last_shown() {
  static LastShown last;
  return last;
}
int stored_coins() {
  return wf::engine().prefs().get_int(keys::kCoins, keys::kDefaultCoins);
}
void show_sign(const wf::Ref<wf::ui::Label>& gain, bool shown) {
  if (wf::ui::Label* label = gain.get()) label->object().set_active(shown);
}
}  // namespace

void CoinBalance::describe(wf::TypeBuilder<CoinBalance>& t) {
  t.field("amount", &CoinBalance::amount);
  t.field("gain", &CoinBalance::gain);
  t.field("showSeconds", &CoinBalance::showSeconds);
}
WF_REGISTER_COMPONENT(CoinBalance);

void CoinBalance::on_start() {
  const LastShown& last = last_shown();
  // A record from another engine is ignored and nothing is signed. With 100 last shown and 150
  // stored, the show_balance call below signs "+50"; it must follow the hiding of the sign, which
  // it may switch on again.
  shown_ = last.engine == &wf::engine() ? last.coins : stored_coins();
  show_sign(gain, false);
  show_balance(stored_coins());
}

void CoinBalance::on_update() {
  if (sign_left_ > 0) {
    // Unscaled time, so the sign also runs out while game time is slowed or stopped.
    sign_left_ -= wf::engine().time().unscaled_delta();
    if (sign_left_ <= 0) show_sign(gain, false);
  }
  if (const int coins = stored_coins(); coins != shown_) show_balance(coins);
}

void CoinBalance::show_balance(int coins) {
  if (coins > shown_) {
    if (wf::ui::Label* label = gain.get()) label->text = "+" + std::to_string(coins - shown_);
    show_sign(gain, true);
    sign_left_ = showSeconds;
  }
  if (wf::ui::Label* label = amount.get()) label->text = std::to_string(coins);
  shown_ = coins;
  last_shown() = {&wf::engine(), coins};
}

}  // namespace game
