// The player's sounds, called by its animation clips' timed events: a
// footstep from the ground or shallow-water list (never the same clip twice
// in a row), and the landing after a vault.
#include "exploration/footstep_choice.h"
#include "exploration/locomotion_player.h"
#include "wf/core/engine.h"

namespace game {

void LocomotionPlayer::footStep() {
  if (ridingHorse || !m_AudioSource) return;
  play_footstep(waterWalk ? m_FootstepSoundsWater : m_FootstepSoundsGround, *m_AudioSource,
                wf::engine().random());
}

void LocomotionPlayer::landing() {
  if (!m_AudioSource) return;
  m_AudioSource->clip = landingSound;
  m_AudioSource->play_one_shot(landingSound);
}

}  // namespace game
