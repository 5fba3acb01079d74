#pragma once
// Simple particles: emitted at the object's position along its up axis
// (spread around it), they fly, fall, fade from the start colour to the end
// colour and die at the end of their lifetime. Random draws come from the
// engine's seeded source, so a run replays exactly.

#include <vector>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf {
class Random;
}

namespace wf::render {

struct Particle {
  vec3 position{0};
  vec3 velocity{0};
  float age = 0;
};

class ParticleSystem : public Component {
 public:
  WF_COMPONENT_TYPE(ParticleSystem)
  float emissionRate = 10;  // particles per second; 0 stops emitting
  float lifetime = 1;       // seconds
  float startSpeed = 2;
  float spread = 0.3f;  // 0 emits straight along the up axis; 1 about a hemisphere
  float startSize = 0.1f;
  float gravity = 0;  // downward acceleration
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  int maxParticles = 500;

  void on_update() override;
  // Ages, moves and retires the particles over `delta` seconds, then emits
  // the ones the rate owes.
  void simulate(float delta, Random& random);
  // Emits `count` particles now (up to the cap).
  void Emit(int count);

  const std::vector<Particle>& particles() const { return particles_; }
  // The particle's colour at its age, fading toward the end colour.
  Color colour_of(const Particle& particle) const;

 private:
  void emit(int count, Random& random);

  std::vector<Particle> particles_;
  double owed_ = 0;  // fractional particles carried to the next step
};

}  // namespace wf::render
