#pragma once
// The framework's two audio channels: music (one looping clip at a time) and
// sound effects. Everything played goes through SoundChannels, an engine
// system that keeps a record of the recent requests (what a test or a
// headless run can read) and hands them to a SoundOutput when one is plugged
// in; without one the clips are only recorded.

#include <memory>
#include <string>
#include <string_view>

#include "wf/core/asset.h"
#include "wf/core/recent_list.h"
#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::fight {

// Asset kind tag: sound clips by name ("sounds/hit1"), from the sound library.
struct Clip {
  static constexpr std::string_view kAssetKind = "sound";
};
using ClipName = Asset<Clip>;

enum class Channel { music, sound };

// What plays the clips: implemented by the engine's audio module.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void play(Channel channel, const std::string& clip, float volume, bool loop) = 0;
  virtual void stop(Channel channel) = 0;
  virtual void set_volume(Channel channel, float volume) = 0;
};

struct AudioRequest {
  enum class Kind { play, stop, volume };
  Kind kind = Kind::play;
  Channel channel = Channel::sound;
  std::string clip;  // play only
  float volume = 1;  // play and volume
  friend bool operator==(const AudioRequest&, const AudioRequest&) = default;
};

class SoundChannels : public System {
 public:
  static constexpr std::size_t kRecordLength = 256;
  static constexpr std::size_t kNameRoom = 48;

  // Plays through the engine's audio system until given another output.
  explicit SoundChannels(Engine& engine);

  void play(Channel channel, const std::string& clip, float volume, bool loop);
  void stop(Channel channel);
  void set_volume(Channel channel, float volume);

  // The clip the music channel plays now; empty when stopped.
  const std::string& music() const { return music_; }
  // The latest requests, oldest first; at most kRecordLength of them. A
  // request with a clip name of up to kNameRoom characters is kept without
  // allocating.
  const RecentList<AudioRequest>& record() const { return record_; }
  void clear_record() { record_.clear(); }

  void set_output(std::unique_ptr<SoundOutput> output) { output_ = std::move(output); }

 private:
  void note(AudioRequest::Kind kind, Channel channel, const std::string& clip, float volume);

  std::unique_ptr<SoundOutput> output_;
  RecentList<AudioRequest> record_;
  AudioRequest noted_;  // the request being kept
  std::string music_;
};

}  // namespace wf::fight
