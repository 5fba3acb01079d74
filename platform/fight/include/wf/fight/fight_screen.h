#pragma once
// The fight's own screen: it runs the fight (player 1 against the computer)
// on the configured stage, draws it with canvas blocks under `arena`, and
// keeps its display up to date: life and gauge bars (filled images), names,
// the round timer (whole seconds, rounded up), round markers (one image per
// round a side must win, coloured as won) and the announcements.
//
// The fight steps with the engine's physics steps, so a run with the same
// input and seed plays the same fight. Escape pauses and resumes. Once the
// fight is over its result stands for afterFightDelay seconds, then goes to
// the fight manager, which picks the next screen.
//
// The on-screen buttons bind WalkLeft, WalkRight, Jump, LightAttack,
// HeavyAttack, Block, Special and Pause.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "wf/fight/computer_player.h"
#include "wf/fight/fight_camera.h"
#include "wf/fight/match.h"
#include "wf/fight/player_controls.h"
#include "wf/fight/puppet_pose.h"
#include "wf/fight/screen.h"
#include "wf/ui/canvas.h"

namespace wf::fight::detail {
class ArenaView;
}

namespace wf::fight {

// Every sound a fight plays. The ones of a blow have a clip per attack.
enum class FightSound {
  wind_up,  // an attack begins
  strike,   // it can hit from now on
  hit,      // it landed
  block,    // it was blocked
  jump,
  land,
  step,        // a foot set down while walking
  guard,       // the guard goes up
  knock_down,  // a fighter falls knocked out
  get_up,      // ... and gets up as the next round starts
  knock_out,   // the round's "K.O." call
  time_up,     // the round's "Time" call
  fight_call   // "Fight!" as a round begins
};

class FightScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(FightScreen)
  FightScreen();
  ~FightScreen() override;

  Ref<ui::Image> player1LifeBar;
  Ref<ui::Image> player2LifeBar;
  // Behind each life bar: the health just lost, draining after the blow.
  Ref<ui::Image> player1LifeTrail;
  Ref<ui::Image> player2LifeTrail;
  Ref<ui::Image> player1GaugeBar;
  Ref<ui::Image> player2GaugeBar;
  Ref<ui::Label> player1Name;
  Ref<ui::Label> player2Name;
  Ref<ui::Label> timerLabel;
  Ref<ui::Label> announcement;
  // Under the announcement: the same words in a dark shade, a little down
  // and to the right, so that the call reads on every stage's sky.
  Ref<ui::Label> announcementShadow;
  std::vector<Ref<ui::Image>> player1RoundMarkers;
  std::vector<Ref<ui::Image>> player2RoundMarkers;
  Color roundWonColor{1, 0.8f, 0.2f, 1};
  Color roundOpenColor{0.25f, 0.25f, 0.3f, 1};
  // Where the stage and the fighters are drawn; first among the screen's
  // children, so that the display draws over it.
  ObjectRef arena;
  // The touch buttons along the bottom of the screen, on the same canvas as
  // the arena: the ground line is kept above every one of its children
  // (shown or not), so the buttons never cover the fighters.
  ObjectRef groundButtons;
  float groundClearance = 12;  // canvas units between the buttons and the ground line
  Ref<FightCamera> fightCamera;
  float roundIntroSeconds = 1;
  float roundOverSeconds = 1.5f;
  float afterFightDelay = 2;
  // A blow's sounds, one per attack: light, heavy and special.
  std::vector<ClipName> windUpSounds;
  std::vector<ClipName> strikeSounds;
  std::vector<ClipName> hitSounds;
  std::vector<ClipName> blockSounds;
  ClipName jumpSound;
  ClipName landSound;
  ClipName stepSound;
  ClipName guardSound;
  ClipName knockDownSound;
  ClipName getUpSound;
  ClipName knockOutSound;
  ClipName timeUpSound;
  ClipName fightCallSound;
  // The sparks of landed and blocked blows; none shows a soft glow.
  Asset<ui::Picture> hitSpark;
  Asset<ui::Picture> blockSpark;

  void on_shown() override;
  void on_navigation_step() override {}
  void on_update() override;
  // Escape, or a game controller's back button: pause and resume.
  void on_back() override;
  void on_physics_step() override;

  void WalkLeft() { controls_.tap(TapAction::walk_left); }
  void WalkRight() { controls_.tap(TapAction::walk_right); }
  void Jump() { controls_.tap(TapAction::jump); }
  void LightAttack() { controls_.tap(TapAction::light); }
  void HeavyAttack() { controls_.tap(TapAction::heavy); }
  void Block() { controls_.tap(TapAction::block); }
  void Special() { controls_.tap(TapAction::special); }
  void Pause();

  // The clip of `which` (of `attack`, for a blow's); empty when none is set.
  const ClipName& sound(FightSound which, Attack attack = Attack::light) const;

  const Match* match() const { return match_.get(); }
  bool finished() const { return match_ && match_->phase() == MatchPhase::over; }
  void set_clock(float seconds);
  void end_now(int winner);

 private:
  void begin();
  void update_display();
  std::string announcement_text() const;
  // Seconds the puppets move on this frame: none while paused.
  float animation_delta() const;
  std::array<PuppetMood, 2> moods() const;
  void play_step_sounds(std::size_t rounds_before, bool called_before);
  void play(FightSound which, Attack attack = Attack::light);
  // "Fight!" is showing.
  bool fight_called() const;
  // The winner's own cry as it takes its win pose.
  void cry_for_the_winner();
  // Sparks, the freeze and the shake of this step's blows.
  void show_hits();
  // The share of game time the fight runs at: slower as a round ends.
  float time_share() const;
  void update_trails(float dt);

  std::unique_ptr<Match> match_;
  std::unique_ptr<ComputerPlayer> computer_;
  std::unique_ptr<detail::ArenaView> view_;
  PlayerControls controls_;
  double over_for_ = 0;                    // seconds since the fight ended
  float freeze_left_ = 0;                  // both fighters stand still for this long after a blow
  std::array<float, 2> trail_{1, 1};       // shown share of each trailing band
  std::array<float, 2> trail_wait_{0, 0};  // seconds before each band drains
  bool reported_ = false;
  bool winner_cried_ = false;  // the winner's cry has been heard
};

}  // namespace wf::fight
