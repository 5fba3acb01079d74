// The scene loader: a well-formed file yields every kind of field, and each
// kind of broken file stops the load with one message naming the file, the
// object and the field, leaving nothing of the file behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "scratch_data.h"
#include "wf/core/engine.h"

namespace wf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes scene files into a scratch data folder, loads them through an engine and checks either
// the objects that result or the failure text and what is left behind. LoaderProbe has a described
// field for each kind of value under test, and LoaderOther serves as the target of its references
// and callbacks. The broken files come from a table of texts and expected message parts that one
// parameterized test walks through; further tests cover links, odd files and the build list. This
// counter is shared by all probes and reset by the fixture, so that a test can tell whether a
// failed load ran on_create on a probe. A failed load stops its engine, so tests that need several
// failures build an engine for each.
int& probes_created() {
  static int count = 0;
  return count;
}

enum class LoaderMode { slow, fast };
// These are the spellings a scene file uses for the mode field. The case with "medium" expects the
// error to list them as "slow, fast", so a change here must be made there too.
WF_ENUM_NAMES(LoaderMode, "slow", "fast");

class LoaderOther : public Component {
 public:
  WF_COMPONENT_TYPE(LoaderOther)
  ObjectRef taken;
  // Keeps the object passed in, which lets a test see that a callback's path argument arrived as a
  // reference to the right object.
  void Take(ObjectRef object) { taken = object; }
};
void LoaderOther::describe(TypeBuilder<LoaderOther>& t) {
  t.method("Take", &LoaderOther::Take);
}
WF_REGISTER_COMPONENT(LoaderOther);

// The value fields are set from a file's "fields" object through their described names. The member
// fired is not described, so a file cannot set it; it changes when Fire is called.
class LoaderProbe : public Component {
 public:
  WF_COMPONENT_TYPE(LoaderProbe)
  float speed = 0;
  int count = 0;
  LoaderMode mode = LoaderMode::slow;
  ObjectRef target;
  Ref<LoaderOther> other;
  std::vector<ObjectRef> targets;
  CallbackList onFire;
  int fired = 0;

  void Fire(int times) { fired += times; }
  // Failed loads are expected to leave this count at 0, even where the file holds probes with
  // faulty fields.
  void on_create() override { ++probes_created(); }
};
void LoaderProbe::describe(TypeBuilder<LoaderProbe>& t) {
  // The string is the key in the file and the second half of names such as "LoaderProbe.speed" in
  // the expected messages, so renaming a field breaks those cases.
  t.field("speed", &LoaderProbe::speed);
  t.field("count", &LoaderProbe::count);
  t.field("mode", &LoaderProbe::mode);
  t.field("target", &LoaderProbe::target);
  t.field("other", &LoaderProbe::other);
  t.field("targets", &LoaderProbe::targets);
  t.field("onFire", &LoaderProbe::onFire);
  t.method("Fire", &LoaderProbe::Fire);
}
WF_REGISTER_COMPONENT(LoaderProbe);

// The data folder is a subfolder, so that a file beside it can be a target
// the loader must never read.
class SceneLoader : public ::testing::Test {
 protected:
  SceneLoader() {
    probes_created() = 0;
    // A real file just outside the data folder: a load that points at it must fail because of
    // where it lies, not because it is absent.
    scratch.write("secret.json", R"({"name": "Secret"})");
  }
  // Paths are relative to the data folder, as they are for the engine; the prefix puts the file
  // there in the scratch folder.
  void write(const std::string& relative, const std::string& text) const {
    scratch.write("data/" + relative, text);
  }
  // Counts over the whole engine, not one scene, so objects left behind by a failed load show up
  // wherever they are.
  std::size_t object_count() const {
    std::size_t n = 0;
    engine.for_each_object([&](Object&) { ++n; }, true);
    return n;
  }

  // Must stay declared before the engine: the engine's configuration needs the folder's path, and
  // members are destroyed in reverse order, so the folder outlives the engine.
  test::ScratchData scratch;
  Engine engine{test::data_config(scratch.root() / "data")};
};

