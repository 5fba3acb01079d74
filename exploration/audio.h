#pragma once
// The workshop's sounds and sparks, driven by the timed events of the
// worker's animation: `Hummer` is one hammer blow (a random hammer sound and
// a 0.2 s burst of sparks), `Grinding` one pass at the grinding stone (the
// grinding loop, the stone turning and 1.2 s of sparks; 3.3 s later the
// stone stops and the sound ends). A sound already playing is not replaced.

#include <vector>

#include "wf/audio/audio_source.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/render/particle_system.h"

namespace game {

class audio : public wf::Component {
 public:
  WF_COMPONENT_TYPE(audio)

  wf::ObjectRef GrindingStone;
  wf::Ref<wf::render::ParticleSystem> spakles;
  std::vector<wf::Asset<wf::audio::Sound>> clips;
  wf::Asset<wf::audio::Sound> grindingSound;

  void on_start() override;

  // Entry points of the worker's animation events; each starts its sequence.
  void Hummer();
  void Grinding();

 private:
  wf::Routine HummerBlow();
  wf::Routine GrindingPass();
  void sparks(float rate);
  void stone_plays(const char* clip);

  wf::Ref<wf::audio::AudioSource> source_;
};

}  // namespace game
