#pragma once
// A list of named sounds and the sources they are meant for, for a scene to
// fill in. No scene of the game holds one and nothing reads it: it loads
// scene data that names it.

#include <string>
#include <vector>

#include "wf/audio/audio_source.h"
#include "wf/audio/sound_clip.h"
#include "wf/core/component.h"
#include "wf/core/field_codec.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"

namespace game {

// One entry of the list, written in scene files as
// {"MusicClip": "sounds/coin", "Source": "/Speaker", "Name": "coin"}.
struct AudioInstance {
  wf::Asset<wf::audio::Sound> MusicClip;
  wf::Ref<wf::audio::AudioSource> Source;
  std::string Name;
};

class AudioManager : public wf::Component {
 public:
  WF_COMPONENT_TYPE(AudioManager)
  std::vector<AudioInstance> audioInstances;
};

}  // namespace game

template <>
struct wf::FieldCodec<game::AudioInstance> {
  static const char* kind() { return "audio entry {MusicClip, Source, Name}"; }
  static nlohmann::json write(const game::AudioInstance& entry);
  static std::string read(const nlohmann::json& j, game::AudioInstance& out, FieldReader& reader);
  static void remap(game::AudioInstance& entry, const RemapTable& table);
};
