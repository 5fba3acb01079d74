/*
 * Decides on every update whether the overlay canvas around the ads manager's watch-advert button
 * is enabled. on_update reaches the canvas through the static Admanager2 instance and takes the
 * answer from wanted(), which works it out afresh from the fight manager's current screen and
 * stores nothing. Without an ads manager, button or canvas, nothing is changed.
 */
#include "campaign/free_coins_offer.h"

#include "campaign/custom_character_selection.h"
#include "campaign/results_screen.h"
#include "services/ads_manager.h"
#include "wf/fight/fight_manager.h"
#include "wf/ui/canvas.h"

namespace game {

void FreeCoinsOffer::describe(wf::TypeBuilder<FreeCoinsOffer>&) {}
WF_REGISTER_COMPONENT(FreeCoinsOffer);

bool FreeCoinsOffer::wanted() {
  using wf::fight::ScreenKind;
  const wf::fight::FightManager* fight = wf::fight::FightManager::instance();
  if (fight == nullptr) return false;
  switch (fight->current_screen_kind()) {
    case ScreenKind::none:  // no campaign screen on show: the world has a screen of its own
    case ScreenKind::battle_loading:
    case ScreenKind::fight:
    case ScreenKind::pause:
      return false;
    case ScreenKind::results: {
      const auto* results =
          dynamic_cast<const DefaultCongratulationsScreen*>(fight->current_screen());
      // A results screen of another class, or one without a rating dialogue, has no prompt to
      // cover, so the offer stays.
      return results == nullptr || !results->RateUsDialogue ||
             !results->RateUsDialogue->active_self();
    }
    case ScreenKind::character_selection: {
      // Not over the shop's dialogues, which dim everything else.
      const auto* shop = dynamic_cast<const customCharacterSelection*>(fight->current_screen());
      if (shop == nullptr) return !fight->paused();
      for (const wf::ObjectRef* d :
           {&shop->confirmD, &shop->nocashD, &shop->unlockedD, &shop->highlightpanel}) {
        // An unassigned dialogue reference counts as closed.
        if (d->get() != nullptr && (*d)->active_self()) return false;
      }
      return !fight->paused();
    }
    default:
      return !fight->paused();
  }
}

void FreeCoinsOffer::on_update() {
  const Admanager2* ads = Admanager2::instance.get();
  if (ads == nullptr || !ads->WatchAdBtn) return;
  if (wf::ui::Canvas* overlay = wf::ui::canvas_of(*ads->WatchAdBtn)) overlay->set_enabled(wanted());
}

}  // namespace game
