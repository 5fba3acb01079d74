// The executable as a user runs it: exit codes, error messages, the data
// folder switch and byte-for-byte repeatable dumps.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_data.h"
#include "wf/core/prefs.h"

namespace {

using ::testing::HasSubstr;

// Starts the wildfight executable as a child process and judges it by what it leaves behind: its
// exit code, its text and its files. start_game forks and redirects the output to a file,
// wait_for_game reaps the child and then reads that file, and run_game does one after the other.
// The fixture puts the headless switch and a scratch progress file in front of each test's own
// arguments. The runs of one test share that progress file and output.txt, so what an earlier run
// saved is there for the next one unless the test removes it.
struct RunResult {
  // Stays -1 for a child that did not exit by itself, such as one ended by the alarm. Real exit
  // codes run from 0 to 255, so no run can return it.
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

// What the child's standard output and error are: the output file, or
// closed, or a device that takes no bytes.
enum class Stream { to_file, closed, full };

struct Streams {
  Stream out = Stream::to_file;
  Stream err = Stream::to_file;
};

// Starts wildfight with `args` (no shell involved), its output going to
// `output_file`. A game that hangs is stopped by an alarm after two minutes.
pid_t start_game(const std::vector<std::string>& args, const std::filesystem::path& output_file,
                 Streams streams = {}) {
  // execv takes bare pointers, so this vector owns the characters. The pointers are taken only
  // once it is full: growing it could move the strings and leave earlier pointers dangling.
  std::vector<std::string> argv_text{WF_WILDFIGHT_EXE};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The argument arrays are built before the fork, so the child has its own copy of them and only
  // makes system calls until it becomes the game.
  const pid_t child = ::fork();
  if (child == 0) {
    // O_TRUNC drops the text of an earlier run. When both streams go to this file they share one
    // open file and so one write position, which makes their texts follow each other instead of
    // overwriting.
    const int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Writing to /dev/full fails as it would on a disk with no space left, while opening it
    // succeeds.
    const int full = ::open("/dev/full", O_WRONLY);
    // dup2 gives the stream's number a copy of the descriptor, so the two originals can be closed
    // afterwards and the game inherits only the standard numbers.
    for (const auto& [fd, stream] : {std::pair{1, streams.out}, std::pair{2, streams.err}}) {
      if (stream == Stream::closed) {
        ::close(fd);
      } else {
        ::dup2(stream == Stream::full ? full : out, fd);
      }
    }
    ::close(out);
    ::close(full);
    ::alarm(120);  // kept across exec
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Only the parent gets here. The child has become the game, or has left with 127 through _exit,
  // which skips the test program's own exit handlers and buffered output.
  return child;
}

// Call it once for each child, since waiting reaps the process. The file is read only after the
// child has ended, so the text is complete.
RunResult wait_for_game(pid_t child, const std::filesystem::path& output_file) {
  int status = 0;
  ::waitpid(child, &status, 0);
  RunResult result;
  // The exit status means something only for a normal exit, hence the test before it is taken out.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream text;
  text << std::ifstream(output_file).rdbuf();
  result.output = text.str();
  return result;
}

// Runs wildfight with `args`, collecting its output.
RunResult run_game(const std::vector<std::string>& args, const std::filesystem::path& output_file,
                   Streams streams = {}) {
  return wait_for_game(start_game(args, output_file, streams), output_file);
}

// A missing file and an empty one both read as an empty string: nothing is inserted and no error
// is raised. Binary mode keeps the bytes as they are for the exact comparisons.
std::string read_file(const std::filesystem::path& file) {
  std::ostringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

class HeadlessRun : public ::testing::Test {
 protected:
  RunResult run(std::vector<std::string> args, Streams streams = {}) {
    // The defaults go in front, so a test's own --prefs comes after this one. The tests that pass
    // one expect theirs to be the one that counts.
    args.insert(args.begin(), {"--headless", "--prefs", (data.root() / "prefs.json").string()});
    return run_game(args, data.root() / "output.txt", streams);
  }
  // Holds what run() itself uses, prefs.json and output.txt, and the scripts, dumps and pictures
  // of the tests.
  wf::test::ScratchData data;
  // A data folder of the test's own, apart from the progress file.
  wf::test::ScratchData game;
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
    // Progress saved by the first run would be one more input to the second, so both start without
    // it.
    std::filesystem::remove(data.root() / "prefs.json");
  }
  // Two dumps that were never written would also compare equal, so emptiness is ruled out first.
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
  // The other half of the check: without --stats the report's prefix must not show up at all.
  EXPECT_THAT(run({"--frames", "5"}).output, ::testing::Not(HasSubstr("stats:")));
}

TEST_F(HeadlessRun, BrokenSceneStopsWithFileObjectAndField) {
  game.write_build_list({"scenes/bad.json"});
  game.write(
      "scenes/bad.json",
      R"({"objects": [{"name": "Box", "components": [{"type": "Label", "fields": {"fontSize": "big"}}]}]})");
  const RunResult r = run({"--data", game.root().string(), "--frames", "3"});
  // Any failing code will do here. What matters is that the message leads to the file, the
  // object's path and the field.
  EXPECT_NE(r.exit_code, 0);
  EXPECT_THAT(r.output, HasSubstr("scenes/bad.json"));
  EXPECT_THAT(r.output, HasSubstr("\"/Box\""));
  EXPECT_THAT(r.output, HasSubstr("Label.fontSize"));
}

TEST_F(HeadlessRun, AFontMissingFromTheDataFolderStopsTheStartNamingTheFile) {
  game.write_build_list({"scenes/empty.json"});
  game.write("scenes/empty.json", R"({"objects": []})");
  // The screenshot is what calls for the font: DataFolderSwitchRunsAnotherGame has no fonts in its
  // folder either, takes no picture and must exit with 0.
  const std::string shot = (data.root() / "shot.png").string();
  const RunResult r =
      run({"--data", game.root().string(), "--frames", "3", "--screenshot-at", "0:" + shot});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_THAT(r.output, HasSubstr((game.root() / "fonts" / "DejaVuSans.ttf").string()));
  EXPECT_THAT(r.output, ::testing::Not(HasSubstr("ran 3 frames")));
  // Together with the absent "ran 3 frames" this shows that the run stopped at its start and left
  // no picture.
  EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST_F(HeadlessRun, DataFolderSwitchRunsAnotherGame) {
  game.write_build_list({"scenes/only.json"});
  game.write("scenes/only.json", R"({"name": "Only", "objects": [{"name": "Lonely"}]})");
  const std::string dump = (data.root() / "dump.json").string();
  const RunResult r = run({"--data", game.root().string(), "--frames", "2", "--dump", dump});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The object exists only in this folder's scene, so its path in the dump proves which game ran.
  EXPECT_THAT(read_file(dump), HasSubstr("\"/Lonely\""));
}

TEST_F(HeadlessRun, MalformedScriptIsRefusedBeforeTheRunWithItsLineNumber) {
  data.write("input.txt", "0.5 key down Space\n1.0 key sideways Space\n");
  const RunResult r = run({"--frames", "2", "--input", (data.root() / "input.txt").string()});
  EXPECT_NE(r.exit_code, 0);
  EXPECT_THAT(r.output, HasSubstr("line 2"));
}

// The tests compare the file with this text byte for byte, so even a rewrite with the same meaning
// would be noticed.
constexpr std::string_view kProgress = R"({"version": 1, "entries": {"coins": {"int": 700}}})";

TEST_F(HeadlessRun, OutputsOverTheProgressOrTheDataAreRefusedBeforeAnythingIsWritten) {
  data.write("prefs.json", kProgress);
  const std::string prefs = (data.root() / "prefs.json").string();
  // An earlier copy set aside next to the progress file, named after it with a suffix. It is
  // protected as well, as the row with --log and this path checks.
  const std::string kept = prefs + ".corrupt-20260101T000000Z";
  data.write("prefs.json.corrupt-20260101T000000Z", "an earlier copy");
  // A second path to the same file: a comparison of path texts alone would let it through.
  std::filesystem::create_symlink(prefs, data.root() / "link.json");
  game.write_build_list({"scenes/only.json"});
  game.write("scenes/only.json", R"({"name": "Only", "objects": []})");
  const std::string folder = game.root().string();
  const std::string build = folder + "/scenes/build.json";
  const std::string script = (data.root() / "input.txt").string();
  data.write("input.txt", "0.5 key down Space\n");
  const std::string script_text = read_file(script);
  // The rows reach a protected file in different ways: by its own path, through the link, by
  // naming a folder instead of a file, by writing among the scenes of the data folder, and by
  // giving one path to two switches. "untouched" is the file whose bytes are compared before and
  // after that row.
  const struct {
    std::vector<std::string> args;
    std::string untouched;  // besides the progress file
  } cases[] = {
      {{"--log", prefs}, prefs},
      {{"--dump", prefs}, prefs},
      {{"--screenshot-at", "0:" + prefs}, prefs},
      {{"--log", (data.root() / "link.json").string()}, prefs},
      {{"--log", data.root().string()}, prefs},
      {{"--dump", WF_SOURCE_DIR}, prefs},
      {{"--data", folder, "--dump", folder + "/./"}, prefs},
      {{"--data", folder, "--log", build}, build},
      {{"--data", folder, "--dump", build}, build},
      {{"--data", folder, "--screenshot-at", "0:" + folder + "/scenes/shot.png"}, build},
      {{"--data", folder, "--prefs", folder + "/scenes/only.json"}, folder + "/scenes/only.json"},
      {{"--log", kept}, kept},
      {{"--log", prefs + ".lock"}, prefs},
      {{"--input", script, "--prefs", script}, script},
      {{"--input", script, "--dump", script}, script},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // Labels a failure with the last two arguments, the switch and path under test, so each row
    // needs at least two.
    SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
    const std::string before = read_file(c.untouched);
    // Keeps the run to one frame should the arguments be accepted after all.
    args.insert(args.end(), {"--frames", "1"});
    const RunResult r = run(args);
    // Exit code 2 is for a refused command line. Elsewhere in these tests 1 is for a file that
    // stops the run and 3 for a failed last save.
    EXPECT_EQ(r.exit_code, 2) << r.output;
    EXPECT_THAT(r.output, HasSubstr("would destroy it"));
    // Exactly one newline means the refusal is a single line with nothing after it.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    // Checked for every row, also for those aimed at another file, since no refused run may touch
    // the progress.
    EXPECT_EQ(read_file(prefs), kProgress);
    EXPECT_EQ(read_file(c.untouched), before);
    EXPECT_EQ(read_file(script), script_text);
    EXPECT_TRUE(std::filesystem::exists(game.root() / "scenes/only.json"));
  }
}

TEST_F(HeadlessRun, SilentlyMisleadingOptionsStopWithExitTwo) {
  std::filesystem::create_directory(data.root() / "folder");
  // No row limits the frames, because each must be refused before a run begins. An accepted one
  // that kept going would be stopped by the alarm and report -1 instead of 2.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--seconds", "1e30"},
                                             {"--input", (data.root() / "folder").string()},
                                             {"--prefs", ""}}) {
    SCOPED_TRACE(args[0]);
    const RunResult r = run(args);
    EXPECT_EQ(r.exit_code, 2) << r.output;
    // The message has to name the switch at fault, which is the first argument of each row.
    EXPECT_THAT(r.output, HasSubstr(args[0]));
  }
}

TEST_F(HeadlessRun, ProgressThatCannotBeKeptStopsTheRunAndIsLeftAlone) {
  const std::filesystem::path folder = data.root() / "saves";
  // The inner folder shows afterwards that the outer one was neither moved aside nor replaced by a
  // file.
  std::filesystem::create_directories(folder / "inside");
  const RunResult in_folder = run({"--prefs", folder.string(), "--frames", "2"});
  EXPECT_EQ(in_folder.exit_code, 1) << in_folder.output;
  EXPECT_THAT(in_folder.output, HasSubstr("is a folder"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside")) << "the folder is not renamed";

  data.write("prefs.json", kProgress);
  // This store plays the first game: it has the progress file open in the test's own process. It
  // must outlive the run below, or nothing would stand in the second game's way.
  const wf::PrefStore running((data.root() / "prefs.json").string());
  const RunResult second = run({"--frames", "2"});
  EXPECT_EQ(second.exit_code, 1) << second.output;
  EXPECT_THAT(second.output, HasSubstr("another running game"));
  EXPECT_EQ(read_file(data.root() / "prefs.json"), kProgress);
}

TEST_F(HeadlessRun, ALastSaveThatFailedGivesExitThree) {
  // A regular file where the path needs a folder: nothing can be created below "blocker", so
  // saving has to fail.
  data.write("blocker", "x");
  const RunResult r =
      run({"--prefs", (data.root() / "blocker" / "prefs.json").string(), "--frames", "2"});
  // A code of its own, 3, tells a run that lost its progress at the end from one that was stopped,
  // which gives 1.
  EXPECT_EQ(r.exit_code, 3) << r.output;
  EXPECT_THAT(r.output, HasSubstr("the last save of progress"));
}

// A closed standard stream would hand its number to the first file opened
// (the lock), and a stream that takes no bytes must not stop the game.
TEST_F(HeadlessRun, ClosedOrFullStandardStreamsLeaveTheProgressSavedAndTheLockEmpty) {
  const struct {
    const char* name;
    Streams streams;
  } cases[] = {
      {"standard error closed", {Stream::to_file, Stream::closed}},
      {"standard error full", {Stream::to_file, Stream::full}},
      {"standard output closed", {Stream::closed, Stream::to_file}},
      {"standard output full", {Stream::full, Stream::to_file}},
      {"both closed", {Stream::closed, Stream::closed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the file saved in the previous round could pass for this round's save.
    std::filesystem::remove(data.root() / "prefs.json");
    // --stats writes to standard output at the end, the host to standard error.
    const RunResult r = run({"--frames", "30", "--stats"}, c.streams);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    const wf::ParsedPrefs saved = wf::parse_prefs(read_file(data.root() / "prefs.json"));
    EXPECT_TRUE(saved.ok()) << saved.error;
    // Messages meant for a standard stream would end up in the lock file if it had been given that
    // stream's number.
    EXPECT_EQ(read_file(data.root() / "prefs.json.lock"), "");
  }
}

// Standard input closed too: the first file opened must not take number 0.
TEST_F(HeadlessRun, AllThreeStandardStreamsClosedStillSave) {
  // start_game leaves standard input open, so this test does its own fork and exec. There is no
  // output file here, and only the exit code and the saved files can be checked.
  std::vector<std::string> argv_text{WF_WILDFIGHT_EXE, "--headless",
                                     "--frames",       "10",
                                     "--prefs",        (data.root() / "prefs.json").string()};
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    for (int fd = 0; fd < 3; ++fd) ::close(fd);
    ::alarm(120);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal, the alarm's included, has no exit code to look at, so the test
  // stops here in that case.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(wf::parse_prefs(read_file(data.root() / "prefs.json")).ok());
  EXPECT_EQ(read_file(data.root() / "prefs.json.lock"), "");
}

// A stop asked of the headless game ends its run as its end would: the
// progress is saved and the exit is clean.
TEST_F(HeadlessRun, TermAndInterruptStopTheRunWithItsFinalSave) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    std::filesystem::remove(data.root() / "prefs.json");
    // The last round's output says "frames of" too: gone, it cannot pass for this one's.
    const std::filesystem::path output = data.root() / "output.txt";
    std::filesystem::remove(output);
    // Started without waiting, because the signal needs the process number while the game runs.
    // The length is meant to outlast the polling below, which gives up after 600 waits of 0.1 s,
    // about a minute.
    const pid_t child = start_game(
        {"--headless", "--prefs", (data.root() / "prefs.json").string(), "--seconds", "100000"},
        output);
    // Running once it has said how many frames it runs.
    for (int wait = 0; wait < 600 && read_file(output).find("frames of") == std::string::npos;
         ++wait) {
      ::usleep(100000);
    }
    ::usleep(300000);
    ::kill(child, signal);
    const RunResult r = wait_for_game(child, output);
    // A signal left to its default action would end the process without an exit code, giving -1,
    // so 0 shows that the game handled it.
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(wf::parse_prefs(read_file(data.root() / "prefs.json")).ok()) << r.output;
  }
}

// Files the run reads must be regular files of a sane size: a FIFO is
// refused by name, never waited on, and a giant is refused unread.
TEST_F(HeadlessRun, FontsAndScriptsThatAreNoSaneFilesAreRefusedByName) {
  game.write_build_list({"scenes/empty.json"});
  game.write("scenes/empty.json", R"({"objects": []})");
  std::filesystem::create_directories(game.root() / "fonts");
  const std::filesystem::path font = game.root() / "fonts" / "DejaVuSans.ttf";
  // Opening a FIFO to read normally blocks until something opens it to write, and nothing here
  // does. A game that waited on it would be stopped by the alarm and fail the exit code check.
  ASSERT_EQ(::mkfifo(font.c_str(), 0600), 0);
  const std::string shot = (data.root() / "shot.png").string();
  const RunResult fifo =
      run({"--data", game.root().string(), "--frames", "3", "--screenshot-at", "0:" + shot});
  EXPECT_EQ(fifo.exit_code, 1) << fifo.output;
  EXPECT_THAT(fifo.output, HasSubstr(font.string() + " is a FIFO"));

  const std::filesystem::path script = data.root() / "input.txt";
  // resize_file needs a file that exists, so an empty one is made first.
  std::ofstream(script).close();
  // One byte over the limit: 64 << 20 is 67108864, and the file is made 67108865 bytes long.
  std::filesystem::resize_file(script, (std::uintmax_t{64} << 20) + 1);  // sparse
  const RunResult giant = run({"--frames", "3", "--input", script.string()});
  EXPECT_EQ(giant.exit_code, 1) << giant.output;
  EXPECT_THAT(giant.output, HasSubstr(script.string() + " is larger than 64 MiB"));
}

// A second game refused the progress file says so in one line, and nothing after.
TEST_F(HeadlessRun, ARefusedProgressFileIsOneLineOfOutput) {
  data.write("prefs.json", kProgress);
  // Holds the progress file open for the whole test, as a running game would.
  const wf::PrefStore running((data.root() / "prefs.json").string());
  const RunResult second = run({"--frames", "2"});
  EXPECT_EQ(second.exit_code, 1) << second.output;
  // One newline in stdout and stderr together, so neither stream may add a second message.
  EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
  EXPECT_THAT(second.output, HasSubstr("another running game"));
}

}  // namespace
