#pragma once
// Sounds placed in the 3D world are heard from one listener (audio_listener.h):
// at full volume up to a near distance, quieter as they go away and silent
// past a far distance, and louder in the ear on their side. Sounds of
// sources that are not placed (the menus', the fight's) are heard the same
// in both ears, and so is every source while no listener is live.

#include "wf/core/math.h"

namespace wf::audio {

// How loud a voice is in each ear, on top of its own volume and its bus.
struct StereoGain {
  float left = 1;
  float right = 1;
  friend bool operator==(const StereoGain&, const StereoGain&) = default;
};

// Where the world is heard from: a position and the way the right ear points.
struct Ears {
  vec3 position{0, 0, 0};
  vec3 right = kRight;
};

// The fall-off of one source with its distance from the listener, in world units.
struct Falloff {
  float near_distance = 4;  // full volume up to here
  float far_distance = 60;  // silent from here on
};

// The share of the far ear's level a source straight to one side takes away.
inline constexpr float kPanDepth = 0.7f;

// The source at `source` heard by `ears`: full volume up to the near
// distance, then falling as near / distance does, bent down to reach
// silence at the far distance; panned by how far to the side it is, whether
// in front or behind.
StereoGain heard_gain(const Ears& ears, vec3 source, const Falloff& falloff);

}  // namespace wf::audio
