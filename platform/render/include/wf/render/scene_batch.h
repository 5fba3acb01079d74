#pragma once
// The 3D pass worked out on the CPU, with no driver involved: the main
// camera's matrices, the lighting and fog, the shapes in view, and the
// translucent quads (water, particles, blob shadows) sorted back to front.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "wf/core/math.h"
#include "wf/render/camera.h"
#include "wf/render/ground_renderer.h"
#include "wf/render/light_selection.h"
#include "wf/render/mesh_renderer.h"
#include "wf/render/render_quality.h"

namespace wf {
class Engine;
}

namespace wf::render {

struct CameraView {
  mat4 view{1};
  mat4 projection{1};
  vec3 position{0};
};

// `aspect` is width over height.
CameraView camera_view(const Camera& camera, float aspect);

struct Fog {
  bool on = false;
  float start = 0;
  float end = 300;
  Color colour;
};

// How much of the fog colour covers a point `distance` from the eye: 0
// before the start, 1 beyond the end, linear between.
float fog_factor(const Fog& fog, float distance);

struct MeshDraw {
  Primitive primitive;
  mat4 model;
  Color colour;
  LightSet lights;  // the point lights that light it, into SceneBatch::point_lights
};

struct GroundDraw {
  const GroundRenderer* ground;
  mat4 model;
  LightSet lights;  // the point lights nearest the eye
};

// Corners in order around the quad; uv 0.5 at every corner fills it, the
// unit square's uv gives a soft disc.
struct BlendedQuad {
  std::array<vec3, 4> corners;
  std::array<vec2, 4> uv;
  Color colour;
  float distance;       // from the eye, for sorting
  std::uint32_t added;  // its place in the frame's list, so equal distances keep their order
};

struct SceneBatch {
  CameraView camera;
  Fog fog;
  Color clear;  // the fog colour with fog on, else the sky
  vec3 ambient{0};
  vec3 to_light{0, 1, 0};  // unit, toward the light
  vec3 light{0};           // colour times intensity; 0 without a light
  float reflection = 1;
  std::vector<PointLightData> point_lights;  // every enabled one, in scene order
  std::vector<MeshDraw> meshes;
  std::vector<GroundDraw> grounds;
  std::vector<BlendedQuad> blended;  // farthest first
};

// Null without a main camera.
std::optional<SceneBatch> build_scene_batch(const Engine& engine, float aspect,
                                            const RenderQuality& quality);
// The same into `batch`, whose lists keep their room from the frame before;
// false, leaving it as it was, without a main camera.
bool build_scene_batch(const Engine& engine, float aspect, const RenderQuality& quality,
                       SceneBatch& batch);

}  // namespace wf::render
