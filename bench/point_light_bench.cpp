// The lit pass's CPU side with point lights: 1,000 shapes in a room of
// lamps, each shape given its nearest lights, with 8 lamps against 1 on the
// same scene (ratio = cost(8) / cost(1)). "lights_per_shape" proves the
// eight-lamp run lit its shapes by more lights. The GPU's shading of the
// extra lights is not measured here (the benchmarks run without a driver).
#include <benchmark/benchmark.h>

#include <string>

#include "wf/core/engine.h"
#include "wf/render/point_light.h"
#include "wf/render/scene_batch.h"

namespace {

void lit_batch(benchmark::State& state, int lamps) {
  wf::EngineConfig config;
  config.data_folder = ".";
  wf::Engine engine(config);
  wf::Object& camera = engine.create_object("Camera");
  camera.set_tag("MainCamera");
  camera.transform().set_position({0, 10, -40});
  camera.transform().set_euler_degrees({15, 0, 0});
  camera.add_component<wf::render::Camera>();
  for (int i = 0; i < 1000; ++i) {
    wf::Object& o = engine.create_object("Shape" + std::to_string(i));
    o.transform().set_position(
        {static_cast<float>(i % 40) * 4 - 80, 1, static_cast<float>(i / 40) * 4 - 20});
    o.add_component<wf::render::MeshRenderer>();
  }
  for (int i = 0; i < lamps; ++i) {
    wf::Object& o = engine.create_object("Lamp");
    o.transform().set_position({static_cast<float>(i) * 4 - 16, 3, 20});
    o.add_component<wf::render::PointLight>().range = 60;
  }
  const wf::render::RenderQuality quality{1, false, 0, wf::render::kMaxPointLightsPerDraw};
  double lit = 0;
  for (auto _ : state) {
    const auto batch = wf::render::build_scene_batch(engine, 16.0f / 9.0f, quality);
    long total = 0;
    for (const wf::render::MeshDraw& draw : batch->meshes) total += draw.lights.count;
    lit = static_cast<double>(total) /
          static_cast<double>(std::max<std::size_t>(batch->meshes.size(), 1));
    benchmark::DoNotOptimize(batch->meshes.data());
  }
  state.counters["lights_per_shape"] = lit;
}

void BM_lit_8(benchmark::State& state) {
  lit_batch(state, 8);
}
void BM_lit_1(benchmark::State& state) {
  lit_batch(state, 1);
}
BENCHMARK(BM_lit_8)->Name("lit_batch_8_vs_1_point_lights/engine")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_lit_1)->Name("lit_batch_8_vs_1_point_lights/baseline")->Unit(benchmark::kMicrosecond);

}  // namespace
