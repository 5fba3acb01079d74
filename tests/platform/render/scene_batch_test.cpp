// The 3D pass as worked out on the CPU: camera matrices, fog, what is in
// view, the order of translucent quads, and what each quality level asks.
#include "wf/render/scene_batch.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine_fixture.h"
#include "wf/core/engine.h"
#include "wf/render/light.h"
#include "wf/render/particle_system.h"
#include "wf/render/point_light.h"
#include "wf/render/render_quality.h"
#include "wf/render/render_settings.h"
#include "wf/render/water_surface.h"

namespace wf::render {
namespace {

constexpr float kAspect = 16.0f / 9.0f;

// Divides by w to get from clip space to the -1..1 cube, where x = 1 is the right edge of the
// screen and y = 1 the top.
vec3 to_ndc(const CameraView& view, vec3 world) {
  const glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1);
  return vec3(clip) / clip.w;
}

class SceneBatchTest : public test::EngineFixture {
 protected:
  void SetUp() override { start_engine(); }

  // The near and far planes are fixed here because tests rely on them: 0.5 and 100 place the depth
  // checks and decide which meshes are beyond view. Passing false for main leaves the tag off,
  // which makes a camera that builds no batch.
  Camera& add_camera(vec3 position, vec3 euler, bool main = true) {
    Object& o = engine->create_object("Camera");
    if (main) o.set_tag("MainCamera");
    o.transform().set_position(position);
    o.transform().set_euler_degrees(euler);
    Camera& camera = o.add_component<Camera>();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 100;
    return camera;
  }
  MeshRenderer& add_mesh(vec3 position, Primitive primitive = Primitive::box) {
    Object& o = engine->create_object("Mesh");
    o.transform().set_position(position);
    MeshRenderer& mesh = o.add_component<MeshRenderer>();
    mesh.primitive = primitive;
    return mesh;
  }
};

TEST_F(SceneBatchTest, CameraProjectsAlongItsOwnAxes) {
  // A turned, raised camera: what lies ahead, right, above and at the clip
  // planes lands where the screen shows it.
  const Camera& camera = add_camera({1, 2, 3}, {0, 90, 0});
  // The view is a snapshot made from the camera's transform and the aspect ratio.
  const CameraView view = camera_view(camera, kAspect);
  const Transform& t = camera.transform();
  struct Case {
    const char* what;
    vec3 world;
    vec3 ndc;  // NaN where not checked
  };
  // NaN marks an axis the case leaves unchecked. It has to be found with isnan, since NaN compares
  // unequal even to itself.
  const float any = std::nanf("");
  // The two clip planes pin the depth convention: near maps to -1 and far to 1. The right edge is
  // the top edge's offset times the aspect, because the field of view is the vertical one.
  const Case cases[] = {
      {"ahead", t.position() + t.forward() * 10.0f, {0, 0, any}},
      {"near plane", t.position() + t.forward() * 0.5f, {0, 0, -1}},
      {"far plane", t.position() + t.forward() * 100.0f, {0, 0, 1}},
      // tan(30 deg) * 10 up is the top edge of a 60 degree view.
      {"top edge",
       t.position() + t.forward() * 10.0f + t.up() * (10 * std::tan(glm::radians(30.0f))),
       {0, 1, any}},
      {"right edge",
       t.position() + t.forward() * 10.0f +
           t.right() * (10 * std::tan(glm::radians(30.0f)) * kAspect),
       {1, 0, any}},
  };
  for (const Case& c : cases) {
    const vec3 ndc = to_ndc(view, c.world);
    for (int axis = 0; axis < 3; ++axis) {
      if (std::isnan(c.ndc[axis])) continue;
      EXPECT_NEAR(ndc[axis], c.ndc[axis], 1e-4f) << c.what << " " << axis;
    }
  }
  EXPECT_NEAR(glm::distance(view.position, vec3(1, 2, 3)), 0, 1e-6f);
}

TEST_F(SceneBatchTest, OnlyAnEnabledCameraTaggedMainCameraMakesABatch) {
  add_camera({0, 0, 0}, {}, false);
  // Without a main camera the result is empty, so callers have to test it before use.
  EXPECT_FALSE(build_scene_batch(*engine, kAspect, {}));
  Camera& main = add_camera({0, 5, 0}, {});
  EXPECT_EQ(Camera::main(*engine), &main);
  auto batch = build_scene_batch(*engine, kAspect, {});
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->camera.position, vec3(0, 5, 0));
  // The tag alone is not enough: the same camera, still tagged, stops making batches once
  // disabled.
  main.set_enabled(false);
  EXPECT_FALSE(build_scene_batch(*engine, kAspect, {}));
}

