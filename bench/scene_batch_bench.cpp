// Working out one frame of the 3D pass on the CPU for a busy view: 1,000
// shapes over a ground, with blob shadows, and 2,000 live particles that are
// simulated, turned into camera-facing quads and sorted back to front.
// Reported as the share of a 60 fps frame (wall time per frame over
// 16.67 ms, in percent).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "wf/core/engine.h"
#include "wf/render/particle_system.h"
#include "wf/render/scene_batch.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kShapes = 1000;
constexpr int kEmitters = 10;

void BM_scene_batch(benchmark::State& state) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  wf::Object& camera = engine.create_object("Camera");
  // build_scene_batch is given the engine but no camera, so the view has to come from a camera in
  // the scene.
  camera.set_tag("MainCamera");
  camera.transform().set_position({0, 10, -40});
  camera.transform().set_euler_degrees({15, 0, 0});
  camera.add_component<wf::render::Camera>();
  wf::Object& ground_object = engine.create_object("Ground");
  ground_object.transform().set_position({-100, 0, -100});
  wf::render::GroundRenderer& ground = ground_object.add_component<wf::render::GroundRenderer>();
  // 101 points a side, 2 units apart, make 100 cells and span 200 units, so a ground placed at
  // -100 reaches to 100. The heights below hold one value per point.
  ground.columns = ground.rows = 101;
  ground.cellSize = 2;
  ground.heights.assign(101 * 101, 0);
  for (int i = 0; i < kShapes; ++i) {
    wf::Object& o = engine.create_object("Shape" + std::to_string(i));
    // Forty shapes to a row, 4 units apart, in 25 rows: shape 41 is in column 1 of row 1, at x = 4
    // - 80 = -76 and z = 4 - 20 = -16.
    o.transform().set_position(
        {static_cast<float>(i % 40) * 4 - 80, 1, static_cast<float>(i / 40) * 4 - 20});
    o.add_component<wf::render::MeshRenderer>().primitive =
        static_cast<wf::render::Primitive>(i % 4);
  }
  std::vector<wf::render::ParticleSystem*> emitters;
  for (int i = 0; i < kEmitters; ++i) {
    wf::Object& o = engine.create_object("Sparks");
    o.transform().set_position({static_cast<float>(i) * 6 - 30, 1, 10});
    wf::render::ParticleSystem& sparks = o.add_component<wf::render::ParticleSystem>();
    // 200 particles a second living for 1 second settle at 200 live, which is also the cap. Ten
    // emitters give the 2,000.
    sparks.emissionRate = 200;
    sparks.lifetime = 1;
    sparks.maxParticles = 200;
    emitters.push_back(&sparks);
  }
  // 60 steps of 1/60 second cover one full lifetime, so the emitters have filled up before timing
  // starts.
  for (int i = 0; i < 60; ++i) {
    for (wf::render::ParticleSystem* e : emitters) e->simulate(kFrame, engine.random());
  }
  const wf::render::RenderQuality quality{1, true, 4};
  std::size_t quads = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The emitters are stepped directly and engine.frame() is not called, so no other per-frame
    // work enters the measurement.
    for (wf::render::ParticleSystem* e : emitters) e->simulate(kFrame, engine.random());
    const auto batch = wf::render::build_scene_batch(engine, 16.0f / 9.0f, quality);
    quads = batch->blended.size();
    benchmark::DoNotOptimize(batch->meshes.data());
  }
  state.counters["blended_quads"] = static_cast<double>(quads);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  // Average seconds per iteration over the budget: 1.667 ms against 16.67 ms reports 10.
  state.counters["frame_budget_pct"] =
      100.0 * elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}
BENCHMARK(BM_scene_batch)
    ->Name("scene_batch_1k_shapes_2k_particles_frame")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
