/*
 * Measures the CPU time and heap allocations of parts of a frame and turns the readings into
 * report lines. A PartTimer notes two running totals at construction and stop() returns how far
 * they have moved; FrameStats stores the readings frame by frame. At the end report() draws one
 * figure per frame into a column, summarises it and formats a line. Both totals belong to the
 * calling thread, so a timer must be stopped on the thread that made it.
 */
#include "wf/stats/frame_stats.h"

#include <fmt/format.h>
#include <time.h>

#include <algorithm>
#include <cmath>

#include "wf/stats/heap_counter.h"

namespace wf::stats {
namespace {

struct Summary {
  double median = 0;
  double p99 = 0;
  double max = 0;
  double max_after_first = 0;
};

// Nearest-rank percentiles of `values` (taken by value: sorted here).
Summary summarise(std::vector<double> values) {
  Summary s;
  if (values.empty()) return s;
  // Must come before the sort, which loses track of which frame was first. With a single value it
  // stays 0.
  if (values.size() > 1) s.max_after_first = *std::max_element(values.begin() + 1, values.end());
  std::sort(values.begin(), values.end());
  // Ten values give rank ceil(5) = 5 for the median and ceil(9.9) = 10 for p99, the largest. An
  // even count thus takes the lower middle value, not an average.
  const auto rank = [&](double share) {
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(at, 1, values.size()) - 1];
  };
  s.median = rank(0.5);
  s.p99 = rank(0.99);
  s.max = values.back();
  return s;
}

// Reads `b` at each index of `a`, so `b` must be at least as long; record() keeps logic_ and
// drawing_ level.
template <typename F>
std::vector<double> column(const std::vector<PartTimer::Reading>& a,
                           const std::vector<PartTimer::Reading>& b, F&& value) {
  std::vector<double> out;
  out.reserve(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(value(a[i], b[i]));
  return out;
}

std::string line(std::string_view what, const Summary& s, double unit, int digits) {
  // Each nested {} takes the argument after its value as the number of decimals, so values and
  // `digits` must alternate.
  return fmt::format(
      "stats: {:<40} median {:.{}f}  p99 {:.{}f}  max {:.{}f}  max after the first {:.{}f}", what,
      s.median * unit, digits, s.p99 * unit, digits, s.max * unit, digits, s.max_after_first * unit,
      digits);
}

}  // namespace

double thread_cpu_seconds() {
  timespec now{};
  // A browser has no clock of one thread's CPU time: there the thread's wall
  // time stands for it, which is what the page's own profiler shows.
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

PartTimer::PartTimer()
    : cpu_start_(thread_cpu_seconds()), allocations_start_(heap_allocations_on_this_thread()) {}

// The start values stay as they are, so a second call gives the total since construction again.
PartTimer::Reading PartTimer::stop() const {
  return {thread_cpu_seconds() - cpu_start_,
          heap_allocations_on_this_thread() - allocations_start_};
}

FrameStats::FrameStats(std::size_t expected_frames) {
  // Recording past this count still works, but the lists then grow on the heap, and those
  // allocations can show up in the figures.
  logic_.reserve(expected_frames);
  drawing_.reserve(expected_frames);
  render_thread_.reserve(expected_frames);
}

void FrameStats::record(const PartTimer::Reading& logic, const PartTimer::Reading& drawing) {
  logic_.push_back(logic);
  drawing_.push_back(drawing);
}

void FrameStats::record(const PartTimer::Reading& logic, const PartTimer::Reading& drawing,
                        const PartTimer::Reading& render_thread) {
  record(logic, drawing);
  render_thread_.push_back(render_thread);
}

std::vector<std::string> FrameStats::report() const {
  using R = PartTimer::Reading;
  constexpr double kMs = 1000.0;
  // "all" adds logic and drawing within each frame before ranking, because the sum of two medians
  // is not the median of the sums. With no frames recorded the figures are 0.
  std::vector<std::string> lines{
      fmt::format("stats: {} frames", frames()),
      line("CPU ms per frame, all",
           summarise(column(logic_, drawing_,
                            [](const R& l, const R& d) { return l.cpu_seconds + d.cpu_seconds; })),
           kMs, 3),
      line("CPU ms per frame, game logic",
           summarise(column(logic_, drawing_, [](const R& l, const R&) { return l.cpu_seconds; })),
           kMs, 3),
      line("CPU ms per frame, drawing",
           summarise(column(logic_, drawing_, [](const R&, const R& d) { return d.cpu_seconds; })),
           kMs, 3),
      line("heap allocations per frame, game logic",
           summarise(
               column(logic_, drawing_,
                      [](const R& l, const R&) { return static_cast<double>(l.allocations); })),
           1, 0),
      line("heap allocations per frame, drawing",
           summarise(
               column(logic_, drawing_,
                      [](const R&, const R& d) { return static_cast<double>(d.allocations); })),
           1, 0),
  };
  if (!render_thread_.empty()) {
    // column() takes two lists, so the same one is passed twice and the second reading ignored.
    // These figures cover just the frames recorded with a render thread reading.
    lines.push_back(line("CPU ms per frame, render thread",
                         summarise(column(render_thread_, render_thread_,
                                          [](const R& r, const R&) { return r.cpu_seconds; })),
                         kMs, 3));
    lines.push_back(line(
        "heap allocations per frame, render thread",
        summarise(column(render_thread_, render_thread_,
                         [](const R& r, const R&) { return static_cast<double>(r.allocations); })),
        1, 0));
  }
  return lines;
}

}  // namespace wf::stats
