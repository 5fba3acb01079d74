/*
 * Turns a click on a level card into the settings of the coming fight. SelectLevel copies the
 * card's values into the static fields and the fight manager and reveals the next button; next()
 * then looks up the stage and moves on to character selection. The results screen later reads
 * SelectedLevel and LevelReward without needing a reference to this component.
 */
#include "campaign/level_manager.h"

#include "campaign/fight_access.h"
#include "campaign/show.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"
#include "wf/ui/canvas.h"

namespace game {

int LevelManager::Cid = 0;
int LevelManager::Stageid = 0;
int LevelManager::SelectedLevel = 0;
int LevelManager::LevelReward = 0;
int LevelManager::LevelTime = 60;

void LevelManager::describe(wf::TypeBuilder<LevelManager>& t) {
  t.field("nextbtn", &LevelManager::nextbtn);
  t.field("pl", &LevelManager::pl);
  t.method("SelectLevel",
           static_cast<void (LevelManager::*)(wf::ObjectRef)>(&LevelManager::SelectLevel));
  t.method("next", &LevelManager::next);
  t.routine("LoadScene", &LevelManager::LoadScene);
}
WF_REGISTER_COMPONENT(LevelManager);

// SelectedLevel is not reset, so it keeps its value when the panel starts again.
void LevelManager::on_start() {
  Cid = 0;
  Stageid = 0;
  LevelReward = 500;
  LevelTime = 60;
}

void LevelManager::SelectLevel(wf::ObjectRef card) {
  if (!card) return;
  if (Level* level = card->get_component<Level>()) SelectLevel(*level);
}

void LevelManager::SelectLevel(Level& l) {
  if (auto* outline = l.object().get_component<wf::ui::Outline>()) outline->set_enabled(true);
  // Clicking the selected card again must leave its outline on, hence the comparison.
  if (pl && pl.get() != &l) {
    if (auto* outline = pl->object().get_component<wf::ui::Outline>()) outline->set_enabled(false);
  }
  pl = &l;
  // Card 1 is stored as 0; the results screen adds the 1 back for its star key.
  SelectedLevel = l.LeveLId - 1;
  Cid = l.CharacterId;
  Stageid = l.StageId;
  show(nextbtn, true);
  fight_framework().roundTime = static_cast<float>(l.levelTime);
  fight_framework().SetComputerProfile(l.computer_profile());
  LevelReward = l.levelReward;
  LevelTime = l.levelTime;
}

void LevelManager::next() {
  wf::fight::FightManager& fight = fight_framework();
  // An index outside the stage list gives a null stage, which is still handed to the manager.
  const wf::fight::StageInfo* stage =
      Stageid >= 0 && Stageid < static_cast<int>(fight.stages.size()) ? fight.stages[Stageid].get()
                                                                      : nullptr;
  fight.selectedStage = stage;
  fight.AssignStage(stage);
  fight.rounds = 1;
  fight.ShowCharacterSelection(0.5f);
}

wf::Routine LevelManager::LoadScene() {
  co_await wf::wait_seconds(0.2f);
  wf::engine().load_scene(2);  // not in the background; replaces the scenes at the end of the frame
}

}  // namespace game
