// Runs every benchmark, then prints the ratio of each measured pair:
// a benchmark named "<pair>/engine" against "<pair>/baseline", and of each
// size of a benchmark run at several sizes ("<name>/<size>") against the
// size before it, which reads how its cost grows.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace {

void strip_run_suffixes(std::string& name) {
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::string_view suffix : {"/real_time", "/manual_time"}) {
      if (name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
        stripped = true;
      }
    }
    const auto slash = name.rfind('/');
    if (slash != std::string::npos && name.compare(slash, 12, "/iterations:") == 0) {
      name.resize(slash);
      stripped = true;
    }
  }
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.benchmark_name();
      // Benchmarks timed by the wall clock (those that wait on the disk) or
      // by their own clock, and those with a fixed number of iterations,
      // carry suffixes after the side; the pair is the same.
      strip_run_suffixes(name);
      const auto slash = name.rfind('/');
      if (slash == std::string::npos || run.run_type != Run::RT_Iteration) continue;
      const std::string side = name.substr(slash + 1);
      if (side == "engine" || side == "baseline") {
        times_[name.substr(0, slash)][side] = run.GetAdjustedRealTime();
      }
      long size = 0;
      const char* end = side.data() + side.size();
      if (const auto read = std::from_chars(side.data(), end, size);
          read.ec == std::errc() && read.ptr == end) {
        sizes_[name.substr(0, slash)][size] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [pair, sides] : times_) {
      const auto engine = sides.find("engine");
      const auto baseline = sides.find("baseline");
      if (engine == sides.end() || baseline == sides.end() || baseline->second <= 0) continue;
      std::printf("ratio %-40s %.2fx\n", pair.c_str(), engine->second / baseline->second);
    }
    for (const auto& [family, times] : sizes_) {
      for (auto smaller = times.begin(), larger = std::next(smaller);
           larger != times.end() && smaller->second > 0; smaller = larger++) {
        const std::string growth = family + "_" + std::to_string(larger->first) + "_over_" +
                                   std::to_string(smaller->first);
        std::printf("ratio %-40s %.2fx\n", growth.c_str(), larger->second / smaller->second);
      }
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
  std::map<std::string, std::map<long, double>> sizes_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
