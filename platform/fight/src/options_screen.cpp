/*
 * Shows the manager's fight settings and lets the player change them. The manager holds the
 * values: a button method or a moved slider passes a new one to it, then refresh() copies what it
 * stored back into the labels and sliders. Sliders are polled in on_update(), so a drag and a key
 * step take the same path. Without a manager the screen changes no setting.
 */
#include "wf/fight/options_screen.h"

#include <cmath>
#include <string>

#include "wf/fight/fight_manager.h"

namespace wf::fight {

void OptionsScreen::describe(TypeBuilder<OptionsScreen>& t) {
  t.inherit<Screen>();
  t.field("musicLabel", &OptionsScreen::musicLabel);
  t.field("soundsLabel", &OptionsScreen::soundsLabel);
  t.field("difficultyLabel", &OptionsScreen::difficultyLabel);
  t.field("musicVolumeSlider", &OptionsScreen::musicVolumeSlider);
  t.field("soundsVolumeSlider", &OptionsScreen::soundsVolumeSlider);
  t.field("difficultyButton", &OptionsScreen::difficultyButton);
  t.method("ToggleMusic", &OptionsScreen::ToggleMusic);
  t.method("ToggleSounds", &OptionsScreen::ToggleSounds);
  t.method("SetMusicVolume", &OptionsScreen::SetMusicVolume);
  t.method("SetSoundsVolume", &OptionsScreen::SetSoundsVolume);
  t.method("NextDifficulty", &OptionsScreen::NextDifficulty);
  t.method("PreviousDifficulty", &OptionsScreen::PreviousDifficulty);
  t.method("Back", &OptionsScreen::Back);
}
WF_REGISTER_COMPONENT(OptionsScreen);

void OptionsScreen::on_shown() {
  // The base call must come first: it resets the highlight to -1, which would undo the one set by
  // the standard steps.
  Screen::on_shown();
  run_standard_shown_steps();
  refresh();
}

// Widgets that are not assigned are skipped, so a layout may leave some out. Values are read back
// from the manager, so the display shows what was stored even where that differs from what was
// asked for.
void OptionsScreen::refresh() {
  const FightManager* m = manager();
  if (m == nullptr) return;
  const FightSettings& s = m->settings();
  if (ui::Label* l = musicLabel.get())
    l->text = std::string("Music: ") + (s.music_enabled ? "On" : "Off");
  if (ui::Label* l = soundsLabel.get())
    l->text = std::string("Sounds: ") + (s.sounds_enabled ? "On" : "Off");
  if (ui::Label* l = difficultyLabel.get())
    l->text = "Difficulty: " + std::string(difficulty_name(s.difficulty));
  if (ui::Slider* slider = musicVolumeSlider.get()) slider->set_value(s.music_volume);
  if (ui::Slider* slider = soundsVolumeSlider.get()) slider->set_value(s.sounds_volume);
}

void OptionsScreen::on_update() {
  Screen::on_update();
  const FightManager* m = manager();
  // Tested after the base update, because a press handled there may have begun to close this
  // screen.
  if (m == nullptr || closing()) return;
  // The slack keeps tiny float differences from being written back on each frame. A slider at 0.6
  // against a stored 0.5 differs by 0.1 and is sent on; 0.50005 against 0.5 is not.
  constexpr float kMoved = 1e-4f;
  if (const ui::Slider* slider = musicVolumeSlider.get();
      slider != nullptr && std::abs(slider->value - m->settings().music_volume) > kMoved) {
    SetMusicVolume(slider->value);
  }
  if (const ui::Slider* slider = soundsVolumeSlider.get();
      slider != nullptr && std::abs(slider->value - m->settings().sounds_volume) > kMoved) {
    SetSoundsVolume(slider->value);
  }
}

void OptionsScreen::on_navigation_step() {
  Screen::on_navigation_step();
  const int step = horizontal_press();
  // A highlight of -1 means nothing is selected, and must be ruled out before it is used as an
  // index.
  if (step == 0 || highlighted() < 0) return;
  Object* target = selectables[static_cast<std::size_t>(highlighted())].get();
  if (target == nullptr) return;
  constexpr float kVolumeStep = 0.1f;
  // Right on a slider at 0.5 asks for 0.6, left for 0.4. The setting itself is left to the
  // comparison in on_update().
  if (ui::Slider* slider = target->get_component<ui::Slider>()) {
    // The volume follows on the next frame, as after a drag.
    slider->set_value(slider->value + static_cast<float>(step) * kVolumeStep);
  } else if (target == difficultyButton.get()) {
    if (step > 0) {
      NextDifficulty();
    } else {
      PreviousDifficulty();
    }
  }
}

void OptionsScreen::ToggleMusic() {
  if (FightManager* m = manager()) m->SetMusicEnabled(!m->settings().music_enabled);
  refresh();
}

void OptionsScreen::ToggleSounds() {
  if (FightManager* m = manager()) m->SetSoundsEnabled(!m->settings().sounds_enabled);
  refresh();
}

void OptionsScreen::SetMusicVolume(float volume) {
  if (FightManager* m = manager()) m->SetMusicVolume(volume);
  refresh();
}

void OptionsScreen::SetSoundsVolume(float volume) {
  if (FightManager* m = manager()) m->SetSoundsVolume(volume);
  refresh();
}

void OptionsScreen::NextDifficulty() {
  // No bound is checked here or in PreviousDifficulty(), so what happens past either end of the
  // range rests with SetDifficulty().
  if (FightManager* m = manager()) m->SetDifficulty(m->settings().difficulty + 1);
  refresh();
}

void OptionsScreen::PreviousDifficulty() {
  if (FightManager* m = manager()) m->SetDifficulty(m->settings().difficulty - 1);
  refresh();
}

void OptionsScreen::Back() {
  if (FightManager* m = manager()) m->ShowMainMenu();
}

}  // namespace wf::fight
