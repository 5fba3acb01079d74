#pragma once
// The recipes of the game's sounds (the list is in sound_library.h).

#include <functional>
#include <string>
#include <vector>

namespace wf::audio {

struct GameSound {
  std::string name;
  std::function<std::vector<float>()> make;  // mono samples at kSampleRate
};

std::vector<GameSound> game_sounds();

}  // namespace wf::audio
