/*
 * Registers the listener component and computes its ears afresh from the current transforms on
 * each call, so a caller that wants movement to be heard has to ask again.
 */
#include "wf/audio/audio_listener.h"

#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace wf::audio {

void AudioListener::describe(TypeBuilder<AudioListener>& t) {
  t.field("earsAt", &AudioListener::earsAt);
}
WF_REGISTER_COMPONENT(AudioListener);

Ears AudioListener::ears() const {
  const Object* at = earsAt.get();
  const Transform& turn = object().transform();
  return {(at != nullptr ? at : &object())->transform().position(), turn.right()};
}

const AudioListener* AudioListener::live(const Engine& engine) {
  for (const AudioListener* listener : engine.live_components<AudioListener>()) return listener;
  return nullptr;
}

}  // namespace wf::audio
