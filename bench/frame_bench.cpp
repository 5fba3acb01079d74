// The per-frame cost of the engine's dispatch and of its routines, each
// against the plain loop a hand-written game would run instead.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/reflect.h"
#include "wf/stats/heap_counter.h"

namespace {

// Sets how many components each populated engine gets. The benchmark names spell out 10k as plain
// text, so a new count here needs those names changed too.
constexpr int kCount = 10'000;
constexpr float kFrame = 1.0f / 60.0f;

// The smallest per-frame step there is, one increment, so the measured time is nearly all the cost
// of reaching it.
class Ticker : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Ticker)
  // Out of line, so that the plain loop below calls it as the engine does.
  [[gnu::noinline]] void on_update() override { ++ticks; }
  int ticks = 0;
};
void Ticker::describe(wf::TypeBuilder<Ticker>&) {}
WF_REGISTER_COMPONENT(Ticker);

class Idle : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Idle)
};
void Idle::describe(wf::TypeBuilder<Idle>&) {}
WF_REGISTER_COMPONENT(Idle);

// Does the same work as Ticker, but from a routine that is suspended and resumed instead of an
// overridden update.
class Waiter : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Waiter)
  wf::Routine tick_forever() {
    // The co_await is what ends each pass: the routine gives control back there and adds one tick
    // per resume. Without it the first resume would never return.
    for (;;) {
      ++ticks;
      co_await wf::next_frame();
    }
  }
  int ticks = 0;
};
void Waiter::describe(wf::TypeBuilder<Waiter>&) {}
WF_REGISTER_COMPONENT(Waiter);

wf::EngineConfig quiet_config() {
  wf::EngineConfig config;
  config.data_folder = ".";
  return config;
}

// Fills the engine with kCount objects holding one T each. The returned pointers are borrowed, so
// they must not be used once the engine is gone.
template <typename T>
std::vector<T*> populate(wf::Engine& engine) {
  engine.time().set_fixed_delta(1000.0f);  // no physics steps in these frames
  std::vector<T*> components;
  components.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    components.push_back(&engine.create_object("o").add_component<T>());
  }
  // Run here so that the one-time start work stays out of the callers' timed loops.
  engine.frame(kFrame);  // start steps
  return components;
}

void BM_update_dispatch_engine(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  populate<Ticker>(engine);
  for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_update_dispatch_engine)->Name("update_dispatch_10k/engine");

void BM_update_dispatch_baseline(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  const std::vector<Ticker*> components = populate<Ticker>(engine);
  for (auto _ : state) {
    // Calls through the base pointer, so the virtual call stays part of the baseline and only the
    // engine's own bookkeeping differs.
    for (wf::Component* c : components) c->on_update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_update_dispatch_baseline)->Name("update_dispatch_10k/baseline");

// Components with no per-frame step should leave an almost empty frame.
void BM_idle_components_frame(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  populate<Idle>(engine);
  for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_idle_components_frame)->Name("idle_components_10k_frame");

void BM_empty_frame(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  // Set by hand because populate, which does this for the other benchmarks, isn't called here.
  engine.time().set_fixed_delta(1000.0f);
  for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_empty_frame)->Name("empty_frame");

void BM_routines_engine(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  for (Waiter* w : populate<Waiter>(engine)) w->start_routine(w->tick_forever());
  // One untimed frame after the routines are started, so that first-frame work isn't counted in
  // the allocations below.
  engine.frame(kFrame);
  const std::uint64_t before = wf::stats::heap_allocations_on_this_thread();
  for (auto _ : state) engine.frame(kFrame);
  const std::uint64_t made = wf::stats::heap_allocations_on_this_thread() - before;
  // An average over all iterations: 5 allocations in 1,000 frames show as 0.005, so even a rare
  // one leaves a trace.
  state.counters["allocations_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_routines_engine)->Name("resume_routines_10k/engine");

// The wait of a million seconds equals about 60 million frames of 1/60 s, so no sleeper wakes
// during a run.
class Sleeper : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Sleeper)
  static wf::Routine sleep_long() { co_await wf::wait_seconds(1.0e6f); }
};
void Sleeper::describe(wf::TypeBuilder<Sleeper>&) {}
WF_REGISTER_COMPONENT(Sleeper);

// Routines that sleep should cost a frame nothing: against an empty frame.
void BM_sleeping_routines_engine(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  for (Sleeper* s : populate<Sleeper>(engine)) s->start_routine(Sleeper::sleep_long());
  for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_sleeping_routines_engine)->Name("sleeping_routines_10k/engine");

// Holds no objects at all, so the comparison also charges the engine side for having 10,000
// components present.
void BM_sleeping_routines_baseline(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  engine.time().set_fixed_delta(1000.0f);
  for (auto _ : state) engine.frame(kFrame);
}
BENCHMARK(BM_sleeping_routines_baseline)->Name("sleeping_routines_10k/baseline");

// The same work on the same components, as std::functions a game could keep.
void BM_routines_baseline(benchmark::State& state) {
  wf::Engine engine(quiet_config());
  std::vector<std::function<void()>> steps;
  steps.reserve(kCount);
  // Each step keeps a bare pointer to its component. The engine is declared before the vector and
  // so outlives it. The routines themselves are never started here.
  for (Waiter* w : populate<Waiter>(engine)) steps.emplace_back([w] { ++w->ticks; });
  for (auto _ : state) {
    for (const auto& step : steps) step();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_routines_baseline)->Name("resume_routines_10k/baseline");

}  // namespace
