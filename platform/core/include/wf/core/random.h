#pragma once
// The engine's one source of random numbers, seedable for replayable runs.

#include <cstdint>
#include <random>

#include "wf/core/math.h"

namespace wf {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : generator_(seed) {}
  void seed(std::uint64_t seed) { generator_.seed(seed); }

  // Integer in [low, high): low included, high excluded; low when high <= low.
  int range(int low, int high);
  // Float uniform in [low, high].
  float range(float low, float high);
  // Uniform in [0, 1].
  float value();
  // A point uniformly distributed inside the ball of radius 1.
  vec3 inside_unit_sphere();

 private:
  std::mt19937_64 generator_;
};

}  // namespace wf
