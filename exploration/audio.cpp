/*
 * Plays the workshop's sounds and sparks as timed routines. The public entries start a routine and
 * return at once; the routine switches its effects on, waits and switches them off. Both sequences
 * share one audio source and one emission rate, so where they overlap the last write counts.
 */
#include "exploration/audio.h"

#include "wf/animation/clip_player.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

namespace {
constexpr float kSparkRate = 40;
}

void audio::describe(wf::TypeBuilder<audio>& t) {
  t.field("GrindingStone", &audio::GrindingStone);
  t.field("spakles", &audio::spakles);
  t.field("clips", &audio::clips);
  t.field("grindingSound", &audio::grindingSound);
  t.method("Hummer", &audio::Hummer);
  t.method("Grinding", &audio::Grinding);
}
WF_REGISTER_COMPONENT(audio);

void audio::on_start() {
  source_ = get_component<wf::audio::AudioSource>();
  stone_plays("NoGrinding");
  sparks(0);
}

void audio::Hummer() {
  start_routine(HummerBlow());
}

void audio::Grinding() {
  start_routine(GrindingPass());
}

wf::Routine audio::HummerBlow() {
  // Only the sound depends on a free source; the sparks below fly in either case.
  if (source_ && !source_->is_playing() && !clips.empty()) {
    // The source is shared with GrindingPass, which leaves loop set, so it has to be reset for a
    // single blow.
    source_->loop = false;
    source_->clip = clips[wf::engine().random().range(0, static_cast<int>(clips.size()))];
    source_->play();
  }
  sparks(kSparkRate);
  co_await wf::wait_seconds(0.2f);
  sparks(0);
}

wf::Routine audio::GrindingPass() {
  if (source_ && !source_->is_playing()) {
    source_->loop = true;
    source_->clip = grindingSound;
    source_->play();
  }
  stone_plays("grindingIdle");
  sparks(kSparkRate);
  co_await wf::wait_seconds(1.2f);
  sparks(0);
  co_await wf::wait_seconds(2.1f);
  stone_plays("NoGrinding");
  // The grinding sound loops and would not end without this stop.
  if (source_) source_->stop();
}

void audio::sparks(float rate) {
  if (spakles) spakles->emissionRate = rate;
}

void audio::stone_plays(const char* clip) {
  if (!GrindingStone) return;
  if (auto* player = GrindingStone->get_component<wf::animation::ClipPlayer>()) player->play(clip);
}

}  // namespace game
