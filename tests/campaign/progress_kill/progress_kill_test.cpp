// Kills the game at random moments while it buys fighters, pays for won
// fights and pays for watched videos, and reads the file after every kill:
// it parses and keeps the ledger rule, so it holds one save or the next,
// never half of a purchase or of a payout, and every video's reward the
// game had granted is in it. WF_PROGRESS_KILLS sets the number of kills (tools/
// progress_kill runs many more).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "ledger.h"
#include "prefs_files.h"

extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultKills = 10;

int kills_asked() {
  const char* text = std::getenv("WF_PROGRESS_KILLS");
  const int asked = text != nullptr ? std::atoi(text) : 0;
  return asked > 0 ? asked : kDefaultKills;
}

struct Child {
  pid_t pid = -1;
  std::vector<int> prices;
  int output = -1;  // the rest of what it prints, read once it is killed
};

// Reads the child's lines until it tells of a video's reward; returns the
// count it told, or -1 when none came within a minute.
int wait_for_a_video(int output) {
  std::string line;
  pollfd ready{output, POLLIN, 0};
  char c = 0;
  while (::poll(&ready, 1, 60000) == 1 && ::read(output, &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    std::istringstream words(line);
    std::string first;
    int coins = -1;
    if (words >> first >> coins && first == "videos") return coins;
    line.clear();
  }
  return -1;
}

// The last "videos N" the killed child printed, or `told` when it printed
// none after that.
int last_video_coins(int output, int told) {
  std::string text;
  char chunk[4096];
  for (ssize_t n = 0; (n = ::read(output, chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(output);
  int last = told;
  std::istringstream lines(text);
  for (std::string word; lines >> word;) {
    if (word == "videos") lines >> last;
  }
  return last;
}

// Starts the child on `file`; returns once it has opened the shop and told
// the prices, so every kill lands among purchases, payouts and rewards.
Child start_playing(const std::string& file) {
  Child child;
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return child;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  const char* argv[] = {WF_PROGRESS_KILL_CHILD, file.c_str(), nullptr};
  if (::posix_spawn(&child.pid, WF_PROGRESS_KILL_CHILD, &actions, nullptr, const_cast<char**>(argv),
                    environ) != 0) {
    child.pid = -1;
  }
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  std::string line;
  pollfd ready{pipe_ends[0], POLLIN, 0};
  char c = 0;
  while (child.pid > 0 && ::poll(&ready, 1, 60000) == 1 && ::read(pipe_ends[0], &c, 1) == 1 &&
         c != '\n') {
    line += c;
  }
  // Kept open: a closed pipe would stop the child at its next line.
  child.output = pipe_ends[0];
  std::istringstream words(line);
  std::string first;
  words >> first;
  for (int price = 0; words >> price;) child.prices.push_back(price);
  if (child.pid > 0 && (first != "prices" || child.prices.empty())) {
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, nullptr, 0);
    child.pid = -1;
  }
  if (child.pid <= 0) ::close(child.output);
  return child;
}

TEST(ProgressKillTest, EveryKillLeavesWholePurchasesPayoutsAndVideoRewards) {
  const int kills = kills_asked();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> wait_us(0, 150000);
  const wf::test::TempFolder folder;
  const std::string file = (folder.path() / "prefs.json").string();
  int bought_seen = 0;
  int paid_seen = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const Child child = start_playing(file);
    ASSERT_GT(child.pid, 0) << "the child did not start";
    // Rewards come every few rounds: the kill falls among them too.
    const int told = wait_for_a_video(child.output);
    ASSERT_GE(told, 0) << "no video's reward at kill " << kill;
    std::this_thread::sleep_for(std::chrono::microseconds(wait_us(random)));
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own at kill " << kill;
    const int granted = last_video_coins(child.output, told);

    const wf::ParsedPrefs parsed = wf::parse_prefs(wf::test::read_bytes(file));
    ASSERT_TRUE(parsed.ok()) << "kill " << kill << ": " << parsed.error;
    ASSERT_TRUE(parsed.dropped.empty()) << "kill " << kill;
    const std::string broken =
        kill::broken_rule(parsed.entries, static_cast<int>(child.prices.size()),
                          [&](int n) { return child.prices[static_cast<std::size_t>(n)]; });
    ASSERT_EQ(broken, "") << "kill " << kill << " left:\n" << wf::test::read_bytes(file);
    const auto saved_videos = parsed.entries.find("totalCoins");
    const int saved =
        saved_videos == parsed.entries.end() ? 0 : std::get<int>(saved_videos->second);
    ASSERT_GE(saved, granted) << "kill " << kill << ": a granted video reward was not saved";
    if (parsed.entries.contains("u1")) ++bought_seen;
    if (parsed.entries.contains("xp0")) ++paid_seen;
  }
  // Saves completed between the kills, or the rule was never put to the test.
  EXPECT_GT(paid_seen, 0);
  EXPECT_GT(bought_seen, 0);
}

}  // namespace
}  // namespace game
