/*
 * Plays a match on screen, joining the match rules to the controls, the computer player, the arena
 * view, the sounds and the bars and labels. Showing the screen builds a fresh match, after which
 * two engine callbacks share the work. The physics step feeds commands to the match and turns its
 * cues and hits into sounds, sparks and short freezes, while the frame update collects input and
 * redraws everything from the match's state. Both follow the same freeze and slow motion, so the
 * drawing keeps pace with the rules. Once the match has ended and a delay has passed, the result
 * goes to the fight manager, once.
 */
#include "wf/fight/fight_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "arena_view.h"
#include "canvas_blocks.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/fight/fight_manager.h"

namespace wf::fight {

namespace {
constexpr float kFightCallSeconds = 0.4f;  // "Fight!" at the end of the intro
// Measured in match time, and also the moment from which the winner's cry may sound.
constexpr float kKnockOutCallSeconds = 1;  // "K.O." or "Time" before the winner is named
constexpr float kHeavyShake = 8;           // canvas units
constexpr float kSpecialShake = 14;
// A round's end plays at this share of game time for a moment.
constexpr float kSlowMotionSeconds = 0.8f;
constexpr float kSlowMotionShare = 0.3f;
// The trailing band waits, then drains at this share of a bar per second.
constexpr float kTrailWait = 0.4f;
constexpr float kTrailDrain = 0.6f;

}  // namespace

void FightScreen::describe(TypeBuilder<FightScreen>& t) {
  t.inherit<Screen>();
  t.field("player1LifeBar", &FightScreen::player1LifeBar);
  t.field("player2LifeBar", &FightScreen::player2LifeBar);
  t.field("player1LifeTrail", &FightScreen::player1LifeTrail);
  t.field("player2LifeTrail", &FightScreen::player2LifeTrail);
  t.field("player1GaugeBar", &FightScreen::player1GaugeBar);
  t.field("player2GaugeBar", &FightScreen::player2GaugeBar);
  t.field("player1Name", &FightScreen::player1Name);
  t.field("player2Name", &FightScreen::player2Name);
  t.field("timerLabel", &FightScreen::timerLabel);
  t.field("announcement", &FightScreen::announcement);
  t.field("announcementShadow", &FightScreen::announcementShadow);
  t.field("player1RoundMarkers", &FightScreen::player1RoundMarkers);
  t.field("player2RoundMarkers", &FightScreen::player2RoundMarkers);
  t.field("roundWonColor", &FightScreen::roundWonColor);
  t.field("roundOpenColor", &FightScreen::roundOpenColor);
  t.field("arena", &FightScreen::arena);
  t.field("groundButtons", &FightScreen::groundButtons);
  t.field("groundClearance", &FightScreen::groundClearance);
  t.field("fightCamera", &FightScreen::fightCamera);
  t.field("roundIntroSeconds", &FightScreen::roundIntroSeconds);
  t.field("roundOverSeconds", &FightScreen::roundOverSeconds);
  t.field("afterFightDelay", &FightScreen::afterFightDelay);
  t.field("windUpSounds", &FightScreen::windUpSounds);
  t.field("strikeSounds", &FightScreen::strikeSounds);
  t.field("hitSounds", &FightScreen::hitSounds);
  t.field("blockSounds", &FightScreen::blockSounds);
  t.field("jumpSound", &FightScreen::jumpSound);
  t.field("landSound", &FightScreen::landSound);
  t.field("stepSound", &FightScreen::stepSound);
  t.field("guardSound", &FightScreen::guardSound);
  t.field("knockDownSound", &FightScreen::knockDownSound);
  t.field("getUpSound", &FightScreen::getUpSound);
  t.field("knockOutSound", &FightScreen::knockOutSound);
  t.field("timeUpSound", &FightScreen::timeUpSound);
  t.field("fightCallSound", &FightScreen::fightCallSound);
  t.field("hitSpark", &FightScreen::hitSpark);
  t.field("blockSpark", &FightScreen::blockSpark);
  t.method("WalkLeft", &FightScreen::WalkLeft);
  t.method("WalkRight", &FightScreen::WalkRight);
  t.method("Jump", &FightScreen::Jump);
  t.method("LightAttack", &FightScreen::LightAttack);
  t.method("HeavyAttack", &FightScreen::HeavyAttack);
  t.method("Block", &FightScreen::Block);
  t.method("Special", &FightScreen::Special);
  t.method("Pause", &FightScreen::Pause);
}
WF_REGISTER_COMPONENT(FightScreen);

// Defined here, where the full ArenaView type is known, because destroying the pointer in view_
// needs it.
FightScreen::FightScreen() = default;
FightScreen::~FightScreen() = default;

void FightScreen::on_shown() {
  Screen::on_shown();
  if (const FightManager* m = manager()) {
    if (const StageInfo* stage = m->selectedStage.get();
        stage != nullptr && !stage->music.empty()) {
      // Must come before the standard steps, so that they find the stage's clip in place of the
      // screen's own.
      music = stage->music;
    }
  }
  run_standard_shown_steps();
  begin();
}

// Resets everything that belongs to a single match, so showing the screen again leaves nothing
// over from the last one. Without a manager no match is made, which is why the other methods check
// match_ first.
void FightScreen::begin() {
  const FightManager* m = manager();
  if (m == nullptr) return;
  MatchSettings settings = m->match_settings();
  // The pauses between rounds are this screen's own settings and replace those from the manager.
  settings.intro_seconds = roundIntroSeconds;
  settings.round_over_seconds = roundOverSeconds;
  match_ = std::make_unique<Match>(settings);
  // Side 1 is the second fighter, matching commands[1] in the physics step. The profile is read
  // once here, so a later change of difficulty waits for the next match.
  computer_ = std::make_unique<ComputerPlayer>(1, m->computer_profile());
  controls_.clear();
  over_for_ = 0;
  reported_ = false;
  winner_cried_ = false;
  freeze_left_ = 0;
  // A trail is a share of the bar, so both start full.
  trail_ = {1, 1};
  trail_wait_ = {0, 0};

  const float width = match_->duel().stage_width();
  if (!fightCamera) {
    FightCamera* camera = object().get_component<FightCamera>();
    // Stored in the field, so a second showing reuses the same camera.
    fightCamera = camera != nullptr ? camera : &object().add_component<FightCamera>();
  }

  if (!arena) {
    log::warning("FightScreen \"{}\": no arena declared; drawing the fight over the display",
                 object().path());
    Object& made = ui::make_child(object(), "Arena");
    ui::stretch(made);
    arena = &made;
  }
  view_ = std::make_unique<detail::ArenaView>();
  view_->build(*arena, m->selectedStage.get(), {m->player1.get(), m->player2.get()}, width,
               {hitSpark, blockSpark});
  // Places the figures without moving time on, because the camera's starting point is read from
  // where they are drawn.
  view_->update(match_->duel(), 0, moods());
  const vec2 fighters = view_->fighters_span();
  fightCamera->reset(fighters.x, fighters.y, width);

  if (ui::Label* label = player1Name.get(); label != nullptr && m->player1)
    label->text = m->player1->fighterName;
  if (ui::Label* label = player2Name.get(); label != nullptr && m->player2)
    label->text = m->player2->fighterName;
  update_display();
}

void FightScreen::on_physics_step() {
  FightManager* m = manager();
  if (!match_ || m == nullptr || closing() || m->paused()) return;
  Engine& engine = wf::engine();
  const float dt = engine.time().fixed_delta();
  // The whole step is skipped during a freeze, so the match's clock, the attack timers and the
  // computer player stand still together.
  if (freeze_left_ > 0) {
    freeze_left_ -= dt;
    return;
  }
  if (!finished()) {
    const Duel& duel = match_->duel();
    // The controls are read in every phase, but the command reaches the match only while it is
    // fighting; otherwise both sides get empty commands.
    const Command player =
        controls_.command(engine.input(), engine.time().frame_count(), duel.fighter(0).facing, dt);
    std::array<Command, 2> commands{};
    if (match_->phase() == MatchPhase::fighting) {
      commands[0] = player;
      commands[1] = computer_->think(duel, dt, engine.random());
      if (match_->settings().practice) {
        // A practice partner: it walks and blocks, and never strikes.
        Command& partner = commands[1];
        partner.light = partner.heavy = partner.special = false;
      }
    }
    // Noted before the step, because play_step_sounds finds a finished round or a new call by
    // comparing before and after.
    const std::size_t rounds_before = match_->records().size();
    const bool called_before = fight_called();
    match_->step(commands, dt * time_share());
    play_step_sounds(rounds_before, called_before);
    show_hits();
  } else {
    // The match keeps being stepped after its end, since the announcement and the winner's cry go
    // by its phase time. The delay below counts in full, unslowed steps.
    match_->step({}, dt * time_share());
    over_for_ += dt;
    cry_for_the_winner();
  }
  // The result goes on the step nearest the end of the delay.
  if (finished() && !reported_ && over_for_ + dt / 2 >= afterFightDelay) {
    // Set before the call, so that the result cannot be reported a second time.
    reported_ = true;
    m->fight_finished({match_->winner(), match_->time_left(), match_->records()});
  }
}

float FightScreen::time_share() const {
  const MatchPhase phase = match_->phase();
  const bool ending = phase == MatchPhase::round_over || phase == MatchPhase::over;
  // Phase time itself runs slowly here, so the limit is scaled as well: 0.8 s of real time is 0.8
  // * 0.3 = 0.24 s of phase time. With steps of 0.02 s, each adds 0.006 s, which takes 40 steps.
  return ending && match_->phase_time() < kSlowMotionSeconds * kSlowMotionShare ? kSlowMotionShare
                                                                                : 1.0f;
}

void FightScreen::cry_for_the_winner() {
  // As the winner is named, after the round's call.
  if (winner_cried_ || match_->phase_time() < kKnockOutCallSeconds) return;
  // Set even if there is nothing to play. A draw has winner 0, for which the manager returns no
  // fighter, so it passes in silence.
  winner_cried_ = true;
  FightManager* m = manager();
  if (const FighterInfo* winner = m != nullptr ? m->player_entry(match_->winner()) : nullptr)
    m->PlayScreenSound(winner->selectionSound);
}

// Reads the hits of the latest step, so it has to run before the match is stepped again.
void FightScreen::show_hits() {
  for (const HitEvent& hit : match_->duel().hits()) {
    // When blows trade, the longer freeze holds: light and heavy together give 0.1 s, not 0.15 s.
    freeze_left_ = std::max(freeze_left_, freeze_after(hit));
    if (!view_) continue;
    view_->spark(match_->duel(), hit);
    if (!hit.blocked && hit.attack != Attack::light) {
      view_->effects().shake(hit.attack == Attack::heavy ? kHeavyShake : kSpecialShake);
    }
  }
}

const ClipName& FightScreen::sound(FightSound which, Attack attack) const {
  // Static, because the function returns a reference to it. The manager ignores an empty clip, so
  // a missing sound is simply silent.
  static const ClipName kNone;
  const auto of_blow = [attack](const std::vector<ClipName>& list) -> const ClipName& {
    // The lists are indexed by the attack's own number, so their order must follow the Attack
    // enum. A list that is too short gives silence for the rest.
    const auto i = static_cast<std::size_t>(attack);
    return i < list.size() ? list[i] : kNone;
  };
  switch (which) {
    case FightSound::wind_up:
      return of_blow(windUpSounds);
    case FightSound::strike:
      return of_blow(strikeSounds);
    case FightSound::hit:
      return of_blow(hitSounds);
    case FightSound::block:
      return of_blow(blockSounds);
    case FightSound::jump:
      return jumpSound;
    case FightSound::land:
      return landSound;
    case FightSound::step:
      return stepSound;
    case FightSound::guard:
      return guardSound;
    case FightSound::knock_down:
      return knockDownSound;
    case FightSound::get_up:
      return getUpSound;
    case FightSound::knock_out:
      return knockOutSound;
    case FightSound::time_up:
      return timeUpSound;
    case FightSound::fight_call:
      return fightCallSound;
  }
  return kNone;
}

void FightScreen::play(FightSound which, Attack attack) {
  if (FightManager* m = manager()) m->PlayScreenSound(sound(which, attack));
}

// With an intro of 2 s this turns true at 1.6 s. It must use the same limit as announcement_text,
// or the call would be heard apart from its text.
bool FightScreen::fight_called() const {
  return match_->phase() == MatchPhase::intro &&
         match_->phase_time() + kFightCallSeconds >= match_->settings().intro_seconds;
}

void FightScreen::play_step_sounds(std::size_t rounds_before, bool called_before) {
  // Plays only on the step where the call begins, not throughout the rest of the intro.
  if (!called_before && fight_called()) play(FightSound::fight_call);
  const Duel& duel = match_->duel();
  // In the order a player hears them: the moves, the blows they land, a
  // fall, and the round's call.
  for (const CueEvent& cue : duel.cues()) {
    switch (cue.cue) {
      case Cue::wind_up:
        play(FightSound::wind_up, cue.attack);
        break;
      case Cue::strike:
        play(FightSound::strike, cue.attack);
        break;
      case Cue::jump:
        play(FightSound::jump);
        break;
      case Cue::land:
        play(FightSound::land);
        break;
      case Cue::step:
        play(FightSound::step);
        break;
      case Cue::guard:
        play(FightSound::guard);
        break;
      case Cue::get_up:
        play(FightSound::get_up);
        break;
      // Held back for the second pass below, so that the fall is heard after the blow that caused
      // it.
      case Cue::knocked_down:
        break;
    }
  }
  for (const HitEvent& hit : duel.hits())
    play(hit.blocked ? FightSound::block : FightSound::hit, hit.attack);
  for (const CueEvent& cue : duel.cues()) {
    if (cue.cue == Cue::knocked_down) play(FightSound::knock_down);
  }
  // A round adds its record when it ends, so a longer list means it ended in this very step.
  if (match_->records().size() > rounds_before) {
    play(match_->records().back().knock_out ? FightSound::knock_out : FightSound::time_up);
  }
}

void FightScreen::on_update() {
  Screen::on_update();
  if (!match_) return;
  Engine& engine = wf::engine();
  // Frames and physics steps do not run in equal numbers, so input is gathered every frame and
  // handed over at the next step; a short press could otherwise fall between two steps.
  controls_.latch(engine.input(), engine.time().frame_count());
  update_display();
}

void FightScreen::on_back() {
  Pause();
}

// Works as a switch, so the back button also closes the pause menu.
void FightScreen::Pause() {
  FightManager* m = manager();
  if (m == nullptr) return;
  if (m->paused()) {
    m->HidePause();
  } else {
    m->ShowPause();
  }
}

void FightScreen::set_clock(float seconds) {
  if (match_) match_->set_clock(seconds);
}

void FightScreen::end_now(int winner) {
  // The clock is passed through unchanged, so the time left at that moment is the one recorded.
  if (match_) match_->end_now(winner, match_->clock());
}

// Needs a match: begin has just made one, and on_update checks for it.
void FightScreen::update_display() {
  const Duel& duel = match_->duel();
  const std::array<ui::Image*, 2> life{player1LifeBar.get(), player2LifeBar.get()};
  const std::array<ui::Image*, 2> gauge{player1GaugeBar.get(), player2GaugeBar.get()};
  const std::array<const std::vector<Ref<ui::Image>>*, 2> markers{&player1RoundMarkers,
                                                                  &player2RoundMarkers};
  for (int side = 0; side < 2; ++side) {
    const FighterState& f = duel.fighter(side);
    if (ui::Image* bar = life[static_cast<std::size_t>(side)])
      bar->fillAmount = f.health / kMaxHealth;
    if (ui::Image* bar = gauge[static_cast<std::size_t>(side)])
      bar->fillAmount = f.gauge / kMaxGauge;
    const std::vector<Ref<ui::Image>>& list = *markers[static_cast<std::size_t>(side)];
    for (std::size_t i = 0; i < list.size(); ++i) {
      ui::Image* marker = list[i].get();
      if (marker == nullptr) continue;
      // Markers beyond the wins needed are hidden. With 2 wins needed and 3 markers, the third
      // disappears, and after one win only the first has the won colour.
      const bool used = static_cast<int>(i) < match_->rounds_to_win();
      marker->object().set_active(used);
      // Sides count from 0, while the match numbers its players from 1.
      marker->color = static_cast<int>(i) < match_->wins(side + 1) ? roundWonColor : roundOpenColor;
    }
  }
  if (ui::Label* label = timerLabel.get()) {
    // Training has no clock.
    label->object().set_active(!match_->settings().practice);
    // Rounded up, so 59.2 shows as 60 and 0 appears only when time is really out. The tolerance
    // keeps float error just above 59 from showing as 60.
    label->text = std::to_string(static_cast<int>(std::ceil(match_->clock() - kTimeTolerance)));
  }
  if (ui::Label* label = announcement.get()) {
    label->text = announcement_text();
    if (ui::Label* shadow = announcementShadow.get()) shadow->text = label->text;
  }
  const FightManager* m = manager();
  // Trails, shaking and camera stop for a pause but not for a hit freeze or slow motion, unlike
  // the figures, which use animation_delta.
  const float real_dt = m != nullptr && m->paused() ? 0 : wf::engine().time().delta();
  update_trails(real_dt);
  if (view_ && fightCamera) {
    if (const Object* row = groundButtons.get()) {
      float top = 0;
      for (const Transform* child : row->transform().children()) {
        // Finds the highest edge among the buttons. If that is 180 with a clearance of 20, the
        // ground is kept above 200; with no buttons, 0 is passed and no clearance is added.
        top = std::max(top, ui::canvas_rect(child->object()).max.y);
      }
      view_->keep_ground_above(top > 0 ? top + groundClearance : 0);
    }
    view_->effects().advance(real_dt);
    // The camera holds the fighters as they are drawn this frame.
    view_->update(duel, animation_delta(), moods());
    const vec2 fighters = view_->fighters_span();
    fightCamera->follow(fighters.x, fighters.y, duel.stage_width(), real_dt);
    // The width has to be set before sliding, as the left edge belongs to the view the camera has
    // just chosen.
    view_->fit_view(fightCamera->viewWidth);
    view_->slide(fightCamera->left_edge());
  }
}

// The figures stand still during a pause or a hit freeze and slow down at a round's end, just as
// the match does.
float FightScreen::animation_delta() const {
  const FightManager* m = manager();
  if ((m != nullptr && m->paused()) || freeze_left_ > 0) return 0;
  return wf::engine().time().delta() * time_share();
}

void FightScreen::update_trails(float dt) {
  const Duel& duel = match_->duel();
  const std::array<ui::Image*, 2> trail{player1LifeTrail.get(), player2LifeTrail.get()};
  for (std::size_t side = 0; side < 2; ++side) {
    const float health = duel.fighter(static_cast<int>(side)).health / kMaxHealth;
    // Catches up at once when health is refilled, and rearms the wait for as long as the bar is
    // steady. Only the first blow of a run therefore waits; more blows while the band drains do
    // not hold it up.
    if (health >= trail_[side]) {
      trail_[side] = health;
      trail_wait_[side] = kTrailWait;
    } else if (trail_wait_[side] > 0) {
      trail_wait_[side] -= dt;
    } else {
      // A loss of 0.3 of the bar waits 0.4 s and then drains in 0.3 / 0.6 = 0.5 s, never going
      // below the real health.
      trail_[side] = std::max(health, trail_[side] - kTrailDrain * dt);
    }
    if (ui::Image* band = trail[side]) band->fillAmount = trail_[side];
  }
}

std::array<PuppetMood, 2> FightScreen::moods() const {
  // After a draw nobody has won or lost, so both keep their fighting pose.
  if (!finished() || match_->winner() == 0) return {PuppetMood::fighting, PuppetMood::fighting};
  const bool first = match_->winner() == 1;
  return {first ? PuppetMood::won : PuppetMood::lost, first ? PuppetMood::lost : PuppetMood::won};
}

std::string FightScreen::announcement_text() const {
  const float t = match_->phase_time();
  // Refers to the latest finished round. The list is empty until the first round ends, so that is
  // checked before taking the last record.
  const bool knock_out = !match_->records().empty() && match_->records().back().knock_out;
  switch (match_->phase()) {
    case MatchPhase::intro:
      return t + kFightCallSeconds < match_->settings().intro_seconds
                 ? "Round " + std::to_string(match_->round())
                 : "Fight!";
    case MatchPhase::fighting:
      return {};
    case MatchPhase::round_over:
      return knock_out ? "K.O." : "Time";
    case MatchPhase::over: {
      // Goes by phase time, which starts in slow motion: the first 0.24 s last 0.8 s and the other
      // 0.76 s run at full speed, so the call stays up for about 1.56 s.
      if (t < kKnockOutCallSeconds) return knock_out ? "K.O." : "Time";
      const FightManager* m = manager();
      return m != nullptr ? m->winner_banner(match_->winner()) : "Draw";
    }
  }
  return {};
}

}  // namespace wf::fight
