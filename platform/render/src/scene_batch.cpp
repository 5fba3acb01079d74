/*
 * Gathers the engine's live components into one flat SceneBatch: camera, fog, lights, the meshes
 * in view, grounds, and a single far-to-near list of translucent quads. The order of the steps
 * matters. The camera comes first because culling, the grounds' light choice and quad distances
 * read it, and the point lights come before the meshes and grounds that pick from them. Blob
 * shadows read the finished mesh and ground lists, and the sort waits until water, shadows and
 * particles have added their quads.
 */
#include "wf/render/scene_batch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "wf/core/engine.h"
#include "wf/render/light.h"
#include "wf/render/particle_system.h"
#include "wf/render/point_light.h"
#include "wf/render/render_settings.h"
#include "wf/render/water_surface.h"

namespace wf::render {

namespace {

constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr float kShadowLift = 0.02f;  // above the ground, so depth does not hide it
// The same point at each corner keeps uv constant over the quad, where kDisc runs it from 0 to 1.
constexpr std::array<vec2, 4> kFilled{vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(0.5f)};
constexpr std::array<vec2, 4> kDisc{vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1)};

// The planes bounding the view, as (normal, offset) with the inside positive.
std::array<glm::vec4, 6> frustum_planes(const glm::mat4& clip) {
  // glm indexes columns, so after the transpose m[i] is a row of the clip matrix. A point is
  // inside the left plane when clip x >= -w, which is dot(m[3] + m[0], point) >= 0; the other five
  // follow the same pattern, with depth running from -w to w.
  const glm::mat4 m = glm::transpose(clip);
  std::array<glm::vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                  m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  // With unit normals the dot product is a distance in world units, which sphere_in_view can
  // compare with a radius.
  for (glm::vec4& p : planes) p /= glm::length(vec3(p));
  return planes;
}

// Keeps a sphere that is even partly inside: at radius 1, a centre 0.5 outside a plane passes and
// one 1.5 outside fails. Near the corners of the view it may keep a sphere that cannot be seen,
// which costs a draw but loses nothing.
bool sphere_in_view(const std::array<glm::vec4, 6>& planes, vec3 centre, float radius) {
  return std::all_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
    return glm::dot(vec3(p), centre) + p.w >= -radius;
  });
}

float largest(vec3 v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

void add_quad(SceneBatch& batch, const std::array<vec3, 4>& corners, const std::array<vec2, 4>& uv,
              Color colour) {
  const vec3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
  // The distance uses the camera position, so batch.camera must be set before any quad is added.
  // The size is read before the push, which makes it this quad's own index.
  batch.blended.push_back({corners, uv, colour, glm::length(centre - batch.camera.position),
                           static_cast<std::uint32_t>(batch.blended.size())});
}

void add_flat_quad(SceneBatch& batch, vec3 centre, vec2 half, const std::array<vec2, 4>& uv,
                   Color colour) {
  add_quad(batch,
           {centre + vec3(-half.x, 0, -half.y), centre + vec3(half.x, 0, -half.y),
            centre + vec3(half.x, 0, half.y), centre + vec3(-half.x, 0, half.y)},
           uv, colour);
}

void add_particles(const Engine& engine, SceneBatch& batch) {
  const glm::mat4& v = batch.camera.view;
  // The rows of the view matrix's rotation are the camera's axes in world space, so quads built on
  // them face the viewer.
  const vec3 right(v[0][0], v[1][0], v[2][0]);
  const vec3 up(v[0][1], v[1][1], v[2][1]);
  for (const ParticleSystem* system : engine.live_components<ParticleSystem>()) {
    const float half = system->startSize * 0.5f;
    for (const Particle& p : system->particles()) {
      const vec3 r = right * half;
      const vec3 u = up * half;
      add_quad(batch,
               {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
               kDisc, system->colour_of(p));
    }
  }
}

void add_shadows(SceneBatch& batch) {
  for (const MeshDraw& mesh : batch.meshes) {
    if (mesh.primitive == Primitive::plane) continue;
    const vec3 centre(mesh.model[3]);
    for (const GroundDraw& ground : batch.grounds) {
      float height = 0;
      // A ground that has no height here, or lies above the mesh's centre, is passed over for the
      // next one.
      if (!ground.ground->height_at(centre.x, centre.z, height) || height > centre.y) continue;
      // The lengths of the model's x and z columns are its scales on those axes: scales of 2 and 3
      // give a radius of 0.7 * 3 = 2.1.
      const float radius =
          0.7f * std::max(glm::length(vec3(mesh.model[0])), glm::length(vec3(mesh.model[2])));
      add_flat_quad(batch, {centre.x, height + kShadowLift, centre.z}, vec2(radius), kDisc,
                    kShadow);
      break;
    }
  }
}

// Empties `batch` to a new one's values, its lists keeping their room.
void start_again(SceneBatch& batch) {
  SceneBatch fresh;
  // Moving hands over each list's storage and clear() keeps its capacity. Other fields fall back
  // to their defaults without being named, but a new list needs the same two steps to keep its
  // room.
  fresh.point_lights = std::move(batch.point_lights);
  fresh.meshes = std::move(batch.meshes);
  fresh.grounds = std::move(batch.grounds);
  fresh.blended = std::move(batch.blended);
  fresh.point_lights.clear();
  fresh.meshes.clear();
  fresh.grounds.clear();
  fresh.blended.clear();
  batch = std::move(fresh);
}

}  // namespace

CameraView camera_view(const Camera& camera, float aspect) {
  const Transform& t = camera.transform();
  CameraView view;
  view.position = t.position();
  // The world is left-handed (x right, y up, z forward).
  view.view = glm::lookAtLH(view.position, view.position + t.forward(), t.up());
  // A near plane of 0 would ruin the perspective division, and far equal to near would divide by
  // zero. Near 0.3 with far 0.1 becomes 0.3 and 0.3003.
  const float near_plane = std::max(camera.nearClipPlane, 1e-3f);
  const float far_plane = std::max(camera.farClipPlane, near_plane * 1.001f);
  view.projection =
      glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)),
                            std::max(aspect, 1e-3f), near_plane, far_plane);
  return view;
}

