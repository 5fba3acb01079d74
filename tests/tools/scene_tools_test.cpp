// The committed data that tools write is exactly what the tools write today:
// each tool runs into a temporary folder, and every file it writes must match
// its committed namesake byte for byte. Scene tools write flat scene files
// that live in scenes/; the figure tool writes a tree that mirrors the
// repository (scenes/templates/, assets/animation/poses/, scenes/).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_data.h"

extern char** environ;

namespace wf {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = WF_SOURCE_DIR;

// Every tools/make_*_scene, by file name, and the figure tool.
std::vector<std::string> data_tools() {
  std::vector<std::string> tools;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "tools")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("make_") && name.ends_with("_scene")) tools.push_back(name);
  }
  tools.push_back("make_figures");
  std::sort(tools.begin(), tools.end());
  return tools;
}

// Where the committed twin of a written file lives.
fs::path committed_twin(const std::string& tool, const fs::path& relative) {
  if (tool.ends_with("_scene")) return kSource / "scenes" / relative;
  return kSource / relative;
}

// Runs `tool` with `folder` as its one argument; its exit code, or -1.
int run_tool(const fs::path& tool, const fs::path& folder) {
  std::string program = "python3";
  std::string script = tool.string();
  std::string where = folder.string();
  char* argv[] = {program.data(), script.data(), where.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "line N: committed ... / written ...", for the first line that differs.
std::string first_difference(const fs::path& committed, const fs::path& written) {
  const std::vector<std::string> a = lines_of(committed);
  const std::vector<std::string> b = lines_of(written);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string left = i < a.size() ? a[i] : "<end of file>";
    const std::string right = i < b.size() ? b[i] : "<end of file>";
    if (left != right) {
      return "line " + std::to_string(i + 1) + ": committed " + left + " / written " + right;
    }
  }
  return "the line ends differ";
}

class DataTool : public ::testing::TestWithParam<std::string> {};

TEST_P(DataTool, WritesExactlyTheCommittedData) {
  test::ScratchData out;
  const fs::path tool = kSource / "tools" / GetParam();
  ASSERT_EQ(run_tool(tool, out.root()), 0) << tool;
  int written = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(out.root())) {
    if (!entry.is_regular_file()) continue;
    ++written;
    const fs::path committed = committed_twin(GetParam(), fs::relative(entry.path(), out.root()));
    ASSERT_TRUE(fs::exists(committed)) << committed << " is not committed";
    EXPECT_TRUE(slurp(committed) == slurp(entry.path()))
        << committed << " is not what " << GetParam() << " writes ("
        << first_difference(committed, entry.path()) << "); run the tool and commit its output";
  }
  EXPECT_GT(written, 0) << GetParam() << " wrote nothing into the folder it was given";
}

INSTANTIATE_TEST_SUITE_P(Tools, DataTool, ::testing::ValuesIn(data_tools()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace wf
