#pragma once
// The game's sound clips by name, made by our own synthesiser the first time
// each is asked for (so a run pays only for the sounds it plays):
//
//   sounds/footstep_ground1 .. 4   footsteps on ground
//   sounds/footstep_water1 .. 3    footsteps in shallow water
//   sounds/landing                 landing after a vault
//   sounds/hammer1 .. 3            hammer blows on an anvil
//   sounds/grinding                a grinding stone (loops)
//   sounds/bark1 .. 3              a dog
//   sounds/moo1 .. 3               grazing cattle
//   sounds/caw1 .. 3               crows
//   sounds/roar1, sounds/roar2     a creature's roar
//   sounds/hit1 .. 3               blows landing on a body
//   sounds/feeding                 a creature feeding
//   sounds/coin                    a coin chime
//   sounds/menu_click, sounds/menu_confirm, sounds/menu_back
//   sounds/menu_music, sounds/fight_music   (both loop)
//   sounds/fight_win, sounds/fight_lose
//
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
