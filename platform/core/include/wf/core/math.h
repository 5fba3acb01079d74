#pragma once
// Vector maths conventions of the engine, on top of GLM.
//
// The world is y-up; an object's forward is its local +z and its right is +x.
// Rotations in scene files and in the editor-style API are Euler angles in
// degrees, applied roll (z) first, then pitch (x), then yaw (y).

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wf {

using glm::ivec2;
using glm::ivec3;
using glm::mat3;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};

quat euler_degrees(vec3 degrees);
vec3 to_euler_degrees(quat rotation);
// Rotation whose forward points along `direction` with `up` as close to up as possible.
quat look_rotation(vec3 direction, vec3 up = kUp);
quat angle_axis_degrees(float degrees, vec3 axis);

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to [0, 1]
float move_towards(float current, float target, float max_delta);

}  // namespace wf
