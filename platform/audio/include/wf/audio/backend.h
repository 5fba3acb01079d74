#pragma once
// Where the audio system's voices go. The recording backend (headless runs
// and tests) keeps every play, one-shot and stop with its game time; the
// device backend (device_output.h) mixes them to the sound card.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "wf/audio/mixer.h"
#include "wf/audio/sound_clip.h"
#include "wf/audio/spatial.h"
#include "wf/core/recent_list.h"

namespace wf::audio {

struct VoiceEvent {
  // play: an audio source's clip slot, or the music channel; one_shot: a
  // clip beside it, or a channel sound.
  enum class Kind { play, one_shot, stop };
  Kind kind = Kind::play;
  VoiceId voice = 0;
  std::string clip;
  std::string source;  // the audio source's object path; empty for the channels
  Bus bus = Bus::sound;
  float volume = 1;
  bool loop = false;
  double time = 0;  // game seconds since start
  StereoGain ears;  // play and one-shot: how it is heard as it starts
};

// A voice heard anew from where its source now is.
struct VoiceEars {
  VoiceId voice = 0;
  StereoGain ears;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(const VoiceEvent& event, std::shared_ptr<const SoundClip> clip) = 0;
  virtual void stop(const VoiceEvent& event) = 0;
  // Volume x on/off of a channel.
  virtual void set_bus_gain(Bus bus, float gain) = 0;
  // New ear gains for voices that play, all at once (once a frame at most).
  virtual void set_ears(std::span<const VoiceEars> changes) = 0;
};

class RecordingBackend : public AudioBackend {
 public:
  // The most recent events kept; older ones are dropped. An event whose clip
  // name and source path have up to kNameRoom characters each is kept
  // without allocating.
  static constexpr std::size_t kKept = 4096;
  static constexpr std::size_t kNameRoom = 40;

  RecordingBackend();

  void play(const VoiceEvent& event, std::shared_ptr<const SoundClip> clip) override;
  void stop(const VoiceEvent& event) override;
  void set_bus_gain(Bus bus, float gain) override;
  void set_ears(std::span<const VoiceEars> changes) override;

  const RecentList<VoiceEvent>& events() const { return events_; }
  // The last changes of ear gains given, in their order.
  const std::vector<VoiceEars>& last_ears() const { return last_ears_; }
  void clear() { events_.clear(); }
  float bus_gain(Bus bus) const { return gains_[static_cast<int>(bus)]; }

 private:
  void keep(const VoiceEvent& event);

  RecentList<VoiceEvent> events_;
  std::vector<VoiceEars> last_ears_;
  float gains_[2] = {1, 1};
};

}  // namespace wf::audio
