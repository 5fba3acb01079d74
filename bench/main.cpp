// Runs every benchmark, then prints the ratio of each measured pair:
// a benchmark named "<pair>/engine" against "<pair>/baseline".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      std::string name = run.benchmark_name();
      // Benchmarks timed by the wall clock (those that wait on the disk)
      // carry this suffix; the pair is the same.
      constexpr std::string_view kRealTime = "/real_time";
      if (name.ends_with(kRealTime)) name.resize(name.size() - kRealTime.size());
      const auto slash = name.rfind('/');
      if (slash == std::string::npos || run.run_type != Run::RT_Iteration) continue;
      const std::string side = name.substr(slash + 1);
      if (side == "engine" || side == "baseline") {
        times_[name.substr(0, slash)][side] = run.GetAdjustedRealTime();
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
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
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
