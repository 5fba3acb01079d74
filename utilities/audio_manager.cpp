/*
 * Exposes the list of audio entries to scene files and defines how one entry is converted to and
 * from JSON. Each member is handed to the codec of its own type, and reading reports failure as
 * text, with an empty string meaning success.
 */
#include "utilities/audio_manager.h"

namespace game {

void AudioManager::describe(wf::TypeBuilder<AudioManager>& t) {
  t.field("audioInstances", &AudioManager::audioInstances);
}
WF_REGISTER_COMPONENT(AudioManager);

}  // namespace game

namespace wf {

using ClipCodec = FieldCodec<Asset<audio::Sound>>;
using SourceCodec = FieldCodec<Ref<audio::AudioSource>>;

nlohmann::json FieldCodec<game::AudioInstance>::write(const game::AudioInstance& entry) {
  return {{"MusicClip", ClipCodec::write(entry.MusicClip)},
          {"Source", SourceCodec::write(entry.Source)},
          {"Name", entry.Name}};
}

std::string FieldCodec<game::AudioInstance>::read(const nlohmann::json& j, game::AudioInstance& out,
                                                  FieldReader& reader) {
  if (!j.is_object()) return "expected " + std::string(kind()) + ", got " + describe_json(j);
  // Starts from defaults, so a key left out of the JSON does not keep an old value.
  out = {};
  for (const auto& [key, value] : j.items()) {
    std::string problem;
    if (key == "MusicClip") {
      problem = ClipCodec::read(value, out.MusicClip, reader);
    } else if (key == "Source") {
      problem = SourceCodec::read(value, out.Source, reader);
    } else if (key == "Name") {
      problem = FieldCodec<std::string>::read(value, out.Name, reader);
    } else {
      problem = "unknown key";
    }
    // Stops at the first problem and puts the key in front, as in "Volume: unknown key".
    if (!problem.empty()) return key + ": " + problem;
  }
  return {};
}

// The source is the only member that refers to a component, so it alone needs remapping.
void FieldCodec<game::AudioInstance>::remap(game::AudioInstance& entry, const RemapTable& table) {
  SourceCodec::remap(entry.Source, table);
}

}  // namespace wf
