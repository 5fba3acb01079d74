/*
 * Keeps the book of voices in game time and passes each change on to the backend. play() looks the
 * clip up, fills a slot of voices_ and hands the backend its event; stop() and end_of_frame() edit
 * that same stored event. The music and sound channels are built on those calls and remember only
 * voice ids. Ids are counted up and not reused, so an id held after its slot went to another voice
 * matches nothing.
 */
#include "wf/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include "wf/audio/audio_listener.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"

namespace wf::audio {

WF_REGISTER_SYSTEM(AudioSystem, system_rank::audio);

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingBackend>()) {
  ear_changes_.reserve(64);
}

void AudioSystem::set_backend(std::unique_ptr<AudioBackend> backend) {
  assert(backend != nullptr);
  backend_ = std::move(backend);
  // The new backend has not been told the channel gains yet, so both are sent at once.
  apply_gain(Bus::music);
  apply_gain(Bus::sound);
}

std::function<void()> AudioSystem::prepare_activation(const Scene& /*scene*/) {
  if (!library_.making_in_background()) return {};
  // Holds the library by reference, so the returned function must not outlive this system.
  return [&library = library_] { library.finish_making(); };
}

RecordingBackend* AudioSystem::recording() {
  return dynamic_cast<RecordingBackend*>(backend_.get());
}

double AudioSystem::now() {
  return Engine::exists() ? engine().time().since_start() : 0.0;
}

VoiceId AudioSystem::play(VoiceEvent::Kind kind, const std::string& clip, const std::string& source,
                          Bus bus, float volume, bool loop, const Placement* placement) {
  std::shared_ptr<const SoundClip> found = library_.find(clip);
  if (found == nullptr) {
    if (std::find(warned_.begin(), warned_.end(), clip) == warned_.end()) {
      warned_.push_back(clip);
      log::warning("no sound clip \"{}\"", clip);
    }
    return 0;
  }
  Voice& slot = free_slot();
  VoiceEvent& event = slot.start;
  event.kind = kind;
  event.voice = next_voice_++;
  event.clip = clip;
  event.source = source;
  event.bus = bus;
  event.volume = volume;
  event.loop = loop;
  event.time = now();
  slot.length = found->length();
  slot.placed = placement != nullptr;
  // Reset before heard() runs, which returns these gains when the placement's object is gone; a
  // reused slot would otherwise pass on those of its previous voice.
  event.ears = {};
  if (placement != nullptr) {
    slot.placement = *placement;
    event.ears = heard(slot, live_ears());
  }
  backend_->play(event, std::move(found));
  return event.voice;
}

AudioSystem::Voice& AudioSystem::free_slot() {
  for (Voice& v : voices_) {
    // The id is tested first because a stopped looping voice keeps its loop flag, and playing()
    // would count it as playing for ever. The returned reference holds only until another slot is
    // added, since the vector may then move its elements.
    if (v.start.voice == 0 || !playing(v)) return v;
  }
  return voices_.emplace_back();
}

AudioSystem::Voice* AudioSystem::find_voice(VoiceId voice) {
  if (voice == 0) return nullptr;
  for (Voice& v : voices_) {
    if (v.start.voice == voice) return &v;
  }
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::find_voice(VoiceId voice) const {
  return const_cast<AudioSystem*>(this)->find_voice(voice);
}

bool AudioSystem::playing(const Voice& v) const {
  // A clip of 0.5 s started at game time 10 counts as playing until kTimeTolerance short of 10.5;
  // a looping one has no end, whatever its length.
  return v.start.loop || now() + kTimeTolerance < v.start.time + v.length;
}

bool AudioSystem::playing(VoiceId voice) const {
  const Voice* v = find_voice(voice);
  return v != nullptr && playing(*v);
}

void AudioSystem::stop(VoiceId voice) {
  Voice* v = find_voice(voice);
  if (v == nullptr) return;
  if (playing(*v)) {
    // The slot is done with: it becomes the stop event.
    v->start.kind = VoiceEvent::Kind::stop;
    v->start.time = now();
    backend_->stop(v->start);
  }
  v->start.voice = 0;
}

std::optional<Ears> AudioSystem::live_ears() {
  if (!Engine::exists()) return std::nullopt;
  const AudioListener* listener = AudioListener::live(engine());
  if (listener == nullptr) return std::nullopt;
  return listener->ears();
}

StereoGain AudioSystem::heard(const Voice& v, const std::optional<Ears>& ears) {
  if (!ears) return {};
  const Object* object = v.placement.object.get();
  if (object == nullptr) return v.start.ears;
  return heard_gain(*ears, object->transform().position(), v.placement.falloff);
}

void AudioSystem::end_of_frame() {
  std::optional<Ears> ears;
  bool looked = false;  // the listener is looked up once, and only for a placed voice
  ear_changes_.clear();
  for (Voice& v : voices_) {
    if (!v.placed || v.start.voice == 0 || !playing(v)) continue;
    if (!looked) {
      ears = live_ears();
      looked = true;
    }
    const StereoGain now = heard(v, ears);
    // start.ears holds the gains last given to the backend, so a voice whose gains did not change
    // sends nothing.
    if (now == v.start.ears) continue;
    v.start.ears = now;
    ear_changes_.push_back({v.start.voice, now});
  }
  if (!ear_changes_.empty()) backend_->set_ears(ear_changes_);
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
  const Voice* v = find_voice(music_voice_);
  return v != nullptr ? v->start.clip : kNone;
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
  // The volume is kept while the channel is off: at 0.4, switching off sends 0 and switching on
  // again sends 0.4.
  backend_->set_bus_gain(bus, enabled_[index(bus)] ? volume_[index(bus)] : 0.0f);
}

}  // namespace wf::audio
