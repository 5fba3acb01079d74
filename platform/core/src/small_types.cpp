// Small value types of the core: serials, values, random numbers, quality.
#include <cmath>

#include "wf/core/handle.h"
#include "wf/core/quality.h"
#include "wf/core/random.h"
#include "wf/core/value.h"

namespace wf {

std::uint32_t next_serial() {
  // Main thread only; starts at 1 so that 0 stays "empty".
  static std::uint32_t counter = 0;
  return ++counter;
}

const char* to_string(ValueKind kind) {
  switch (kind) {
    case ValueKind::none:
      return "no argument";
    case ValueKind::integer:
      return "integer";
    case ValueKind::real:
      return "number";
    case ValueKind::text:
      return "string";
    case ValueKind::boolean:
      return "boolean";
    case ValueKind::object:
      return "object";
  }
  // Reached only by a value outside the listed kinds; without a default case, compilers can warn
  // when a new kind is not handled.
  return "?";
}

// The upper bound is left out: range(0, 3) gives 0, 1 or 2. An empty or reversed range returns low
// without drawing, so the random sequence does not advance.
int Random::range(int low, int high) {
  if (high <= low) return low;
  std::uniform_int_distribution<int> d(low, high - 1);
  return d(generator_);
}

float Random::value() {
  // 24 random bits give every float step in [0, 1] evenly, 1 included.
  const auto bits = static_cast<std::uint32_t>(generator_() >> 40U);
  return static_cast<float>(bits) / static_cast<float>((1U << 24U) - 1U);
}

// Unlike the int version this can return high itself, since value() reaches 1.
float Random::range(float low, float high) {
  return low + (high - low) * value();
}

// Draws points in the enclosing cube until one falls inside the sphere, which keeps the spread
// even. About 52% of tries succeed, so the count of random numbers used varies from call to call.
vec3 Random::inside_unit_sphere() {
  for (;;) {
    const vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

QualitySettings::QualitySettings()
    : levels_{{{"Very Low", 0.5f, false, 0},
               {"Low", 0.65f, false, 0},
               {"Medium", 0.8f, false, 0},
               {"High", 1.0f, true, 0},
               {"Very High", 1.0f, true, 2},
               {"Ultra", 1.0f, true, 4}}} {}

// Out-of-range indices are clamped, and the history records the clamped index, even when the level
// stays the same.
void QualitySettings::set_level(int index, bool apply_expensive_changes) {
  if (index < 0) index = 0;
  if (index >= kLevelCount) index = kLevelCount - 1;
  level_ = index;
  history_.push_back({index, apply_expensive_changes});
}

}  // namespace wf
