#include "wf/audio/sound_library.h"

#include "wf/audio/sound_recipe.h"

namespace wf::audio {

std::vector<SoundFamily>& registered_sound_families() {
  static std::vector<SoundFamily> families;
  return families;
}

SoundLibrary::SoundLibrary() {
  for (const SoundFamily family : registered_sound_families()) {
    for (SoundRecipe& sound : family()) {
      entries_.emplace(std::move(sound.name), Entry{std::move(sound.make), nullptr});
    }
  }
}

std::shared_ptr<const SoundClip> SoundLibrary::find(std::string_view name) {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.clip == nullptr)
    entry.clip = std::make_shared<const SoundClip>(it->first, entry.make());
  return entry.clip;
}

void SoundLibrary::add(std::shared_ptr<const SoundClip> clip) {
  const std::string name = clip->name();
  entries_[name] = Entry{nullptr, std::move(clip)};
}

std::vector<std::string> SoundLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

}  // namespace wf::audio
