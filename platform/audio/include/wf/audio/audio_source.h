#pragma once
// An audio source: a clip slot that plays on the sound channel, plus
// one-shots played beside it.
//
// play() (re)starts the slot's clip from its beginning; is_playing() follows
// that clip for its real length in game time (for ever while it loops) and
// ignores one-shots. play_one_shot() starts a clip beside whatever plays and
// leaves the slot alone. stop() silences the slot's clip and the one-shots.
// Disabling the source or deactivating its object stops it too.
//
// A positional source is heard from where its object is, by the live
// listener (audio_listener.h): at full volume up to nearDistance, quieter
// further off, silent from farDistance on, and louder in the ear on its
// side. Without a listener (the menus, the fight) every source is heard the
// same in both ears; a source that is not positional always is.

#include <string>
#include <vector>

#include "wf/audio/audio_system.h"
#include "wf/audio/mixer.h"
#include "wf/audio/sound_clip.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace wf::audio {

class AudioSource : public Component {
 public:
  WF_COMPONENT_TYPE(AudioSource)

  Asset<Sound> clip;
  bool loop = false;
  float volume = 1;
  bool playOnStart = false;
  bool positional = true;
  float nearDistance = 5;  // world units
  float farDistance = 70;

  void on_start() override;
  void on_disable() override;

  void play();
  void play_one_shot(const Asset<Sound>& one_shot, float volume_scale = 1);
  void stop();
  bool is_playing() const;

 private:
  // False (with a warning) while the source cannot play.
  bool can_play() const;
  // Null when the source is not positional.
  const Placement* placement();

  // The object's path, rewritten in place for every play.
  const std::string& path();

  Placement placement_;
  std::string path_;
  VoiceId voice_ = 0;
  std::vector<VoiceId> one_shots_;
};

}  // namespace wf::audio
