/*
 * Ages, moves and spawns particles. on_update passes the frame time and the engine's random source
 * to simulate, which drops expired particles, moves the rest and then emits what the rate has
 * earned; Emit adds a burst through the same emit.
 */
#include "wf/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "wf/core/engine.h"

namespace wf::render {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.field("emissionRate", &ParticleSystem::emissionRate);
  t.field("lifetime", &ParticleSystem::lifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("spread", &ParticleSystem::spread);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("gravity", &ParticleSystem::gravity);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("endColor", &ParticleSystem::endColor);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.method("Emit", &ParticleSystem::Emit);
}
WF_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::on_update() {
  Engine& engine = Engine::current();
  simulate(engine.time().delta(), engine.random());
}

void ParticleSystem::simulate(float delta, Random& random) {
  std::erase_if(particles_, [&](Particle& p) {
    // Ageing inside the predicate is sound because erase_if applies it exactly once to each
    // particle.
    p.age += delta;
    return p.age >= lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity.y -= gravity * delta;
    p.position += p.velocity * delta;
  }
  // Fractions carry over between frames: a rate of 10 with steps of 0.25 owes 2.5, emits 2, keeps
  // 0.5 and emits 3 next time.
  owed_ += static_cast<double>(std::max(emissionRate, 0.0f)) * delta;
  // A hair of slack so that rates summed in float steps reach whole counts.
  const double due = std::floor(owed_ + 1e-4);
  // The slack can round due up past owed_, so the remainder is held at zero.
  owed_ = std::max(owed_ - due, 0.0);
  emit(static_cast<int>(due), random);
}

void ParticleSystem::Emit(int count) {
  emit(count, Engine::current().random());
}

void ParticleSystem::emit(int count, Random& random) {
  // The limit may be lowered below the number alive, which must count as no room.
  const int room = std::max(maxParticles - static_cast<int>(particles_.size()), 0);
  const vec3 origin = transform().position();
  const vec3 up = transform().up();
  for (int i = 0; i < std::min(count, room); ++i) {
    vec3 direction = up + random.inside_unit_sphere() * spread;
    // A random offset can cancel up almost exactly, and a near-zero vector cannot be normalized.
    direction = glm::length(direction) > 1e-5f ? glm::normalize(direction) : up;
    particles_.push_back({origin, direction * startSpeed, 0});
  }
}

Color ParticleSystem::colour_of(const Particle& particle) const {
  // A lifetime of zero or less gives endColor instead of a division by zero.
  const float t = lifetime > 0 ? std::clamp(particle.age / lifetime, 0.0f, 1.0f) : 1.0f;
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g),
          mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
}

}  // namespace wf::render
