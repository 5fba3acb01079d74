// Reading controller and clip files: every problem names its key; the
// game's own files all read; a machine whose file cannot be read stops the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "animation_scene.h"
#include "wf/animation/clip_library.h"
#include "wf/animation/controller.h"
#include "wf/animation/pose.h"

namespace wf::animation::test {
namespace {

// The smallest state the parser accepts: a name and a clip longer than zero, with no motion or
// events. Cases built on it can only fail over the text they add themselves.
constexpr const char* kState = R"({"name": "A", "clip": {"name": "a", "length": 1}})";

// Closes the states array and puts rest inside the top-level object, so rest must be empty or
// begin with a comma. With an empty rest the result is a complete controller with the single state
// "A", which the scene tests below use as a valid file.
std::string with_states(const std::string& rest) {
  return std::string(R"({"states": [)") + kState + "]" + rest + "}";
}

// The text is a whole file. The problem is the exact message expected, with the path to the faulty
// key in front of it.
struct BadFile {
  std::string text;
  std::string problem;
};

class BadController : public ::testing::TestWithParam<BadFile> {};

// parse_controller reports failure in two ways, a null result and a message in its out parameter,
// and both are checked. The message must match in full, so a change to any wording or key path in
// the parser has to be made here too.
TEST_P(BadController, NamesTheKeyAndTheProblem) {
  std::string problem;
  EXPECT_EQ(parse_controller(GetParam().text, problem), nullptr);
  EXPECT_EQ(problem, GetParam().problem);
}

// Indices in the key paths count from zero, so the repeated state is states[1]. Each text should
// hold just the fault it names: the transition to "B" has an exit_time so that it is not refused
// for lacking a condition, and the event at 1.5 is wrong because its clip lasts 1. The nesting
// case opens 40 arrays against a limit of 32 and closes all of them, so depth and not a missing
// bracket is what gets reported; it is a limit on the whole text and names no key.
INSTANTIATE_TEST_SUITE_P(
    Files, BadController,
    ::testing::Values(
        BadFile{R"({"states": []})", "states: a controller needs a state"},
        BadFile{R"({"clips": []})", "clips: unknown key"},
        BadFile{R"({"states": [{"name": "A", "clip": {"name": "a", "length": 0}}]})",
                "states[0].clip.length: expected a length above zero"},
        BadFile{
            R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}, "events": [{"time": 1.5, "call": "x"}]}]})",
            "states[0].events[0].time: expected a time within the clip"},
        BadFile{with_states(R"(, "parameters": [{"name": "P", "type": "double"}])"),
                "parameters[0].type: expected float, int, bool or trigger, got \"double\""},
        BadFile{
            with_states(R"(, "parameters": [{"name": "P", "type": "trigger", "default": true}])"),
            "parameters[0].default: a trigger starts cleared and has no default"},
        BadFile{with_states(R"(, "transitions": [{"from": "A", "to": "B", "exit_time": 1}])"),
                "transitions[0].to: no state \"B\""},
        BadFile{with_states(R"(, "transitions": [{"from": "A", "to": "A"}])"),
                "transitions[0]: a transition needs a condition or an exit time"},
        BadFile{
            with_states(R"(, "parameters": [{"name": "P", "type": "float"}],
                 "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "test": "true"}]}])"),
            "transitions[0].conditions[0].test: \"true\" does not apply to this parameter's type"},
        BadFile{with_states(R"(, "parameters": [{"name": "P", "type": "int"}],
                 "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "test": "equals", "value": 1.5}]}])"),
                "transitions[0].conditions[0].value: expected a whole number"},
        BadFile{
            with_states(
                R"(, "transitions": [{"from": "A", "to": "A", "to_self": true, "exit_time": 1}])"),
            "transitions[0].to_self: only \"any\" transitions take to_self"},
        BadFile{
            R"({"states": [{"name": "A", "clip": {"name": "a", "length": 1}, "motion": [{"times": ["Speed"]}]}]})",
            "states[0].motion[0].times[0]: no parameter \"Speed\""},
        BadFile{R"({"states": [)" + std::string(kState) + "," + kState + "]}",
                "states[1]: a second state named \"A\""},
        BadFile{std::string(40, '[') + std::string(40, ']'),
                "values nest too deeply (more than 32 levels)"}));

