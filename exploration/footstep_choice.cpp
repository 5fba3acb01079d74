/*
 * Picks a clip by swapping it into the first slot, which also marks it as the one to leave out
 * next time.
 */
#include "exploration/footstep_choice.h"

#include <utility>

namespace game {

const wf::Asset<wf::audio::Sound>* next_footstep(SoundList& clips, wf::Random& random) {
  if (clips.empty()) return nullptr;
  if (clips.size() > 1) {
    // The upper bound is excluded: three clips give 1 or 2.
    const auto n = static_cast<std::size_t>(random.range(1, static_cast<int>(clips.size())));
    std::swap(clips[0], clips[n]);
  }
  return &clips[0];
}

void play_footstep(SoundList& clips, wf::audio::AudioSource& source, wf::Random& random) {
  const wf::Asset<wf::audio::Sound>* clip = next_footstep(clips, random);
  if (clip == nullptr) return;
  source.clip = *clip;
  source.play_one_shot(*clip);
}

}  // namespace game