TEST(FogFactor, IsLinearBetweenStartAndEnd) {
  struct Case {
    Fog fog;
    float distance;
    float expected;
  };
  const Fog linear{true, 10, 30, {}};
  // At 20 in a fog from 10 to 30 the factor is (20 - 10) / (30 - 10) = 0.5, and outside that span
  // it holds at 0 or 1. When start equals end the fog becomes a step: 0 at 19.9 and 1 from 20 on,
  // with no division by the zero span.
  const Case cases[] = {
      {linear, 0, 0},
      {linear, 10, 0},
      {linear, 20, 0.5f},
      {linear, 30, 1},
      {linear, 500, 1},
      {{false, 10, 30, {}}, 500, 0},
      {{true, 20, 20, {}}, 19.9f, 0},
      {{true, 20, 20, {}}, 20, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(fog_factor(c.fog, c.distance), c.expected)
        << "fog " << c.fog.on << " " << c.fog.start << ".." << c.fog.end << " at " << c.distance;
  }
}

TEST_F(SceneBatchTest, BatchTakesTheLookFromTheSettingsAndTheLight) {
  add_camera({0, 1, -10}, {});
  Object& settings_object = engine->create_object("Settings");
  RenderSettings& settings = settings_object.add_component<RenderSettings>();
  settings.fog = true;
  settings.fogColor = {0.1f, 0.2f, 0.3f, 1};
  // Ambient is colour times intensity: (0.5, 0.5, 1) * 0.5 = (0.25, 0.25, 0.5).
  settings.ambientColor = {0.5f, 0.5f, 1, 1};
  settings.ambientIntensity = 0.5f;
  settings.reflectionIntensity = 0.25f;
  EXPECT_EQ(RenderSettings::active(), &settings);
  Object& sun = engine->create_object("Sun");
  sun.transform().set_euler_degrees({90, 0, 0});  // shining straight down
  Light& light = sun.add_component<Light>();
  light.intensity = 2;
  light.color = {1, 0.5f, 0.25f, 1};

  auto batch = build_scene_batch(*engine, kAspect, {});
  ASSERT_TRUE(batch);
  EXPECT_EQ(batch->clear, settings.fogColor) << "fog hides the sky";
  EXPECT_TRUE(batch->fog.on);
  EXPECT_NEAR(glm::distance(batch->ambient, vec3(0.25f, 0.25f, 0.5f)), 0, 1e-6f);
  // to_light points from the surface towards the sun, against the direction it shines, so a sun
  // aimed straight down gives +y.
  EXPECT_NEAR(glm::distance(batch->to_light, vec3(0, 1, 0)), 0, 1e-5f);
  // The sun's intensity is already multiplied in: (1, 0.5, 0.25) * 2 = (2, 1, 0.5). Nothing is
  // clamped to 1.
  EXPECT_NEAR(glm::distance(batch->light, vec3(2, 1, 0.5f)), 0, 1e-6f);
  EXPECT_FLOAT_EQ(batch->reflection, 0.25f);

  light.set_enabled(false);
  settings.fog = false;
  // The batch holds values taken when it was built, so changed settings show only after building
  // another.
  batch = build_scene_batch(*engine, kAspect, {});
  EXPECT_EQ(batch->light, vec3(0)) << "a disabled light lights nothing";
  EXPECT_EQ(batch->clear, settings.skyColor);
}

TEST_F(SceneBatchTest, ShapesOutOfViewAreLeftOutAndTranslucentQuadsComeFarthestFirst) {
  add_camera({0, 1, -10}, {});
  MeshRenderer& ahead = add_mesh({0, 1, 0});
  add_mesh({0, 1, -20});     // behind the camera
  add_mesh({0, 1, 500});     // beyond the far plane
  add_mesh({0, 1, -10.2f});  // overlapping the eye: still drawn
  Object& ground = engine->create_object("Ground");
  // Three samples a side, 20 apart, span 40 units, so the field covers x and z from -20 to 20 and
  // lies below both meshes that stay in view.
  ground.transform().set_position({-20, 0, -20});
  GroundRenderer& field = ground.add_component<GroundRenderer>();
  field.columns = field.rows = 3;
  field.cellSize = 20;
  // One height per grid point, 3 * 3 = 9, not one per cell.
  field.heights.assign(9, 0);
  Object& water = engine->create_object("Water");
  water.transform().set_position({0, 0, 30});
  water.add_component<WaterSurface>();
  Object& sparks = engine->create_object("Sparks");
  sparks.transform().set_position({0, 1, 5});
  ParticleSystem& particles = sparks.add_component<ParticleSystem>();
  particles.startSpeed = 0;
  // Emitting by hand gives an exact count without running a frame.
  particles.Emit(3);

  // The quality values are resolution scale, blob shadows and samples, in that order. Shadows are
  // off first so that the blended list holds just the water and the particles.
  auto batch = build_scene_batch(*engine, kAspect, {1, false, 0});
  ASSERT_TRUE(batch);
  ASSERT_EQ(batch->meshes.size(), 2u);
  // Column 3 of a glm matrix is its translation, which identifies the mesh without relying on a
  // pointer.
  EXPECT_EQ(vec3(batch->meshes[0].model[3]), ahead.transform().position());
  EXPECT_EQ(batch->grounds.size(), 1u);
  ASSERT_EQ(batch->blended.size(), 4u) << "the water and three particles; no shadows";
  for (std::size_t i = 1; i < batch->blended.size(); ++i) {
    // Ties are allowed, since the three particles share one position and so one distance.
    EXPECT_GE(batch->blended[i - 1].distance, batch->blended[i].distance);
  }
  // The camera at (0, 1, -10) is 40 units in z and 1 in y from the water's origin: sqrt(40² + 1²)
  // = sqrt(1601).
  EXPECT_NEAR(batch->blended.front().distance, std::sqrt(1601.0f), 1e-3f)
      << "the water is farthest";

  // With shadows, each shape over the ground gets a disc on it.
  batch = build_scene_batch(*engine, kAspect, {1, true, 0});
  // Two more than before, one for each mesh in view; the meshes that were left out add no disc.
  EXPECT_EQ(batch->blended.size(), 6u);
  // A disc has no type of its own in the list, so it is recognised as a black quad less than half
  // opaque.
  const auto shadow =
      std::find_if(batch->blended.begin(), batch->blended.end(),
                   [](const BlendedQuad& q) { return q.colour.a < 0.5f && q.colour.r == 0; });
  ASSERT_NE(shadow, batch->blended.end());
  // The ground is at height 0 here. The gap of 0.02 keeps the disc from lying in the same plane as
  // the ground, where the two would flicker.
  EXPECT_NEAR(shadow->corners[0].y, 0.02f, 1e-4f) << "just above the ground";

  // Leaves 8 heights for a 3 by 3 grid. The whole ground is dropped, not just the incomplete cell.
  field.heights.pop_back();
  EXPECT_TRUE(build_scene_batch(*engine, kAspect, {})->grounds.empty())
      << "heights that do not fill the grid draw nothing";
}

TEST(GroundRendererHeight, InterpolatesInsideTheGridOnly) {
  // Declared before the engine so that it is destroyed after it, and the data folder outlives its
  // user.
  test::ScratchData data;
  Engine engine(test::data_config(data.root()));
  Object& o = engine.create_object("Ground");
  o.transform().set_position({10, 1, 0});
  GroundRenderer& ground = o.add_component<GroundRenderer>();
  ground.columns = 2;
  ground.rows = 2;
  ground.cellSize = 2;
  ground.heights = {0, 2, 4, 6};  // (x, z): (0,0)=0 (2,0)=2 (0,2)=4 (2,2)=6
  float h = 0;
  ASSERT_TRUE(ground.height_at(11, 1, h));
  // World (11, 1) is the middle of the cell, where the corners average (0 + 2 + 4 + 6) / 4 = 3;
  // the object's own y adds 1.
  EXPECT_FLOAT_EQ(h, 1 + 3);
  ASSERT_TRUE(ground.height_at(12, 2, h));
  // The far corner still counts as inside. The misses below are 0.1 beyond an edge, one in x and
  // one in z.
  EXPECT_FLOAT_EQ(h, 1 + 6);
  EXPECT_FALSE(ground.height_at(9.9f, 1, h));
  EXPECT_FALSE(ground.height_at(11, 2.1f, h));
}

TEST(RenderQualityMapping, EveryLevelChangesWhatIsDrawn) {
  const QualitySettings table;
  struct Case {
    int level;
    int max_samples;
    RenderQuality expected;
  };
  // Samples are limited to what the device offers: level 5 asks for 4, gets 2 where 2 is the most,
  // and drops to 0 where the most is 1, as a single sample is no multisampling.
  const Case cases[] = {
      {0, 4, {0.5f, false, 0}}, {1, 4, {0.65f, false, 0}}, {2, 4, {0.8f, false, 0}},
      {3, 4, {1, true, 0}},     {4, 4, {1, true, 2}},      {5, 4, {1, true, 4}},
      {5, 2, {1, true, 2}},     {5, 1, {1, true, 0}},      {5, 0, {1, true, 0}},
  };
  for (const Case& c : cases) {
    const RenderQuality q = render_quality(table.at(c.level), c.max_samples);
    EXPECT_FLOAT_EQ(q.resolution_scale, c.expected.resolution_scale) << c.level;
    EXPECT_EQ(q.blob_shadows, c.expected.blob_shadows) << c.level;
    EXPECT_EQ(q.samples, c.expected.samples) << c.level << " with " << c.max_samples;
  }
  // Scales outside the usable span are clamped, 0 up to 0.25 and 7 down to 1.
  EXPECT_FLOAT_EQ(render_quality({"odd", 0, false, -3}, 4).resolution_scale, 0.25f);
  EXPECT_FLOAT_EQ(render_quality({"odd", 7, false, 0}, 4).resolution_scale, 1);

  EXPECT_EQ(scaled_size({1280, 720}, 0.5f), glm::ivec2(640, 360));
  // As a float, 720 * 0.65 comes out just under 468, so cutting off the fraction would lose a row.
  EXPECT_EQ(scaled_size({1280, 720}, 0.65f), glm::ivec2(832, 468));
  EXPECT_EQ(scaled_size({1, 3}, 0.25f), glm::ivec2(1, 1)) << "never empty";
}

TEST_F(SceneBatchTest, EachShapeTakesItsNearestPointLightsUpToTheQualitysCap) {
  add_camera({0, 1, -10}, {});
  MeshRenderer& left = add_mesh({-4, 0, 0});
  MeshRenderer& right = add_mesh({4, 0, 0});
  (void)left;
  (void)right;
  // Lamps hang at y = 1 with range 3. Those near x = -4 are 7 or more units from the right mesh,
  // too far to light it.
  const auto lamp = [&](float x, float intensity) -> PointLight& {
    Object& o = engine->create_object("Lamp");
    o.transform().set_position({x, 1, 0});
    PointLight& light = o.add_component<PointLight>();
    light.intensity = intensity;
    light.color = {1, 1, 1, 1};
    light.range = 3;
    return light;
  };
  lamp(-5, 1);
  lamp(-3, 2);
  lamp(-4.5f, 3);
  PointLight& far_right = lamp(5, 4);

  // The fourth quality value is the cap on point lights per shape. It does not shorten the batch's
  // own list, which still holds all four lamps.
  auto batch = build_scene_batch(*engine, kAspect, {1, false, 0, 2});
  ASSERT_TRUE(batch);
  ASSERT_EQ(batch->point_lights.size(), 4u);
  EXPECT_EQ(batch->point_lights[3].colour, vec3(4)) << "colour times intensity";
  ASSERT_EQ(batch->meshes.size(), 2u);
  const LightSet& l = batch->meshes[0].lights;
  ASSERT_EQ(l.count, 2) << "three reach the left shape, the cap is two";
  // Entries are positions in batch->point_lights, which follows the order the lamps were created
  // in. From the left mesh, lamp 2 is sqrt(0.5² + 1²) = 1.12 away, and lamps 0 and 1 are both 1.41
  // away, so the tie goes to 0.
  EXPECT_EQ(l.index[0], 2);
  EXPECT_EQ(l.index[1], 0) << "of two as near, the first in the scene";
  EXPECT_EQ(batch->meshes[1].lights.count, 1);

  // Fields changed at run time show in the next batch.
  far_right.range = 0.2f;
  batch = build_scene_batch(*engine, kAspect, {1, false, 0, 8});
  // With room for 8, the third lamp that the cap of 2 cut off is back.
  EXPECT_EQ(batch->meshes[0].lights.count, 3);
  EXPECT_EQ(batch->meshes[1].lights.count, 0) << "its one lamp no longer reaches it";
}

TEST(RenderQualityLights, LevelsCapThePointLightsByTheirCost) {
  const QualitySettings table;
  // The cap comes from the quality table's level, and the top level reaches the most a draw can
  // hold.
  EXPECT_EQ(render_quality(table.at(0), 4).point_lights, 2);
  EXPECT_EQ(render_quality(table.at(3), 4).point_lights, 4);
  EXPECT_EQ(render_quality(table.at(5), 4).point_lights, kMaxPointLightsPerDraw);
}

}  // namespace
}  // namespace wf::render
