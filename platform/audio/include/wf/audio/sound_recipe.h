#pragma once
// Sounds made by code and registered by name. A game module lists its
// recipes in a function and registers it from its .cpp, so that linking the
// module is enough (module archives are linked whole):
//
//   std::vector<wf::audio::SoundRecipe> game_sounds();
//   WF_REGISTER_SOUNDS(game_sounds);
//
// Every sound library knows every registered recipe and runs one the first
// time its clip is asked for. The synthesiser in synth.h is the usual cook.

#include <functional>
#include <string>
#include <vector>

namespace wf::audio {

struct SoundRecipe {
  std::string name;                          // "sounds/coin"
  std::function<std::vector<float>()> make;  // mono samples at kSampleRate
};

// Lists the recipes of one family; called once per sound library.
using SoundFamily = std::vector<SoundRecipe> (*)();
std::vector<SoundFamily>& registered_sound_families();

}  // namespace wf::audio

#define WF_REGISTER_SOUNDS(family)                                        \
  [[maybe_unused]] static const bool wf_registered_sounds_##family = [] { \
    ::wf::audio::registered_sound_families().push_back(family);           \
    return true;                                                          \
  }()
