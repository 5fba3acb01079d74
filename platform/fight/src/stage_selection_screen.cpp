/*
 * Steps through the fight manager's stages, shows the hovered one's name and picture, and hands
 * the confirmed one to the manager. Opening, navigation and the registered methods all move
 * hovered_ through set_hovered_stage, which brings it into range. ConfirmStage then reads hovered_
 * back, so a stage has to be hovered before it can be confirmed.
 */
#include "wf/fight/stage_selection_screen.h"

#include <algorithm>

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void StageSelectionScreen::describe(TypeBuilder<StageSelectionScreen>& t) {
  t.inherit<Screen>();
  t.field("picker", &StageSelectionScreen::picker);
  t.field("stageNameLabel", &StageSelectionScreen::stageNameLabel);
  t.field("stagePreview", &StageSelectionScreen::stagePreview);
  t.field("wrapAround", &StageSelectionScreen::wrapAround);
  t.method("ConfirmStage", &StageSelectionScreen::ConfirmStage);
  t.method("NextStage", &StageSelectionScreen::NextStage);
  t.method("PreviousStage", &StageSelectionScreen::PreviousStage);
  t.method("SelectStage", &StageSelectionScreen::SelectStage);
}
WF_REGISTER_COMPONENT(StageSelectionScreen);

void StageSelectionScreen::on_shown() {
  Screen::on_shown();
  run_standard_shown_steps();
  // With no earlier selection, or one no longer in the list, the screen opens on the first stage.
  int start = 0;
  if (const FightManager* m = manager()) {
    for (std::size_t i = 0; i < m->stages.size(); ++i) {
      if (m->selectedStage && m->stages[i] == m->selectedStage) start = static_cast<int>(i);
    }
  }
  set_hovered_stage(start);
}

bool StageSelectionScreen::picker_shown() const {
  const Object* p = picker.get();
  // An unset picker counts as shown, so a screen without one still takes input.
  return p == nullptr || p->active_in_hierarchy();
}

void StageSelectionScreen::set_hovered_stage(int index) {
  const FightManager* m = manager();
  if (m == nullptr || m->stages.empty()) return;
  const int count = static_cast<int>(m->stages.size());
  // The remainder of a negative number is negative, hence the added count: with 5 stages, -1 wraps
  // to 4 and 5 wraps to 0. Without wrapping they clamp to 0 and 4.
  hovered_ = wrapAround ? ((index % count) + count) % count : std::clamp(index, 0, count - 1);
  const StageInfo* stage = m->stages[static_cast<std::size_t>(hovered_)].get();
  if (stage == nullptr) return;
  if (ui::Label* label = stageNameLabel.get()) label->text = stage->stageName;
  if (ui::Image* image = stagePreview.get()) {
    image->picture = stage->preview;
    image->color = stage->skyColor;
  }
}

void StageSelectionScreen::on_navigation_step() {
  Screen::on_navigation_step();
  if (picker_shown() && horizontal_press() != 0) set_hovered_stage(hovered_ + horizontal_press());
}

void StageSelectionScreen::on_confirm() {
  if (!picker_shown()) return;
  // With no selectables there is nothing for the base screen to press, so confirming takes the
  // hovered stage directly.
  if (selectables.empty()) {
    ConfirmStage();
  } else {
    Screen::on_confirm();
  }
}

void StageSelectionScreen::ConfirmStage() {
  FightManager* m = manager();
  // A confirm that arrives while the screen is closing is dropped.
  if (m == nullptr || closing() || m->stages.empty()) return;
  m->AssignStage(m->stages[static_cast<std::size_t>(hovered_)].get());
  m->ShowBattleLoading();
}

void StageSelectionScreen::NextStage() {
  set_hovered_stage(hovered_ + 1);
}
void StageSelectionScreen::PreviousStage() {
  set_hovered_stage(hovered_ - 1);
}

void StageSelectionScreen::SelectStage(int index) {
  // An index out of range is wrapped or clamped here, and the resulting stage is the one
  // confirmed.
  set_hovered_stage(index);
  ConfirmStage();
}

}  // namespace wf::fight