TEST_F(SceneLoader, WellFormedFileSetsEveryKindOfValue) {
  // The probe on A names "/A/Child" and "b" before either object appears in the text, so
  // references can be resolved only after later objects are known. The list mixes an id, a path
  // and null, and the callbacks pass an object and a number as arguments.
  write("scenes/good.json", R"({
    "name": "Good",
    "settings": {"light": {"intensity": 0.5}},
    "objects": [
      {"name": "A", "id": "a", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [{"type": "LoaderProbe", "enabled": false, "fields": {
         "speed": 2, "count": -7, "mode": "fast", "target": "/A/Child", "other": "b",
         "targets": ["a", "/B", null],
         "onFire": [{"target": "b", "component": "LoaderOther", "method": "Take", "argument": "/A"},
                    {"target": "a", "component": "LoaderProbe", "method": "Fire", "argument": 4}]}}],
       "children": [{"name": "Child", "active": false}]},
      {"name": "B", "id": "b", "components": [{"type": "LoaderOther"}]}
    ]
  })");
  // Asserted because everything below dereferences what was loaded; the engine's failure text is
  // printed if the load did not succeed.
  Scene* scene = engine.load_scene_file_now("scenes/good.json");
  ASSERT_NE(scene, nullptr) << engine.failure();
  EXPECT_EQ(scene->name(), "Good");
  EXPECT_EQ(scene->settings()["light"]["intensity"], 0.5);

  Object& a = *engine.find("/A");
  Object& child = *engine.find("/A/Child");
  Object& b = *engine.find("/B");
  EXPECT_EQ(a.tag(), "Player");
  EXPECT_NEAR(glm::distance(a.transform().position(), vec3(1, 2, 3)), 0, 1e-5);
  // The file's 90 is in degrees, about the second axis, and turns the forward direction onto +x.
  // The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(glm::distance(a.transform().forward(), vec3(1, 0, 0)), 0, 1e-5);
  EXPECT_EQ(a.transform().local_scale(), vec3(2));
  EXPECT_FALSE(child.active_self());

  const LoaderProbe& p = *a.get_component<LoaderProbe>();
  EXPECT_FALSE(p.enabled());
  // The file holds the integer 2: a whole number is accepted for a float, while the FloatForInt
  // case shows that 1.5 is refused for an int.
  EXPECT_EQ(p.speed, 2.0f);
  EXPECT_EQ(p.count, -7);
  EXPECT_EQ(p.mode, LoaderMode::fast);
  EXPECT_EQ(p.target.get(), &child);
  // The file gives only the object's id; the field's type decides which component of that object
  // is taken.
  EXPECT_EQ(p.other.get(), b.get_component<LoaderOther>());
  // A null item keeps its place as an empty reference and is not dropped from the list.
  EXPECT_THAT(p.targets, ElementsAre(a.ref(), b.ref(), ObjectRef()));

  // Runs both entries of the list: Take on B receives A, and Fire on this probe adds 4 to 0. The
  // probe is loaded as disabled, which does not keep the callback from reaching it.
  p.onFire.invoke();
  EXPECT_EQ(b.get_component<LoaderOther>()->taken.get(), &a);
  EXPECT_EQ(p.fired, 4);
}

// The name becomes part of the test's name, so it must be unique in the table and made of
// characters GoogleTest accepts. Each message part must occur somewhere in the failure text; their
// order is not checked.
struct BrokenCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // the first is the one loaded
  std::vector<std::string> message_parts;
};

// The extra keys are spliced in straight after the name, so they must begin with a comma: ,
// "active": "yes" gives {"name": "A", "active": "yes", "components": ...}. B has an id but no
// components, which lets cases refer to an object that lacks the one they ask for.
std::string one_object(const std::string& components, const std::string& more_keys = "") {
  return R"({"objects": [{"name": "A")" + more_keys + R"(, "components": )" + components +
         R"(}, {"name": "B", "id": "b"}]})";
}

std::string probe_fields(const std::string& fields) {
  return one_object(R"([{"type": "LoaderProbe", "fields": )" + fields + "}]");
}

