#pragma once
// A stats panel for one fighter: price, lock, three stat bars and the
// experience level with its progress bar.

#include "campaign/character_properties.h"
#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

// The experience level of `xp` (0 or more) and the bounds of its band; the
// lower bound belongs to the band, the upper one does not.
struct ExperienceBand {
  int level;
  int lower;
  int upper;
};
ExperienceBand experience_band(int xp);

class PlayerStatsDisplay : public wf::Component {
 public:
  WF_COMPONENT_TYPE(PlayerStatsDisplay)

  wf::ObjectRef xlock;
  wf::ObjectRef xpBox;
  bool player2 = false;
  wf::Ref<wf::ui::Label> price;
  wf::Ref<wf::ui::Slider> xpSlider;
  wf::Ref<wf::ui::Slider> health;
  wf::Ref<wf::ui::Slider> stamina;
  wf::Ref<wf::ui::Slider> power;
  wf::Ref<wf::ui::Label> xpLevel;
  wf::Ref<wf::ui::Label> xpValue;
  wf::ObjectRef unknown;
  int curXp = 0;
  int maxXp = 500;
  int minXp = 0;
  int level = 1;

  void updatestats(const CharacterProperties& cp);
  void UpdateXp();
};

}  // namespace game
