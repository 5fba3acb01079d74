/*
 * Turns the component's settings into voices of the AudioSystem and keeps only their ids: one for
 * the clip slot, a list for the one-shots. Both ways of playing pass can_play() first, then hand
 * over the object's path and, for a positional source, a placement. Whether a voice still sounds
 * is asked of the system by id, so an id kept after its voice ended simply reads as not playing.
 */
#include "wf/audio/audio_source.h"

#include <algorithm>

#include "wf/audio/audio_system.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::audio {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("volume", &AudioSource::volume);
  t.field("playOnStart", &AudioSource::playOnStart);
  t.field("positional", &AudioSource::positional);
  t.field("nearDistance", &AudioSource::nearDistance);
  t.field("farDistance", &AudioSource::farDistance);
  t.method("Play", &AudioSource::play);
  t.method("Stop", &AudioSource::stop);
}
WF_REGISTER_COMPONENT(AudioSource);

void AudioSource::on_start() {
  if (playOnStart) play();
}

void AudioSource::on_disable() {
  stop();
}

bool AudioSource::can_play() const {
  if (!active_and_enabled()) {
    log::warning("AudioSource on \"{}\" cannot play while it is disabled", object().path());
    return false;
  }
  return true;
}

const std::string& AudioSource::path() {
  object().write_path(path_);
  return path_;
}

const Placement* AudioSource::placement() {
  if (!positional) return nullptr;
  // The system copies this into the voice as it starts, so later changes to the distances are
  // heard only from the next play on.
  placement_ = {&object(), {nearDistance, farDistance}};
  return &placement_;
}

void AudioSource::play() {
  if (!can_play()) return;
  AudioSystem& audio = engine().system<AudioSystem>();
  // The old voice ends before the clip is checked, so playing an empty slot still silences what it
  // played before.
  audio.stop(voice_);
  voice_ = 0;
  if (clip.empty()) {
    log::warning("AudioSource on \"{}\" has no clip to play", object().path());
    return;
  }
  voice_ =
      audio.play(VoiceEvent::Kind::play, clip.name, path(), Bus::sound, volume, loop, placement());
}

void AudioSource::play_one_shot(const Asset<Sound>& one_shot, float volume_scale) {
  if (!can_play()) return;
  if (one_shot.empty()) {
    log::warning("AudioSource on \"{}\" was given no clip to play once", object().path());
    return;
  }
  AudioSystem& audio = engine().system<AudioSystem>();
  // Forgets finished one-shots, so the list grows with the sounds that overlap rather than with
  // every play.
  std::erase_if(one_shots_, [&audio](VoiceId v) { return !audio.playing(v); });
  const VoiceId v = audio.play(VoiceEvent::Kind::one_shot, one_shot.name, path(), Bus::sound,
                               volume * volume_scale, false, placement());
  if (v != 0) one_shots_.push_back(v);
}

void AudioSource::stop() {
  if (voice_ == 0 && one_shots_.empty()) return;
  AudioSystem& audio = engine().system<AudioSystem>();
  audio.stop(voice_);
  voice_ = 0;
  for (const VoiceId v : one_shots_) audio.stop(v);
  one_shots_.clear();
}

bool AudioSource::is_playing() const {
  if (voice_ == 0) return false;
  return engine().system<AudioSystem>().playing(voice_);
}

}  // namespace wf::audio
