#pragma once
// The stage picker: the "Horizontal" axis (or the arrow buttons) moves the
// hovered stage, Enter (or a confirm button) takes it and goes on to
// battle loading. When a `picker` object is declared, the keys act only
// while it is shown, so a game can put another panel on the same screen.

#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class StageSelectionScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(StageSelectionScreen)
  ObjectRef picker;
  Ref<ui::Label> stageNameLabel;
  Ref<ui::Image> stagePreview;
  bool wrapAround = true;

  void on_shown() override;
  void on_navigation_step() override;
  void on_confirm() override;

  int hovered_stage() const { return hovered_; }
  virtual void set_hovered_stage(int index);
  // Assigns the hovered stage and shows battle loading.
  virtual void ConfirmStage();
  void NextStage();
  void PreviousStage();
  void SelectStage(int index);

 protected:
  bool picker_shown() const;
  int hovered_ = 0;
};

}  // namespace wf::fight
