#pragma once
// Frame times as shares of a 60 Hz phone frame, for the benchmarks that time
// whole frames one by one: the median and the 99th percentile, in
// milliseconds and in percent of the frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace wf::bench {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Milliseconds since `start`.
inline double ms_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Sorts `frame_ms` and reports its median and p99 on `state`.
inline void report_frame_shares(benchmark::State& state, std::vector<double>& frame_ms) {
  if (frame_ms.empty()) return;
  std::sort(frame_ms.begin(), frame_ms.end());
  const double median = frame_ms[frame_ms.size() / 2];
  const double p99 = frame_ms[std::min(frame_ms.size() - 1, frame_ms.size() * 99 / 100)];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["median_share_pct"] = 100 * median / kFrameBudgetMs;
  state.counters["p99_share_pct"] = 100 * p99 / kFrameBudgetMs;
}

}  // namespace wf::bench