// Wraps the leaf from the inside out, so a depth of 80 gives 81 levels of objects. The text stays
// valid JSON, and only its nesting is at fault.
std::string nested_objects(int depth) {
  std::string text = R"({"name": "Leaf"})";
  for (int i = 0; i < depth; ++i) text = R"({"name": "N", "children": [)" + text + "]}";
  return R"({"objects": [)" + text + "]}";
}

// Opens and closes the same number of lists: depth 2 gives "speed": [[]]. A loader that recursed
// without a limit could exhaust the stack at the 100000 levels used below.
std::string deep_value(int depth) {
  return probe_fields(R"({"speed": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
}

const char* const kFile = "scenes/broken.json";

std::vector<BrokenCase> broken_cases() {
  const std::string secret = "../secret.json";
  // The integers of 3000000000 lie beyond the 32-bit limit of 2147483647 in either direction, and
  // 1e99999 is more than a double can hold. An error inside a template must name the template's
  // file rather than the scene's. For repeated keys the loader has to notice the second one while
  // reading, as a plain JSON map would keep a single value.
  return {
      {"MalformedJson", {{kFile, R"({"objects": [)"}}, {kFile, "malformed JSON"}},
      {"NotAnObject", {{kFile, "[1, 2]"}}, {kFile, "one JSON object"}},
      {"UnknownTopLevelKey",
       {{kFile, R"({"objcts": []})"}},
       {kFile, "field \"objcts\"", "unknown key"}},
      {"UnknownComponentType",
       {{kFile, one_object(R"([{"type": "Nope"}])")}},
       {kFile, "object \"/A\"", "field \"components\"", "unknown component type \"Nope\""}},
      {"UnknownField",
       {{kFile, probe_fields(R"({"sped": 1})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.sped\"", "unknown field"}},
      {"StringForFloat",
       {{kFile, probe_fields(R"({"speed": "fast"})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.speed\"", "expected a number, got \"fast\""}},
      {"FloatForInt",
       {{kFile, probe_fields(R"({"count": 1.5})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.count\"", "expected an integer, got 1.5"}},
      {"IntAboveRange",
       {{kFile, probe_fields(R"({"count": 3000000000})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.count\"", "32-bit integer"}},
      {"IntBelowRange",
       {{kFile, probe_fields(R"({"count": -3000000000})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.count\"", "32-bit integer"}},
      {"UnknownEnumerationName",
       {{kFile, probe_fields(R"({"mode": "medium"})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.mode\"", "expected one of slow, fast"}},
      {"ListItemOfWrongType",
       {{kFile, probe_fields(R"({"targets": ["b", 3]})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.targets\"", "item 1"}},
      {"ReferenceByIdToNothing",
       {{kFile, probe_fields(R"({"target": "ghost"})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.target\"",
        "reference \"ghost\" names nothing"}},
      {"ReferenceByPathToNothing",
       {{kFile, probe_fields(R"({"target": "/A/Ghost"})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.target\"", "\"/A/Ghost\" names nothing"}},
      {"ReferenceToObjectLackingTheComponent",
       {{kFile, probe_fields(R"({"other": "b"})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.other\"",
        "\"/B\" has no LoaderOther component"}},
      {"ReferenceThatIsNotAString",
       {{kFile, probe_fields(R"({"target": 5})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.target\"", "expected an object id"}},
      {"CallbackUnknownMethod",
       {{kFile, probe_fields(R"({"onFire": [{"target": "/A", "component": "LoaderProbe",
                                              "method": "Nope"}]})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.onFire\"", "entry 0",
        "LoaderProbe has no entry point \"Nope\""}},
      {"CallbackWrongArgumentType",
       {{kFile, probe_fields(R"({"onFire": [{"target": "/A", "component": "LoaderProbe",
                                              "method": "Fire", "argument": "x"}]})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.onFire\"", "entry 0",
        "argument: expected an integer"}},
      {"CallbackTargetLacksTheComponent",
       {{kFile, probe_fields(R"({"onFire": [{"target": "b", "component": "LoaderProbe",
                                              "method": "Fire", "argument": 1}]})")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.onFire\"",
        "\"/B\" has no LoaderProbe component"}},
      {"UnknownKeyOnObject",
       {{kFile, one_object("[]", R"(, "colour": 1)")}},
       {kFile, "object \"/A\"", "field \"colour\"", "unknown key"}},
      {"UnknownKeyOnComponent",
       {{kFile, one_object(R"([{"type": "LoaderProbe", "feilds": {}}])")}},
       {kFile, "object \"/A\"", "field \"LoaderProbe.feilds\"", "unknown key"}},
      {"WrongTypeForActive",
       {{kFile, one_object("[]", R"(, "active": "yes")")}},
       {kFile, "object \"/A\"", "field \"active\"", "expected true or false"}},
      {"DuplicateId",
       {{kFile, R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})"}},
       {kFile, "object \"/B\"", "field \"id\"", "id \"x\" is used twice"}},
      {"ErrorInAChild",
       {{kFile, R"({"objects": [{"name": "A", "children": [{"name": "C",
                   "components": [{"type": "LoaderProbe", "fields": {"count": true}}]}]}]})"}},
       {kFile, "object \"/A/C\"", "field \"LoaderProbe.count\"", "expected an integer"}},
      {"TemplateFileOutsideTheDataFolder",
       {{kFile, R"({"templates": [{"file": ")" + secret + R"("}]})"}},
       {kFile, "field \"templates\"", "'..'"}},
      {"TemplateFileWithAbsolutePath",
       {{kFile, R"({"templates": [{"file": "/etc/hostname"}]})"}},
       {kFile, "field \"templates\"", "is absolute"}},
      {"ErrorInsideATemplateFile",
       {{kFile, R"({"templates": [{"file": "templates/bad.json"}]})"},
        {"templates/bad.json", R"({"name": "Bad", "components": [{"type": "LoaderProbe",
                                   "fields": {"sped": 1}}]})"}},
       {"templates/bad.json", "object \"/Bad\"", "field \"LoaderProbe.sped\"", "unknown field"}},
      {"ObjectsNestTooDeeply",
       {{kFile, nested_objects(80)}},
       {kFile, "field \"children\"", "too deeply"}},
      {"DeeplyNestedValue", {{kFile, deep_value(100000)}}, {kFile, "too deeply"}},
      {"RepeatedKeyOnAnObject",
       {{kFile, R"({"objects": [{"name": "A", "active": true, "active": false}]})"}},
       {kFile, "object \"/A\"", "the key \"active\" appears twice"}},
      {"RepeatedFieldOfAComponent",
       {{kFile, probe_fields(R"({"speed": 1, "speed": 2})")}},
       {kFile, "object \"/A\"", "the key \"speed\" appears twice", "fields"}},
      {"RepeatedKeyInAChild",
       {{kFile,
         R"({"objects": [{"name": "A", "children": [{"name": "C", "tag": "x", "tag": "y"}]}]})"}},
       {kFile, "object \"/A/C\"", "the key \"tag\" appears twice"}},
      {"RepeatedTopLevelKey",
       {{kFile, R"({"objects": [], "objects": [{"name": "A"}]})"}},
       {kFile, "the top level", "the key \"objects\" appears twice"}},
      {"NulInAName",
       {{kFile, R"({"objects": [{"name": "A\u0000B"}]})"}},
       {kFile, "field \"name\"", "NUL"}},
      {"NulInATag",
       {{kFile, R"({"objects": [{"name": "A", "tag": "Pla\u0000yer"}]})"}},
       {kFile, "object \"/A\"", "field \"tag\"", "NUL"}},
      {"NulInAnId",
       {{kFile, R"({"objects": [{"name": "A", "id": "a\u0000"}]})"}},
       {kFile, "object \"/A\"", "field \"id\"", "NUL"}},
      {"NumberOutOfRange",
       {{kFile, R"({"objects": [{"name": "A", "position": [1e99999, 0, 0]}]})"}},
       {kFile, "malformed JSON", "number overflow"}},
  };
}

class BrokenSceneFile : public SceneLoader, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneFile, StopsTheLoadWithOneClearErrorAndLeavesNothing) {
  // Something loaded before must be untouched by the failed load.
  write("scenes/fine.json", R"({"objects": [{"name": "Fine"}]})");
  ASSERT_NE(engine.load_scene_file_now("scenes/fine.json"), nullptr) << engine.failure();
  // Taken after the good load, so the comparison below covers that scene and the engine's own.
  const std::size_t scenes_before = engine.scenes().size();

  const auto& files = GetParam().files;
  // Writes the companions as well, such as a template, but only the first file is loaded by name;
  // the others are reached through it.
  for (const auto& [name, text] : files) write(name, text);
  EXPECT_EQ(engine.load_scene_file_now(files.front().first), nullptr);
  ASSERT_TRUE(engine.failed());
  for (const std::string& part : GetParam().message_parts) {
    EXPECT_THAT(engine.failure(), HasSubstr(part));
  }

  EXPECT_EQ(engine.scenes().size(), scenes_before);
  // The one object is Fine. Anything more would be a remnant of the broken file.
  EXPECT_EQ(object_count(), 1U);
  EXPECT_NE(engine.find("/Fine"), nullptr);
  // Many of the cases contain a probe, so this shows that on_create does not run on components of
  // a file that fails.
  EXPECT_EQ(probes_created(), 0);
}

// Uses the case's own name as the suffix instead of an index, so a failing test tells which broken
// file it was.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneFile, ::testing::ValuesIn(broken_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The path in the file is relative and has no "..", so its text gives nothing away. The loader has
// to follow the link to see that it ends beside the data folder.
TEST_F(SceneLoader, LinkLeadingOutOfTheDataFolderIsRefused) {
  write("scenes/linked.json", R"({"templates": [{"file": "templates/secret.json"}]})");
  // The folder must exist first, since creating a link does not create its parent.
  std::filesystem::create_directories(scratch.root() / "data/templates");
  std::filesystem::create_symlink(scratch.root() / "secret.json",
                                  scratch.root() / "data/templates/secret.json");
  EXPECT_EQ(engine.load_scene_file_now("scenes/linked.json"), nullptr);
  EXPECT_THAT(engine.failure(), HasSubstr("outside the data folder"));
}

// What is no regular file, or far larger than any scene, is refused by name
// before it is read: a FIFO would hang the start, a folder would read as
// empty, a sparse giant would fill the memory. Each is tried as a scene, as
// a template and as the build list.
TEST_F(SceneLoader, OnlyRegularFilesOfASaneSizeAreRead) {
  const std::filesystem::path data = scratch.root() / "data";
  // Names the odd file as a template, so the same object on disk is reached a second way, through
  // a scene file that is itself in order.
  write("scenes/uses.json", R"({"templates": [{"file": "scenes/odd.json"}]})");
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* says;
  } kinds[] = {
      {"fifo", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "a FIFO"},
      {"folder", [](const auto& path) { std::filesystem::create_directories(path / "in"); },
       "a folder"},
      {"giant",
       [](const auto& path) {
         std::ofstream(path).close();
         // 64 << 20 is 67108864 bytes, exactly 64 MiB; the extra byte is the least that makes the
         // file larger than that.
         std::filesystem::resize_file(path, (std::uintmax_t{64} << 20) + 1);  // sparse
       },
       "larger than 64 MiB"},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Clears what the previous kind left, be it a FIFO or a folder with content. In the first
    // round there is nothing to remove, which remove_all does not treat as an error.
    std::filesystem::remove_all(data / "scenes/odd.json");
    std::filesystem::remove_all(data / "scenes/build.json");
    kind.make(data / "scenes/odd.json");
    kind.make(data / "scenes/build.json");
    // A failed load stops the engine: each attempt gets an engine of its own.
    for (const char* file : {"scenes/odd.json", "scenes/uses.json"}) {
      Engine fresh(test::data_config(data));
      EXPECT_EQ(fresh.load_scene_file_now(file), nullptr);
      // Holds for uses.json too: the message must name the file that was refused, not the scene
      // that asked for it.
      EXPECT_THAT(fresh.failure(), HasSubstr("scenes/odd.json")) << file;
      EXPECT_THAT(fresh.failure(), HasSubstr(kind.says)) << file;
    }
    Engine fresh(test::data_config(data));
    // The build list is read by a different call and from a fixed path, so the check on the kind
    // of file has to hold there as well.
    EXPECT_FALSE(fresh.load_build_list());
    EXPECT_THAT(fresh.failure(), HasSubstr("scenes/build.json"));
    EXPECT_THAT(fresh.failure(), HasSubstr(kind.says));
  }
}

TEST_F(SceneLoader, FailedBuildListedSceneLeavesNoHalfScene) {
  write("scenes/build.json", R"({"scenes": ["scenes/broken.json"]})");
  write("scenes/broken.json", probe_fields(R"({"target": "ghost"})"));
  // Succeeds although the listed scene is broken: the list alone is read here, and the fault shows
  // when the scene is loaded by its index.
  ASSERT_TRUE(engine.load_build_list());
  EXPECT_FALSE(engine.load_scene_now(0));
  EXPECT_THAT(engine.failure(), HasSubstr("reference \"ghost\" names nothing"));
  EXPECT_EQ(object_count(), 0U);
  EXPECT_EQ(engine.scenes().size(), 1U);  // the persistent scene only
  EXPECT_EQ(probes_created(), 0);
}

// A listed scene broken after its first object: the message, and the file.
struct LateFault {
  const char* name;
  const char* message;
  std::string text;
};

class LateFaultInAListedScene : public SceneLoader,
                                public ::testing::WithParamInterface<LateFault> {};

// Scene 0 loads and runs; scene 1 then fails after a sound first object. Early must be gone again,
// while Fine, which the new scene would have replaced, must still be there.
TEST_P(LateFaultInAListedScene, TakesItsFirstObjectAwayAgainAndKeepsTheRunningScene) {
  // Objects are built as the file is read, beside the running scene.
  write("scenes/build.json", R"({"scenes": ["scenes/fine.json", "scenes/broken.json"]})");
  write("scenes/fine.json", R"({"objects": [{"name": "Fine"}]})");
  write("scenes/broken.json", GetParam().text);
  ASSERT_TRUE(engine.load_build_list());
  ASSERT_TRUE(engine.load_scene_now(0)) << engine.failure();
  EXPECT_FALSE(engine.load_scene_now(1));
  EXPECT_THAT(engine.failure(), HasSubstr(GetParam().message));
  EXPECT_NE(engine.find("/Fine"), nullptr);
  EXPECT_EQ(engine.find("/Early"), nullptr);
  // Counts Fine alone, so objects other than Early, such as the A of the second case, must be gone
  // too.
  EXPECT_EQ(object_count(), 1U);
  EXPECT_EQ(probes_created(), 0);
}

// The first text breaks off inside the second object, after Early has been read in full. The
// second is valid JSON: "ghost" could still be the id of a later object, so the fault is certain
// only at the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LateFaultInAListedScene,
    ::testing::Values(LateFault{"MalformedJson", "malformed JSON",
                                R"({"objects": [{"name": "Early"}, {"name": "Late")"},
                      LateFault{"ReferenceToNothing", "reference \"ghost\" names nothing",
                                R"({"objects": [{"name": "Early"}, {"name": "A", "components": [)"
                                R"({"type": "LoaderProbe", "fields": {"target": "ghost"}}]}]})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The listed file exists, so the refusal must come from its path, and already while the list is
// read. The message names build.json, where the bad entry stands.
TEST_F(SceneLoader, BuildListNamesOnlyFilesInsideTheDataFolder) {
  write("scenes/build.json", R"({"scenes": ["../secret.json"]})");
  EXPECT_FALSE(engine.load_build_list());
  EXPECT_THAT(engine.failure(), HasSubstr("scenes/build.json"));
  EXPECT_THAT(engine.failure(), HasSubstr("'..'"));
}

}  // namespace
}  // namespace wf
