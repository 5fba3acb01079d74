/*
 * Puts an interstitial request in front of both ways out of the game-over screen, the main menu
 * and a rematch with the same pairing, and registers the two handlers by name.
 */
#include "campaign/custom_game_over.h"

#include "campaign/adverts.h"
#include "campaign/fight_access.h"

namespace game {

void customGameOver::describe(wf::TypeBuilder<customGameOver>& t) {
  t.inherit<wf::fight::StoryScreen>();
  t.method("Home", &customGameOver::Home);
  t.method("Restart", &customGameOver::Restart);
}
WF_REGISTER_COMPONENT(customGameOver);

void customGameOver::Home() {
  show_interstitial_ad();
  fight_framework().ShowMainMenu(0.5f);
}

void customGameOver::Restart() {
  show_interstitial_ad();
  replay_last_pairing();
}

}  // namespace game