float fog_factor(const Fog& fog, float distance) {
  if (!fog.on) return 0;
  // An empty or reversed range becomes a hard step at `end`, avoiding a division by zero.
  // Otherwise start 10, end 50 and distance 20 give 0.25.
  if (fog.end <= fog.start) return distance >= fog.end ? 1.0f : 0.0f;
  return std::clamp((distance - fog.start) / (fog.end - fog.start), 0.0f, 1.0f);
}

std::optional<SceneBatch> build_scene_batch(const Engine& engine, float aspect,
                                            const RenderQuality& quality) {
  SceneBatch batch;
  if (!build_scene_batch(engine, aspect, quality, batch)) return std::nullopt;
  return batch;
}

bool build_scene_batch(const Engine& engine, float aspect, const RenderQuality& quality,
                       SceneBatch& batch) {
  const Camera* camera = Camera::main(engine);
  // Leaves before start_again, so without a main camera the caller's batch keeps its former
  // contents.
  if (camera == nullptr) return false;
  start_again(batch);
  batch.camera = camera_view(*camera, aspect);
  batch.clear = {0.45f, 0.6f, 0.8f, 1};
  if (const RenderSettings* settings = engine.live_components<RenderSettings>().front()) {
    batch.fog = {settings->fog, settings->fogStartDistance, settings->fogEndDistance,
                 settings->fogColor};
    // Clearing to the fog's colour lets fully fogged shapes merge with the background.
    batch.clear = settings->fog ? settings->fogColor : settings->skyColor;
    const Color a = settings->ambientColor;
    batch.ambient = vec3(a.r, a.g, a.b) * settings->ambientIntensity;
    batch.reflection = settings->reflectionIntensity;
  } else {
    batch.ambient = vec3(0.4f);
  }
  if (const Light* light_component = engine.live_components<Light>().front()) {
    const Light& light = *light_component;
    batch.to_light = -light.transform().forward();
    batch.light = vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
  }

  for (const PointLight* light : engine.live_components<PointLight>()) {
    const Color c = light->color;
    batch.point_lights.push_back({light->transform().position(),
                                  vec3(c.r, c.g, c.b) * std::max(light->intensity, 0.0f),
                                  std::max(light->range, 0.0f)});
  }

  const auto planes = frustum_planes(batch.camera.projection * batch.camera.view);
  for (const MeshRenderer* mesh : engine.live_components<MeshRenderer>()) {
    const Transform& t = mesh->transform();
    const float radius = largest(t.lossy_scale());
    if (!sphere_in_view(planes, t.position(), radius)) continue;
    // The chosen lights are indices into batch.point_lights, so that list must not be reordered or
    // shortened afterwards.
    batch.meshes.push_back(
        {mesh->primitive, t.local_to_world(), mesh->color,
         nearest_lights(batch.point_lights, t.position(), radius, quality.point_lights)});
  }
  // A ground is too wide for its nearest lights: it takes those nearest the eye.
  const LightSet near_eye =
      nearest_lights(batch.point_lights, batch.camera.position, 0, quality.point_lights);
  for (const GroundRenderer* ground : engine.live_components<GroundRenderer>()) {
    if (ground->valid()) {
      batch.grounds.push_back({ground, ground->transform().local_to_world(), near_eye});
    }
  }
  for (const WaterSurface* water : engine.live_components<WaterSurface>()) {
    add_flat_quad(batch, water->transform().position(), water->size * 0.5f, kFilled, water->tint);
  }
  if (quality.blob_shadows) add_shadows(batch);
  add_particles(engine, batch);
  // A stable sort would take a buffer from the heap every frame; the place
  // each quad was added in breaks the ties instead.
  std::sort(batch.blended.begin(), batch.blended.end(),
            [](const BlendedQuad& a, const BlendedQuad& b) {
              // Farthest first, so nearer quads blend over farther ones. Distances 5, 9, 5 in
              // order of adding are drawn as second, first, third.
              return a.distance != b.distance ? a.distance > b.distance : a.added < b.added;
            });
  return true;
}

}  // namespace wf::render
