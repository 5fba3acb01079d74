#pragma once
// Sound clips by name, made from the registered recipes (sound_recipe.h) the
// first time each is asked for, so a run pays only for the sounds it plays.
// Clips made elsewhere (tests, tools) can be added under their own names.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wf/audio/sound_clip.h"

namespace wf::audio {

class SoundLibrary {
 public:
  SoundLibrary();

  // The clip, or null for a name the library does not know.
  std::shared_ptr<const SoundClip> find(std::string_view name);
  // Adds (or replaces) a clip under its own name.
  void add(std::shared_ptr<const SoundClip> clip);
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::function<std::vector<float>()> make;
    std::shared_ptr<const SoundClip> clip;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace wf::audio
