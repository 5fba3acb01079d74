#pragma once
// Music and sound effects on or off and their volumes, and the computer's
// difficulty. Every change is stored at once (see settings.h). The volume
// sliders follow the settings when shown; moving a slider changes the
// volume on the next frame. From the keyboard, Up and Down walk the
// selectables (the sliders among them) and Left and Right move the
// highlighted slider by a tenth, or the highlighted difficulty down or up.

#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight {

class OptionsScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(OptionsScreen)
  Ref<ui::Label> musicLabel;       // "Music: On" / "Music: Off"
  Ref<ui::Label> soundsLabel;      // "Sounds: On" / "Sounds: Off"
  Ref<ui::Label> difficultyLabel;  // "Difficulty: Normal"
  Ref<ui::Slider> musicVolumeSlider;
  Ref<ui::Slider> soundsVolumeSlider;
  ObjectRef difficultyButton;

  void on_shown() override;
  void on_update() override;
  void on_navigation_step() override;

  void ToggleMusic();
  void ToggleSounds();
  void SetMusicVolume(float volume);
  void SetSoundsVolume(float volume);
  void NextDifficulty();
  void PreviousDifficulty();
  void Back();

 private:
  void refresh();
};

}  // namespace wf::fight