// The first clip has neither a length nor a key and is refused for the length. The second lacks
// both too, yet its wrap must be the problem named, so the order of the parser's checks matters
// here. In the third, the key at 0.5 follows one at 1 and the later of the two, keys[1], is
// blamed. The last ends at 0.5 with a key at 1.
TEST(BadClips, NameTheKeyAndTheProblem) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {R"({"clips": [{"name": "a", "tracks": []}]})", "clips[0]: a clip needs a length above zero"},
      {R"({"clips": [{"name": "a", "wrap": "pingpong", "tracks": []}]})",
       "clips[0].wrap: expected once, loop or hold, got \"pingpong\""},
      {R"({"clips": [{"name": "a", "tracks": [{"keys": [{"time": 1, "position": [0, 0, 0]},
                                                       {"time": 0.5, "position": [1, 0, 0]}]}]}]})",
       "clips[0].tracks[0].keys[1]: keys must come in rising time order"},
      {R"({"clips": [{"name": "a", "length": 0.5, "tracks": [{"keys": [{"time": 1, "scale": [1, 1, 1]}]}]}]})",
       "clips[0].length: shorter than the clip's keys"},
  };
  for (const auto& c : cases) {
    std::string problem;
    // All cases share one test, so the text is printed to show which of them was wrongly accepted.
    EXPECT_EQ(parse_clip_library(c.text, problem), nullptr) << c.text;
    EXPECT_EQ(problem, c.problem);
  }
}

// A file that cannot be opened gives an empty string and no error here, so it is left to the
// parser to refuse it.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Walks the real asset folder, so a new file is covered as soon as it is added. A missing folder
// makes the iterator throw, which also fails the test.
TEST(GameFiles, EveryControllerAndClipFileReads) {
  const std::filesystem::path folder = std::filesystem::path(WF_SOURCE_DIR) / "assets/animation";
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    // Adds the file's path to any failure below, since the parser's message names only the key.
    SCOPED_TRACE(entry.path().string());
    std::string problem;
    const std::string text = read_file(entry.path());
    const std::string folder_name = entry.path().parent_path().filename().string();
    // The path alone decides which parser a file gets. Only the folder directly above it counts:
    // clips/walk.json is a clip file, while clips/hero/walk.json would be read as a controller. A
    // stem such as hero_clips marks a clip file in whatever folder it lies.
    const bool clip_file =
        folder_name == "clips" || entry.path().stem().string().ends_with("_clips");
    // The clip test comes first, so poses/run_clips.json would go to the clip parser. Whatever
    // matches neither rule must be a controller, and a .json file of another kind in this folder
    // would fail here.
    const bool ok = clip_file                ? parse_clip_library(text, problem) != nullptr
                    : folder_name == "poses" ? parse_pose_library(text, problem) != nullptr
                                             : parse_controller(text, problem) != nullptr;
    EXPECT_TRUE(ok) << problem;
    ++read;
  }
  // Without this the test would pass on a folder that holds no .json files, having checked
  // nothing.
  EXPECT_GT(read, 0);
}

using ControllerFiles = AnimationScene;

// The state has no clip, so the parser stops at states[0].clip. The failure must lead from the
// object to the field, then to the file, then to the key, so that an author can find the fault
// from this one line.
TEST_F(ControllerFiles, AMachineWhoseFileCannotBeReadStopsTheGame) {
  data.write("assets/broken.json", R"({"states": [{"name": "A"}]})");
  load("scenes/broken.json", R"({"objects": [{"name": "Hero", "components": [
    {"type": "AnimationStateMachine", "fields": {"controller": "assets/broken.json"}}]}]})");
  EXPECT_EQ(engine->failure(),
            "\"/Hero\": field \"AnimationStateMachine.controller\": assets/broken.json: "
            "states[0].clip: missing");
}

// The component exists before it has a controller name, unlike one loaded from a scene with its
// fields filled in. The machine must therefore wait to read its file, and must not log the empty
// name it had at first.
TEST_F(ControllerFiles, AMachineAddedByCodeReadsTheControllerItIsGivenAfterwards) {
  data.write("assets/later.json", with_states(""));
  auto& m = engine->create_object("Late").add_component<AnimationStateMachine>();
  m.controller.name = "assets/later.json";
  // One frame gives the machine its chance to read the file and enter its first state.
  frames(1);
  EXPECT_EQ(m.state(), "A");
  // The message after << is evaluated only when the check fails, and then the log has a line, so
  // front() is never called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// The first scene has two machines on one file and causes it to be read. The later scene then
// shows that the reading is kept across loads.
TEST_F(ControllerFiles, MachinesShareOneReadingOfTheirFile) {
  data.write("assets/shared.json", with_states(""));
  load("scenes/two.json", R"({"objects": [
    {"name": "One", "components": [{"type": "AnimationStateMachine", "fields": {"controller": "assets/shared.json"}}]},
    {"name": "Two", "components": [{"type": "AnimationStateMachine", "fields": {"controller": "assets/shared.json"}}]}]})");
  // Rewriting the file changes nothing for machines made later in the run.
  data.write("assets/shared.json", "not json");
  // A second reading would meet "not json" and stop the game, so a running engine and a machine in
  // state "A" prove that the earlier reading was used.
  load("scenes/three.json", R"({"objects": [
    {"name": "Three", "components": [{"type": "AnimationStateMachine", "fields": {"controller": "assets/shared.json"}}]}]})");
  EXPECT_FALSE(engine->failed()) << engine->failure();
  EXPECT_EQ(engine->find("/Three")->get_component<AnimationStateMachine>()->state(), "A");
}

}  // namespace
}  // namespace wf::animation::test
