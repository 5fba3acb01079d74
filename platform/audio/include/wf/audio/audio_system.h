#pragma once
// The engine's audio: the sound library, the voices that play, the backend
// they go to, and two channels on top (music and sound effects) with a
// volume and an on/off switch each.
//
// Whether a voice plays is kept in game time from its clip's real length,
// not read back from the sound card, so headless runs and tests see the same
// answers as a device would give. The system starts with the recording
// backend; the window host swaps in the device (device_output.h).
//
// The channels are what the fight framework plays through: one looping
// music clip at a time, and sounds played once. Audio sources play on the
// sound channel too, so its volume and switch apply to every effect.
//
// A voice may be placed on an object: it is then heard from the live
// listener (audio_listener.h, spatial.h), as it starts and again at the end
// of every frame while it plays, so that it follows its object and the
// listener. Only playing voices are looked at; sources that are silent cost
// nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wf/audio/backend.h"
#include "wf/audio/sound_library.h"
#include "wf/audio/spatial.h"
#include "wf/core/ref.h"
#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::audio {

// A voice heard from where an object is.
struct Placement {
  ObjectRef object;
  Falloff falloff;
};

class AudioSystem : public System {
 public:
  AudioSystem();

  SoundLibrary& library() { return library_; }
  // While the library makes its clips in the background, a scene loaded in
  // the background helps on its loading worker and is activated only once
  // every clip is made, so that no frame of the scene makes one.
  std::function<void()> prepare_activation(const Scene& scene) override;
  void set_backend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The recording backend, or null while another one plays.
  RecordingBackend* recording();

  // --- Voices -----------------------------------------------------------
  // Starts `clip` and returns its voice; 0 (with a warning, once per name)
  // when the library has no such clip.
  // `placement` places it in the world; none is heard the same in both ears.
  VoiceId play(VoiceEvent::Kind kind, const std::string& clip, const std::string& source, Bus bus,
               float volume, bool loop, const Placement* placement = nullptr);
  // Stops the voice; recorded only when it was still playing.
  void stop(VoiceId voice);
  bool playing(VoiceId voice) const;

  // --- Channels ---------------------------------------------------------
  // Replaces the music with `clip`, looping.
  void play_music(const std::string& clip, float volume = 1);
  void stop_music();
  // The music clip playing; empty when none.
  const std::string& music() const;
  void play_sound(const std::string& clip, float volume = 1);
  // Stops the channel sounds still playing (not the audio sources').
  void stop_sounds();
  void stop_all();

  void set_volume(Bus bus, float volume);
  float volume(Bus bus) const { return volume_[index(bus)]; }
  void set_enabled(Bus bus, bool on);
  bool enabled(Bus bus) const { return enabled_[index(bus)]; }

  // Hears the placed voices anew from the listener.
  void end_of_frame() override;

 private:
  struct Voice {
    VoiceEvent start;
    double length = 0;
    bool placed = false;
    Placement placement;
  };
  // How a placed voice is heard now: from the listener's ears, or the same in
  // both when there is none; as before when its object is gone.
  static StereoGain heard(const Voice& v, const std::optional<Ears>& ears);
  // The live listener's ears, if there is one.
  static std::optional<Ears> live_ears();
  static int index(Bus bus) { return static_cast<int>(bus); }
  static double now();
  void apply_gain(Bus bus);
  bool playing(const Voice& v) const;
  Voice* find_voice(VoiceId voice);
  const Voice* find_voice(VoiceId voice) const;
  // A slot for a new voice: one that is free or has finished, else a new one.
  Voice& free_slot();

  SoundLibrary library_;
  std::unique_ptr<AudioBackend> backend_;
  // Slots written over in place once their voice is done, so that starting
  // a voice allocates nothing once there are enough of them. A free slot's
  // voice is 0.
  std::vector<Voice> voices_;
  VoiceId next_voice_ = 1;
  VoiceId music_voice_ = 0;
  std::vector<VoiceId> channel_sounds_;
  std::vector<VoiceEars> ear_changes_;  // reused every frame
  std::vector<std::string> warned_;
  float volume_[2] = {1, 1};
  bool enabled_[2] = {true, true};
};

}  // namespace wf::audio
