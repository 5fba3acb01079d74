#include "wf/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::audio {

WF_REGISTER_SYSTEM(AudioSystem, system_rank::audio);

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingBackend>()) {}

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
  assert(backend != nullptr);
  backend_ = std::move(backend);
  apply_gain(Bus::music);
  apply_gain(Bus::sound);
}

RecordingBackend* AudioSystem::recording() {
  return dynamic_cast<RecordingBackend*>(backend_.get());
}

double AudioSystem::now() {
  return Engine::exists() ? engine().time().since_start() : 0.0;
}

VoiceId AudioSystem::play(VoiceEvent::Kind kind, const std::string& clip, const std::string& source,
                          Bus bus, float volume, bool loop) {
  std::shared_ptr<const SoundClip> found = library_.find(clip);
  if (found == nullptr) {
    if (std::find(warned_.begin(), warned_.end(), clip) == warned_.end()) {
      warned_.push_back(clip);
      log::warning("no sound clip \"{}\"", clip);
    }
    return 0;
  }
  forget_finished();
  const VoiceEvent event{kind, next_voice_++, clip, source, bus, volume, loop, now()};
  voices_[event.voice] = Voice{event, found->length()};
  backend_->play(event, std::move(found));
  return event.voice;
}

bool AudioSystem::playing(VoiceId voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  return v.start.loop || now() + kTimeTolerance < v.start.time + v.length;
}

void AudioSystem::stop(VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (playing(voice)) {
    VoiceEvent event = it->second.start;
    event.kind = VoiceEvent::Kind::stop;
    event.time = now();
    backend_->stop(event);
  }
  voices_.erase(it);
}

void AudioSystem::forget_finished() {
  if (voices_.size() < forget_at_) return;
  std::erase_if(voices_, [this](const auto& entry) { return !playing(entry.first); });
  forget_at_ = std::max<std::size_t>(64, 2 * voices_.size());
}

void AudioSystem::play_music(const std::string& clip, float volume) {
  stop_music();
  music_voice_ = play(VoiceEvent::Kind::play, clip, {}, Bus::music, volume, true);
}

void AudioSystem::stop_music() {
  stop(music_voice_);
  music_voice_ = 0;
}

const std::string& AudioSystem::music() const {
  static const std::string kNone;
  const auto it = voices_.find(music_voice_);
  return it != voices_.end() ? it->second.start.clip : kNone;
}

void AudioSystem::play_sound(const std::string& clip, float volume) {
  std::erase_if(channel_sounds_, [this](VoiceId v) { return !playing(v); });
  if (const VoiceId v = play(VoiceEvent::Kind::one_shot, clip, {}, Bus::sound, volume, false)) {
    channel_sounds_.push_back(v);
  }
}

void AudioSystem::stop_sounds() {
  for (const VoiceId v : channel_sounds_) stop(v);
  channel_sounds_.clear();
}

void AudioSystem::stop_all() {
  stop_music();
  stop_sounds();
}

void AudioSystem::set_volume(Bus bus, float volume) {
  volume_[index(bus)] = std::clamp(volume, 0.0f, 1.0f);
  apply_gain(bus);
}

void AudioSystem::set_enabled(Bus bus, bool on) {
  enabled_[index(bus)] = on;
  apply_gain(bus);
}

void AudioSystem::apply_gain(Bus bus) {
  backend_->set_bus_gain(bus, enabled_[index(bus)] ? volume_[index(bus)] : 0.0f);
}

}  // namespace wf::audio
