#pragma once
// The base of the framework's screens. Each screen is a canvas template in
// the scene; the fight manager shows one by making a fresh copy of it (so
// the start steps of its components run again) and calling on_shown, and
// takes it away by calling on_hidden and destroying the copy.
//
// Hooks, for the framework's screens and the game's own subclasses:
//   on_shown            right after the copy is made; overrides call their
//                       base first. The base hook only resets the screen's
//                       navigation; the framework's screens then run their
//                       standard steps (first control highlighted, earlier
//                       sound effects optionally stopped, music and sound
//                       after delayBeforePlayingMusic).
//   on_hidden           when the manager takes the screen away.
//   on_navigation_step  every frame while shown and not closing; the base
//                       moves the highlight with the "Vertical" axis.
//   on_option_selected  a chosen option; the base presses selectables[option].
//   on_confirm          the Enter key; the base selects the highlighted option.
//   on_back             the Escape key; the base clicks the first reachable
//                       entry of backSelectables.

#include <string_view>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/fight/audio.h"

namespace wf::fight {

class FightManager;

enum class ScreenKind {
  none,
  intro,
  main_menu,
  options,
  credits,
  versus_menu,
  stage_selection,
  character_selection,
  battle_loading,
  fight,
  pause,
  results,
  game_over,
  versus_after_fight,
};
WF_ENUM_NAMES(ScreenKind, "none", "intro", "main_menu", "options", "credits", "versus_menu",
              "stage_selection", "character_selection", "battle_loading", "fight", "pause",
              "results", "game_over", "versus_after_fight");
std::string_view screen_kind_name(ScreenKind kind);

class Screen : public Component {
 public:
  WF_COMPONENT_TYPE(Screen)
  ClipName music;
  ClipName sound;
  float delayBeforePlayingMusic = 0.1f;
  bool stopPreviousSoundEffectsOnLoad = false;
  // Buttons the keyboard moves through; the highlighted one gets an Outline.
  std::vector<ObjectRef> selectables;
  int firstSelectable = 0;
  // What Escape presses: the first of these the pointer could reach, so a
  // dialogue's closing button goes before the screen's own back button.
  std::vector<ObjectRef> backSelectables;

  virtual void on_shown();
  virtual void on_hidden() {}
  virtual void on_navigation_step();
  virtual void on_option_selected(int option);
  virtual void on_confirm();
  virtual void on_back();

  // Set once the manager has begun to take this screen away.
  bool closing() const { return closing_; }
  ScreenKind kind() const { return kind_; }
  int highlighted() const { return highlighted_; }
  void highlight(int index);

  void on_update() override;

 protected:
  FightManager* manager() const;
  // The standard shown steps of the framework's screens.
  void run_standard_shown_steps();
  // Starts the screen's music and sound after delayBeforePlayingMusic,
  // unless the screen is gone by then.
  void play_screen_clips();
  // This frame's presses of the navigation axes: -1, 0 or +1 in the frame a
  // key of the axis goes down (a tap within one frame counts) or the axis
  // leaves its rest position, 0 while it is held.
  int horizontal_press() const { return horizontal_press_; }
  int vertical_press() const { return vertical_press_; }

 private:
  friend class FightManager;
  bool closing_ = false;
  ScreenKind kind_ = ScreenKind::none;
  int highlighted_ = -1;
  float last_horizontal_ = 0;
  float last_vertical_ = 0;
  int horizontal_press_ = 0;
  int vertical_press_ = 0;
};

}  // namespace wf::fight
