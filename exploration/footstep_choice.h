#pragma once
// The footstep clip to play next, shared by everything that walks: the list
// keeps the clip played last in slot 0 and the draw is among the others, so
// with two clips or more the same step is never heard twice in a row.

#include <vector>

#include "wf/audio/audio_source.h"
#include "wf/core/asset.h"
#include "wf/core/random.h"

namespace game {

using SoundList = std::vector<wf::Asset<wf::audio::Sound>>;

// Moves the chosen clip to slot 0 and returns it; nothing for an empty list.
const wf::Asset<wf::audio::Sound>* next_footstep(SoundList& clips, wf::Random& random);

// Puts the next footstep into `source`'s clip slot and plays it once.
void play_footstep(SoundList& clips, wf::audio::AudioSource& source, wf::Random& random);

}  // namespace game
