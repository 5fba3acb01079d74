/*
 * Runs the pause panel and the music and sound switches. `Pause` and `Resume` guard the `paused_`
 * flag and leave the work to one function that holds or frees time, the turn axes, the pointer and
 * the player. Each hold needs one release, which restores the pointer state the hold saved. The
 * switches live in the preference store, from which the labels are drawn.
 */
#include "exploration/pause_menu.h"

#include "exploration/locomotion_player.h"
#include "shell/pref_keys.h"
#include "wf/audio/audio_system.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

namespace {
constexpr const char* kTurnAxes[] = {"Mouse X", "Mouse Y"};

bool setting_on(std::string_view key) {
  // A setting that was not saved yet counts as on.
  return wf::engine().prefs().get_int(key, 1) > 0;
}

void apply_setting(wf::audio::Bus bus, bool on) {
  wf::engine().system<wf::audio::AudioSystem>().set_enabled(bus, on);
}
}  // namespace

void PauseMenu::describe(wf::TypeBuilder<PauseMenu>& t) {
  t.field("panel", &PauseMenu::panel);
  t.field("musicLabel", &PauseMenu::musicLabel);
  t.field("soundsLabel", &PauseMenu::soundsLabel);
  t.field("mainMenuScene", &PauseMenu::mainMenuScene);
  t.method("Pause", &PauseMenu::Pause);
  t.method("Resume", &PauseMenu::Resume);
  t.method("ToggleMusic", &PauseMenu::ToggleMusic);
  t.method("ToggleSounds", &PauseMenu::ToggleSounds);
  t.method("MainMenu", &PauseMenu::MainMenu);
}
WF_REGISTER_COMPONENT(PauseMenu);

void PauseMenu::on_start() {
  if (panel) panel->set_active(false);
  apply_setting(wf::audio::Bus::music, setting_on(keys::kMusicEnabled));
  apply_setting(wf::audio::Bus::sound, setting_on(keys::kSoundsEnabled));
  show_settings();
}

void PauseMenu::on_update() {
  if (!wf::engine().input().key_down(wf::Key::Escape)) return;
  if (paused_) {
    Resume();
  } else {
    Pause();
  }
}

void PauseMenu::on_destroy() {
  // Leaving the scene while paused must not leave the game frozen.
  if (paused_) hold_controls(false);
}

void PauseMenu::Pause() {
  // A second hold would save the already unlocked pointer as the state to restore.
  if (paused_) return;
  paused_ = true;
  if (panel) panel->set_active(true);
  show_settings();
  hold_controls(true);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (panel) panel->set_active(false);
  hold_controls(false);
}

void PauseMenu::hold_controls(bool hold) {
  wf::Engine& engine = wf::engine();
  wf::Input& input = engine.input();
  engine.time().set_scale(hold ? 0.0f : 1.0f);
  // A zero time scale does not still input axes, so they are pinned to 0 separately.
  for (const char* axis : kTurnAxes) {
    if (hold) {
      input.set_axis_override(axis, 0);
    } else {
      input.clear_axis_override(axis);
    }
  }
  if (hold) {
    // Must be read before the unlock below, or the release would leave the pointer free even if it
    // was locked before.
    pointer_was_locked_ = input.pointer_locked();
    input.set_pointer_locked(false);
    input.set_pointer_visible(true);
  } else {
    input.set_pointer_locked(pointer_was_locked_);
    input.set_pointer_visible(!pointer_was_locked_);
  }
  if (wf::Object* player = engine.find_with_tag("Player")) {
    if (auto* locomotion = player->get_component<LocomotionPlayer>()) {
      // A dead player's component is left as it is, so resuming does not switch it back on.
      if (locomotion->alive) locomotion->set_enabled(!hold);
    }
  }
}

void PauseMenu::ToggleMusic() {
  wf::PrefStore& prefs = wf::engine().prefs();
  const bool on = !setting_on(keys::kMusicEnabled);
  // Stored before `show_settings` runs, because that reads the store again to choose the label.
  prefs.set_int(keys::kMusicEnabled, on ? 1 : 0);
  prefs.save();
  apply_setting(wf::audio::Bus::music, on);
  show_settings();
}

void PauseMenu::ToggleSounds() {
  wf::PrefStore& prefs = wf::engine().prefs();
  const bool on = !setting_on(keys::kSoundsEnabled);
  prefs.set_int(keys::kSoundsEnabled, on ? 1 : 0);
  prefs.save();
  apply_setting(wf::audio::Bus::sound, on);
  show_settings();
}

void PauseMenu::MainMenu() {
  // Frees time, axes and pointer before the next scene loads, and clears `paused_` so that
  // `on_destroy` does not release a second time.
  Resume();
  wf::engine().load_scene(mainMenuScene);
}

void PauseMenu::show_settings() {
  if (musicLabel) musicLabel->text = setting_on(keys::kMusicEnabled) ? "Music: On" : "Music: Off";
  if (soundsLabel)
    soundsLabel->text = setting_on(keys::kSoundsEnabled) ? "Sounds: On" : "Sounds: Off";
}

}  // namespace game
