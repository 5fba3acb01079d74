// The per-frame figures of --stats: percentiles over the frames, each part
// on its own, and the allocations counted on the calling thread only.
#include "wf/stats/frame_stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "wf/stats/heap_counter.h"

namespace wf::stats {
namespace {

using ::testing::HasSubstr;

TEST(FrameStats, ReportsMedianP99AndMaxOfEachPart) {
  // The loop counts down so that the 100 ms frame is recorded first. That makes "max" and "max
  // after the first" differ: 100 against 99 ms, and 50 against 1 allocations.
  FrameStats stats(4);
  // 100 frames: logic takes 1..100 ms, the first and slowest frame allocates 50.
  for (int i = 100; i >= 1; --i) {
    stats.record({i / 1000.0, i == 100 ? 50u : 1u}, {0.002, 0});
  }
  const std::vector<std::string> lines = stats.report();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "stats: 100 frames");
  // This line adds both parts of each frame before ranking: 50 + 2, 99 + 2 and 100 + 2 ms. The
  // median of 1 to 100 is a recorded value, 50, not the average 50.5.
  EXPECT_THAT(lines[1],
              HasSubstr("median 52.000  p99 101.000  max 102.000  max after the first 101.000"));
  EXPECT_THAT(lines[2],
              HasSubstr("median 50.000  p99 99.000  max 100.000  max after the first 99.000"));
  EXPECT_THAT(lines[3], HasSubstr("median 2.000  p99 2.000  max 2.000"));
  EXPECT_THAT(lines[4], HasSubstr("median 1  p99 1  max 50  max after the first 1"));
  EXPECT_THAT(lines[5], HasSubstr("median 0  p99 0  max 0"));
}

TEST(FrameStats, GivesTheRenderThreadLinesOfItsOwnOnlyWhenItHasOne) {
  FrameStats stats(4);
  for (int i = 1; i <= 100; ++i) stats.record({0.001, 0}, {0.002, 0}, {i / 1000.0, 3});
  const std::vector<std::string> lines = stats.report();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_THAT(lines[1], HasSubstr("median 3.000"));  // the main thread's alone
  EXPECT_THAT(lines[6], HasSubstr("render thread"));
  EXPECT_THAT(lines[6], HasSubstr("median 50.000  p99 99.000  max 100.000"));
  EXPECT_THAT(lines[7], HasSubstr("median 3  p99 3  max 3"));
}

TEST(HeapCounter, CountsTheCallingThreadsAllocations) {
  const std::uint64_t before = heap_allocations_on_this_thread();
  auto one = std::make_unique<int>(1);
  std::vector<int> many(100);
  // One allocation comes from make_unique and one from the vector's buffer.
  EXPECT_EQ(heap_allocations_on_this_thread() - before, 2u);
  std::uint64_t counted_there = 0;
  std::thread([&counted_there] {
    // The count starts inside the thread, so what it took to launch the thread is left out. The
    // join lets counted_there be read without a race.
    const std::uint64_t start = heap_allocations_on_this_thread();
    std::vector<int> elsewhere(10);
    counted_there = heap_allocations_on_this_thread() - start;
  }).join();
  EXPECT_EQ(counted_there, 1u);
}

TEST(PartTimer, ReadsAllocationsAndCpuTimeSinceItStarted) {
  const PartTimer timer;
  auto kept = std::make_unique<double>(2.0);
  // volatile keeps the loop from being optimised away, so there is CPU time to measure.
  volatile double sink = 0;
  for (int i = 0; i < 200000; ++i) sink = sink + *kept * i;
  const PartTimer::Reading reading = timer.stop();
  EXPECT_EQ(reading.allocations, 1u);
  EXPECT_GT(reading.cpu_seconds, 0.0);
}

}  // namespace
}  // namespace wf::stats
