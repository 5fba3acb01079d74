// The executable as a user runs it: exit codes, error messages, the data
// folder switch and byte-for-byte repeatable dumps.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_data.h"
#include "wf/core/prefs.h"

namespace {

using ::testing::HasSubstr;

// A run that was killed by a signal instead of exiting keeps exit_code at -1, which matches none
// of the codes 0 to 3 the tests ask for.
struct RunResult {
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

// Runs wildfight with `args` (no shell involved), collecting its output.
RunResult run_game(const std::vector<std::string>& args, const std::filesystem::path& output_file) {
  std::vector<std::string> argv_text{WF_WILDFIGHT_EXE};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // The pointers lead into argv_text's strings, so argv_text has to be complete before they are
  // taken and must not grow afterwards.
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  // Both descriptors are copies of one open file and share its offset, so errors and normal output
  // follow each other instead of overwriting. execv returns only on failure, and 127 then reaches
  // the parent as the exit code.
  if (child == 0) {
    const int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Waiting comes before reading: the output file is complete only once the child has ended.
  int status = 0;
  ::waitpid(child, &status, 0);
  RunResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream text;
  text << std::ifstream(output_file).rdbuf();
  result.output = text.str();
  return result;
}

// A missing file reads as an empty string, just like an empty one, so a caller that compares two
// files must first check that there is something in them.
std::string read_file(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

class HeadlessRun : public ::testing::Test {
 protected:
  // The fixture's switches go in front of the test's own. A test that passes --prefs again relies
  // on the later one winning, as the "saves" folder and "blocker" cases do.
  RunResult run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--prefs", (data.root() / "prefs.json").string()});
    return run_game(args, data.root() / "output.txt");
  }
  // GoogleTest builds a new fixture for each test, so prefs.json carries over between the runs of
  // one test but not into the next test.
  wf::test::ScratchData data;
};

TEST_F(HeadlessRun, SameInputsGiveTheSameDumpByteForByte) {
  data.write("input.txt", "0.5 key down Space\n0.6 key up Space\n");
  std::vector<std::string> dumps;
  for (int i = 0; i < 2; ++i) {
    const std::string dump = (data.root() / ("dump" + std::to_string(i) + ".json")).string();
    const RunResult r = run({"--seconds", "3", "--seed", "7", "--input",
                             (data.root() / "input.txt").string(), "--dump", dump});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    dumps.push_back(read_file(dump));
    // The first run's saved progress would be an input to the second, so it goes before the next
    // round.
    std::filesystem::remove(data.root() / "prefs.json");
  }
  // Two dumps that were never written would compare equal, so emptiness is ruled out first.
  ASSERT_FALSE(dumps[0].empty());
  EXPECT_EQ(dumps[0], dumps[1]);
  // Three seconds in, the splash has handed over to the campaign scene.
  EXPECT_THAT(dumps[0], HasSubstr("\"/Events\""));
  EXPECT_THAT(dumps[0], Not(HasSubstr("\"/Splash\"")));
}

TEST_F(HeadlessRun, StatsPrintFramesAndTheirFiguresAtTheEnd) {
  const RunResult result = run({"--frames", "90", "--stats"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("stats: 90 frames"));
  for (const char* figure :
       {"CPU ms per frame, all", "CPU ms per frame, game logic", "CPU ms per frame, drawing",
        "heap allocations per frame, game logic", "heap allocations per frame, drawing"}) {
    EXPECT_THAT(result.output, HasSubstr(figure)) << figure;
  }
  // The splash loads its first scene and builds the menu: that allocates.
  EXPECT_THAT(result.output, ::testing::Not(HasSubstr("game logic   median 0  p99 0  max 0 ")));
  // Without --stats the report must stay out of the output.
  EXPECT_THAT(run({"--frames", "5"}).output, ::testing::Not(HasSubstr("stats:")));
}

// fontSize holds text that is no number. The message has to lead to it in three steps: the scene
// file, the object's path and the component's field.
TEST_F(HeadlessRun, BrokenSceneStopsWithFileObjectAndField) {
  data.write_build_list({"scenes/bad.json"});
  data.write(
      "scenes/bad.json",
      R"({"objects": [{"name": "Box", "components": [{"type": "Label", "fields": {"fontSize": "big"}}]}]})");
  const RunResult r = run({"--data", data.root().string(), "--frames", "3"});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_THAT(r.output, HasSubstr("scenes/bad.json"));
  EXPECT_THAT(r.output, HasSubstr("\"/Box\""));
  EXPECT_THAT(r.output, HasSubstr("Label.fontSize"));
}

TEST_F(HeadlessRun, AFontMissingFromTheDataFolderStopsTheStartNamingTheFile) {
  data.write_build_list({"scenes/empty.json"});
  data.write("scenes/empty.json", R"({"objects": []})");
  const std::string shot = (data.root() / "shot.png").string();
  const RunResult r =
      run({"--data", data.root().string(), "--frames", "3", "--screenshot-at", "0:" + shot});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.output, HasSubstr((data.root() / "fonts" / "DejaVuSans.ttf").string()));
  // The missing summary line and the missing screenshot together show that the start stopped
  // before the frames ran.
  EXPECT_THAT(r.output, ::testing::Not(HasSubstr("ran 3 frames")));
  EXPECT_FALSE(std::filesystem::exists(shot));
}

// "Lonely" exists only in the scene written here, so finding it in the dump proves that the run
// took its build list and scene from this folder.
TEST_F(HeadlessRun, DataFolderSwitchRunsAnotherGame) {
  data.write_build_list({"scenes/only.json"});
  data.write("scenes/only.json", R"({"name": "Only", "objects": [{"name": "Lonely"}]})");
  const std::string dump = (data.root() / "dump.json").string();
  const RunResult r = run({"--data", data.root().string(), "--frames", "2", "--dump", dump});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_THAT(read_file(dump), HasSubstr("\"/Lonely\""));
}

TEST_F(HeadlessRun, MalformedScriptIsRefusedBeforeTheRunWithItsLineNumber) {
  data.write("input.txt", "0.5 key down Space\n1.0 key sideways Space\n");
  const RunResult r = run({"--frames", "2", "--input", (data.root() / "input.txt").string()});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_THAT(r.output, HasSubstr("line 2"));
}

// Tests compare this text byte for byte, so even a rewrite that kept the 700 coins but changed the
// spacing would be noticed.
constexpr std::string_view kProgress = R"({"version": 1, "entries": {"coins": {"int": 700}}})";

TEST_F(HeadlessRun, OutputsOverTheProgressOrTheDataAreRefusedBeforeAnythingIsWritten) {
  data.write("prefs.json", kProgress);
  const std::string prefs = (data.root() / "prefs.json").string();
  std::filesystem::create_symlink(prefs, data.root() / "link.json");
  // The cases reach the progress file directly, through a symbolic link and by the folder holding
  // it, then name the source folder and the data folder. The last is spelled with a trailing
  // "/./", so comparing path texts alone would miss it.
  const std::vector<std::vector<std::string>> cases = {
      {"--log", prefs},
      {"--dump", prefs},
      {"--screenshot-at", "0:" + prefs},
      {"--log", (data.root() / "link.json").string()},
      {"--log", data.root().string()},
      {"--dump", WF_SOURCE_DIR},
      {"--data", data.root().string(), "--dump", (data.root() / "." / "").string()},
  };
  // The copy is deliberate: the loop appends to args while the table stays const.
  for (std::vector<std::string> args : cases) {
    SCOPED_TRACE(args[1]);
    args.insert(args.end(), {"--frames", "1"});
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_THAT(r.output, HasSubstr("would destroy it"));
    EXPECT_EQ(read_file(prefs), kProgress);
  }
}

TEST_F(HeadlessRun, SilentlyMisleadingOptionsStopWithExitTwo) {
  std::filesystem::create_directory(data.root() / "folder");
  // Each value could pass a shallow check: 1e30 is a well-formed number, the folder does exist,
  // and an empty --prefs is still an argument.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--seconds", "1e30"},
                                             {"--input", (data.root() / "folder").string()},
                                             {"--prefs", ""}}) {
    SCOPED_TRACE(args[0]);
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_THAT(r.output, HasSubstr(args[0]));
  }
}

TEST_F(HeadlessRun, ProgressThatCannotBeKeptStopsTheRunAndIsLeftAlone) {
  const std::filesystem::path folder = data.root() / "saves";
  std::filesystem::create_directories(folder / "inside");
  const RunResult in_folder = run({"--prefs", folder.string(), "--frames", "2"});
  EXPECT_EQ(in_folder.exit_code, 1) << in_folder.output;
  EXPECT_THAT(in_folder.output, HasSubstr("is a folder"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside")) << "the folder is not renamed";

  data.write("prefs.json", kProgress);
  // This store stays open until the test ends, so the child meets a progress file that is already
  // in use.
  const wf::PrefStore running((data.root() / "prefs.json").string());
  const RunResult second = run({"--frames", "2"});
  EXPECT_EQ(second.exit_code, 1) << second.output;
  EXPECT_THAT(second.output, HasSubstr("another running game"));
  EXPECT_EQ(read_file(data.root() / "prefs.json"), kProgress);
}

TEST_F(HeadlessRun, ALastSaveThatFailedGivesExitThree) {
  // A plain file stands where a folder is needed, so saving below it fails whatever the user's
  // permissions are.
  data.write("blocker", "x");
  const RunResult r =
      run({"--prefs", (data.root() / "blocker" / "prefs.json").string(), "--frames", "2"});
  // Code 3 sets a failed final save apart from a refused start, 1, and refused options, 2.
  EXPECT_EQ(r.exit_code, 3) << r.output;
  EXPECT_THAT(r.output, HasSubstr("the last save of progress"));
}

}  // namespace
