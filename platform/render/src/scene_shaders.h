/*
 * Holds the GLSL text for two programs, one for lit surfaces and one for blended quads, with a fog
 * function that both fragment shaders call. Each fragment shader is split into a head and a main
 * part so that the fog text can go between them. The order head, fog, main matters: main uses
 * fogged(), and the lit one also u_eye, which the fog text declares, while under GLSL ES the fog
 * text's floats need the precision set in the head.
 */
#pragma once
// The 3D pass's shaders, after their #version line.

#include <string_view>

namespace wf::render {

// Fog grows linearly from start to end: with start 10 and end 30, a point 15 away gets (15 - 10) /
// 20 = 0.25 of the fog colour. When end is not beyond start the division is skipped and fog
// becomes a hard edge at end.
inline constexpr std::string_view kFogFunction = R"(
uniform vec3 u_fog;  // start, end, 1 when on
uniform vec3 u_fog_colour;
uniform vec3 u_eye;
vec3 fogged(vec3 colour, vec3 world) {
  if (u_fog.z < 0.5) return colour;
  float d = distance(u_eye, world);
  float amount = u_fog.y > u_fog.x ? clamp((d - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0)
                                   : step(u_fog.y, d);
  return mix(colour, u_fog_colour, amount);
}
)";

// The normal is left unnormalised here, since interpolation would change its length anyway; the
// fragment shader normalises it.
inline constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_normal_model;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec3 v_normal;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(u_normal_model) * a_normal;
  gl_Position = u_view_projection * world;
}
)";

// The array size 8 is repeated as the loop bound in kLitFragmentMain, so change both together.
// u_to_light is used without normalising and has to arrive with unit length.
inline constexpr std::string_view kLitFragmentHead = R"(
precision highp float;
in vec3 v_world;
in vec3 v_normal;
uniform vec4 u_colour;
uniform vec3 u_to_light;
uniform vec3 u_light;
uniform vec3 u_ambient;
uniform float u_reflection;
// Point lights: position and range, then colour times intensity.
uniform int u_point_count;
uniform vec4 u_point_place[8];
uniform vec4 u_point_colour[8];
layout(location = 0) out vec4 o_color;
)";

// A point light fades as (1 - d²/range²)², so at half its range it gives 0.75² = 0.5625 and beyond
// the range nothing. The 0.0001 floors keep a zero range or a light sitting on the surface from
// dividing by zero. Highlights need the surface to face the light and are not tinted by u_colour.
inline constexpr std::string_view kLitFragmentMain = R"(
void main() {
  vec3 n = normalize(v_normal);
  float facing = dot(n, u_to_light);
  vec3 to_eye = normalize(u_eye - v_world);
  float shine = facing > 0.0 ? pow(max(dot(n, normalize(u_to_light + to_eye)), 0.0), 32.0) : 0.0;
  vec3 diffuse = u_ambient + u_light * max(facing, 0.0);
  vec3 specular = u_light * shine;
  for (int i = 0; i < 8; ++i) {
    if (i >= u_point_count) break;
    vec3 to_point = u_point_place[i].xyz - v_world;
    float d = length(to_point);
    float range = max(u_point_place[i].w, 0.0001);
    float x = clamp(1.0 - (d * d) / (range * range), 0.0, 1.0);
    vec3 l = to_point / max(d, 0.0001);
    float f = dot(n, l);
    vec3 c = u_point_colour[i].rgb * x * x;
    diffuse += c * max(f, 0.0);
    specular += f > 0.0 ? c * pow(max(dot(n, normalize(l + to_eye)), 0.0), 32.0) : vec3(0.0);
  }
  vec3 lit = u_colour.rgb * diffuse + specular * 0.25 * u_reflection;
  o_color = vec4(fogged(lit, v_world), 1.0);
}
)";

// Positions are already in world space, so there is no model matrix and a_position also serves as
// the fog position.
inline constexpr std::string_view kBlendedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_view_projection;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_world = a_position;
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

inline constexpr std::string_view kBlendedFragmentHead = R"(
precision highp float;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_colour;
layout(location = 0) out vec4 o_color;
)";

// A uv of 0.5 everywhere fills the quad; the unit square gives a soft disc.
inline constexpr std::string_view kBlendedFragmentMain = R"(
void main() {
  float edge = 1.0 - smoothstep(0.35, 0.5, length(v_uv - vec2(0.5)));
  o_color = vec4(fogged(v_colour.rgb, v_world), v_colour.a * edge);
}
)";

}  // namespace wf::render
