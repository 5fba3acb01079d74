#pragma once
// The ears of the 3D world, usually on the main camera: while one is live,
// the positional audio sources (audio_source.h) are heard from it
// (spatial.h). The first live one counts; with none, every source is heard
// the same in both ears.
//
// The ears sit at earsAt (a third-person game puts them on the player, so
// that the player's own steps do not fade as the camera pulls back), or on
// the listener's own object when it names none; they always turn with the
// listener's own object, so that what is on the right of the view is heard
// on the right.

#include "wf/audio/spatial.h"
#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"

namespace wf {
class Engine;
}

namespace wf::audio {

class AudioListener : public Component {
 public:
  WF_COMPONENT_TYPE(AudioListener)

  ObjectRef earsAt;

  Ears ears() const;
  // The first live listener of `engine`, or null.
  static const AudioListener* live(const Engine& engine);
};

}  // namespace wf::audio
