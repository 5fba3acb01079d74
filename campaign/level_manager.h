#pragma once
// The level-card panel's controller. Its static fields carry the chosen
// level to the rest of the campaign: opponent, stage, reward and time.

#include "campaign/level.h"
#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/core/routine.h"

namespace game {

class LevelManager : public wf::Component {
 public:
  WF_COMPONENT_TYPE(LevelManager)

  wf::ObjectRef nextbtn;
  wf::Ref<Level> pl;
  static int Cid;
  static int Stageid;
  static int SelectedLevel;  // 0-based
  static int LevelReward;
  static int LevelTime;

  void on_start() override;
  // Bound to each card's button, with that card as the argument.
  void SelectLevel(wf::ObjectRef card);
  void SelectLevel(Level& l);
  // Bound to the next button.
  void next();

 private:
  // Loads build index 2 (not in the background) after 0.2 s. Nothing in the
  // game starts it;
  // scene data may, by its name "LoadScene".
  wf::Routine LoadScene();
};

}  // namespace game
