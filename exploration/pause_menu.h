#pragma once
// The world's pause menu: Escape opens it (and closes it again). While it
// is open, game time stands still, the player's controls and the camera's
// turning are held, and the pointer is free for the menu's buttons: resume,
// music on/off, sounds on/off, and back to the main menu.

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class PauseMenu : public wf::Component {
 public:
  WF_COMPONENT_TYPE(PauseMenu)

  wf::ObjectRef panel;
  wf::Ref<wf::ui::Label> musicLabel;
  wf::Ref<wf::ui::Label> soundsLabel;
  int mainMenuScene = 1;

  void on_start() override;
  void on_update() override;
  void on_destroy() override;

  void Pause();
  void Resume();
  void ToggleMusic();
  void ToggleSounds();
  void MainMenu();

  bool paused() const { return paused_; }

 private:
  void hold_controls(bool hold);
  void show_settings();

  bool paused_ = false;
  bool pointer_was_locked_ = false;
};

}  // namespace game
