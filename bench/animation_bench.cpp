// Evaluating 1,000 animation state machines per frame, as a crowd of walking
// characters: every frame each gets its damped speed, run and turn inputs,
// the machines change state now and then (with blends), move by root motion
// and call their footstep events. Reported as the share of a 60 fps frame
// (wall time per frame over 16.67 ms, in percent).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "wf/animation/state_machine.h"
#include "wf/core/engine.h"
#include "wf/core/reflect.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMachines = 1000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

constexpr const char* kLocomotion = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Run", "type": "bool"},
                 {"name": "mouseX", "type": "float"}],
  "states": [
    {"name": "Idle", "clip": {"name": "idle", "length": 2.0, "loop": true}},
    {"name": "Walk", "clip": {"name": "walk", "length": 1.0, "loop": true},
     "motion": [{"velocity": [0, 0, 1.6], "times": ["Speed"]}, {"turn": 90, "times": ["mouseX"]}],
     "events": [{"time": 0.25, "call": "footStep"}, {"time": 0.75, "call": "footStep"}]},
    {"name": "Run", "clip": {"name": "run", "length": 0.7, "loop": true},
     "motion": [{"velocity": [0, 0, 4.2], "times": ["Speed"]}, {"turn": 90, "times": ["mouseX"]}],
     "events": [{"time": 0.2, "call": "footStep"}, {"time": 0.55, "call": "footStep"}]}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Speed", "test": "greater", "value": 0.1}]},
    {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Speed", "test": "less", "value": 0.1}]},
    {"from": "Walk", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "Run"}]},
    {"from": "Run", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Run", "test": "false"}]}]})";

class Feet : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Feet)
  void footStep() { ++steps; }
  int steps = 0;
};
void Feet::describe(wf::TypeBuilder<Feet>& t) {
  t.method("footStep", &Feet::footStep);
}
WF_REGISTER_COMPONENT(Feet);

class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "wf-anim-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    fs::create_directories(path_ / "assets");
    std::ofstream(path_ / "assets/locomotion.json") << kLocomotion;
  }
  ~DataFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void BM_state_machines(benchmark::State& state) {
  const DataFolder folder;
  wf::EngineConfig config;
  config.data_folder = folder.path();
  wf::Engine engine(config);
  engine.time().set_fixed_delta(1000.0f);  // no physics steps: this is the animation's cost
  std::vector<wf::animation::AnimationStateMachine*> machines;
  for (int i = 0; i < kMachines; ++i) {
    wf::Object& o = engine.create_object("walker");
    o.set_active(false);
    o.add_component<Feet>();
    auto& m = o.add_component<wf::animation::AnimationStateMachine>();
    m.controller.name = "assets/locomotion.json";
    o.set_active(true);
    machines.push_back(&m);
  }
  engine.frame(kFrame);
  if (engine.failed()) state.SkipWithError(engine.failure().c_str());

  long frame = 0;
  const auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Each walker changes its mind about every two seconds, out of step with the others.
    for (int i = 0; i < kMachines; ++i) {
      const long phase = (frame + i * 7) % 240;
      wf::animation::AnimationStateMachine& m = *machines[static_cast<std::size_t>(i)];
      m.set_float("Speed", phase < 200 ? 1.0f : 0.0f, 0.1f, kFrame);
      m.set_bool("Run", phase > 100 && phase < 160);
      m.set_float("mouseX", phase < 120 ? 0.3f : -0.3f, 0.3f, kFrame);
    }
    engine.frame(kFrame);
    ++frame;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  state.counters["frame_budget_pct"] =
      100.0 * elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetSeconds;
}
BENCHMARK(BM_state_machines)->Name("state_machines_1k_frame")->Unit(benchmark::kMicrosecond);

}  // namespace
