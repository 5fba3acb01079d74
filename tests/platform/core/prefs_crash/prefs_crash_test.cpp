#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "value_sets.h"

extern char** environ;

namespace wf {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Which set the file holds whole: 1 or 2, or 0 for anything else.
int whole_set_in(const fs::path& file) {
  const ParsedPrefs parsed = parse_prefs(read_bytes(file));
  if (!parsed.ok()) return 0;
  for (int which : {1, 2}) {
    if (parsed.entries == crash::value_set(which)) return which;
  }
  return 0;
}

// Starts the child saving to `file`; returns once it has loaded the file and
// begun to save, so the kill lands among saves however slowly it starts.
pid_t start_saving(const std::string& file) {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  const char* argv[] = {WF_PREFS_CRASH_CHILD, file.c_str(), nullptr};
  pid_t child = -1;
  if (::posix_spawn(&child, WF_PREFS_CRASH_CHILD, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
    child = -1;
  }
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  pollfd ready{pipe_ends[0], POLLIN, 0};
  char line[16];
  if (child > 0 &&
      (::poll(&ready, 1, 10000) != 1 || ::read(pipe_ends[0], line, sizeof line) <= 0)) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = -1;
  }
  ::close(pipe_ends[0]);
  return child;
}

struct LaneResult {
  std::string failure;  // empty when every run left a whole set
  int seen[3] = {};     // how often the file held set 1 or set 2
};

// Starts, waits for and kills the child `runs` times on one file, checking
// the file after every kill.
LaneResult run_lane(const fs::path& folder, int runs, unsigned seed) {
  const std::string file = (folder / "prefs.json").string();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> wait_us(0, 30000);
  LaneResult result;
  bool file_seen = false;
  for (int run = 0; run < runs; ++run) {
    const pid_t child = start_saving(file);
    if (child <= 0) {
      result.failure = "the child did not start";
      return result;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) {
      result.failure = "the child stopped on its own in run " + std::to_string(run);
      return result;
    }
    if (!fs::exists(file)) {
      // Only possible while no save has ever completed.
      if (!file_seen) continue;
      result.failure = "the file vanished in run " + std::to_string(run);
      return result;
    }
    file_seen = true;
    const int which = whole_set_in(file);
    if (which == 0) {
      result.failure = "run " + std::to_string(run) + " left a broken file:\n" + read_bytes(file);
      return result;
    }
    ++result.seen[which];
  }
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename();
    // The lock, and at most the temporary file of the last killed save.
    if (name != "prefs.json" && name != "prefs.json.lock" && !name.starts_with("prefs.json.tmp-"))
      result.failure = "unexpected file " + name;
  }
  return result;
}

// 200 kills in all, spread over lanes that run side by side on their own
// files so the test stays short while the child's start-up dominates.
TEST(PrefStoreCrashTest, KilledWhileSavingLeavesOneWholeSet) {
  constexpr int kLanes = 4;
  constexpr int kRunsPerLane = 50;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));

  std::string pattern = (fs::path(::testing::TempDir()) / "prefs-crash-XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  std::vector<LaneResult> results(kLanes);
  std::vector<std::thread> lanes;
  for (int lane = 0; lane < kLanes; ++lane) {
    const fs::path folder = root / std::to_string(lane);
    fs::create_directory(folder);
    lanes.emplace_back([&results, folder, lane, seed] {
      results[lane] = run_lane(folder, kRunsPerLane, seed + static_cast<unsigned>(lane));
    });
  }
  for (std::thread& lane : lanes) lane.join();
  fs::remove_all(root);

  int seen[3] = {};
  for (const LaneResult& result : results) {
    EXPECT_EQ(result.failure, "");
    seen[1] += result.seen[1];
    seen[2] += result.seen[2];
  }
  // Both sets must have been seen, or no save ever completed.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

}  // namespace
}  // namespace wf
