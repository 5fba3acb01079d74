// Reflection: every registered component type (this binary links every
// module of the game) survives a trip through scene JSON, and entry points
// are callable by name with their argument.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/scene_file.h"

namespace wf {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// Checks that what components declare about themselves is enough to save, load and call them.
// Fields are written to JSON, read into a second component and written again, first one by one and
// then through a whole scene. Entry points are found by name and called with a converted argument,
// directly or through a CallbackList. ReflectTarget reports its calls to the static list returned
// here, which outlives each test, so a test clears it before the calls it wants to see.
std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}

// Has one entry point for each kind of argument. Each one records the object's name, the method
// and the value it received, as in "A:SetInt 1".
class ReflectTarget : public Component {
 public:
  WF_COMPONENT_TYPE(ReflectTarget)
  void Ping() { record("Ping"); }
  void SetInt(int v) { record(fmt::format("SetInt {}", v)); }
  void SetFloat(float v) { record(fmt::format("SetFloat {}", v)); }
  void SetText(const std::string& v) { record("SetText " + v); }
  void SetFlag(bool v) { record(fmt::format("SetFlag {}", v)); }
  // An empty reference is recorded as "none" instead of being followed.
  void SetObject(ObjectRef o) { record("SetObject " + (o ? o->name() : std::string("none"))); }

 private:
  void record(const std::string& call) const { calls().push_back(object().name() + ":" + call); }
};
// The strings are what lookups and callback entries use, so they must match the names in the tests
// letter for letter.
void ReflectTarget::describe(TypeBuilder<ReflectTarget>& t) {
  t.method("Ping", &ReflectTarget::Ping);
  t.method("SetInt", &ReflectTarget::SetInt);
  t.method("SetFloat", &ReflectTarget::SetFloat);
  t.method("SetText", &ReflectTarget::SetText);
  t.method("SetFlag", &ReflectTarget::SetFlag);
  t.method("SetObject", &ReflectTarget::SetObject);
}
// Puts the type into the global registry, so the round trips below go over it along with the
// game's own types.
WF_REGISTER_COMPONENT(ReflectTarget);

// Reads fields without resolving any reference: defaults hold none.
class NothingResolves : public FieldReader {
 public:
  void defer_reference(const json& value, Assign) override {
    ADD_FAILURE() << "a default value names an object: " << value.dump();
  }
};

TEST(Reflection, EveryRegisteredFieldRoundTripsThroughSceneJson) {
  Engine engine{EngineConfig{}};
  Object& shelf = engine.create_object("Shelf");
  shelf.set_active(false);  // no handler of any type runs here
  std::size_t checked = 0;
  for (const auto& type : TypeRegistry::global().types()) {
    // A type with no create function cannot be added to an object, so it is passed over and not
    // counted.
    if (!type->create) continue;
    SCOPED_TRACE(type->name);
    EXPECT_EQ(TypeRegistry::global().find(type->name), type.get());
    EXPECT_EQ(TypeRegistry::global().find(type->id), type.get());
    // Two components of the same type: the first supplies its default values as JSON, the second
    // reads them.
    Component& original = shelf.add_component(*type);
    Component& fresh = shelf.add_component(*type);
    EXPECT_EQ(&original.type(), type.get());
    std::set<std::string> names;
    for (const FieldInfo& field : type->fields) {
      // insert reports false for a name already in the set, which catches a type that declares one
      // field twice.
      EXPECT_TRUE(names.insert(field.name).second) << "two fields named " << field.name;
      const json written = field.write(original);
      NothingResolves reader;
      // read returns an error text, and an empty one means success. Writing the second component
      // again must then give the same JSON.
      EXPECT_EQ(field.read(fresh, written, reader), "") << field.name << " = " << written.dump();
      EXPECT_EQ(field.write(fresh), written) << field.name;
    }
    ++checked;
  }
  // The canvas types are linked in; other modules add theirs when linked.
  for (const char* name : {"Canvas", "UiRect", "Label", "Image", "Slider", "Button", "Outline"}) {
    EXPECT_NE(TypeRegistry::global().find(name), nullptr) << name;
  }
  // The seven canvas types named above and ReflectTarget make eight. The bound also keeps the loop
  // from passing with nothing checked.
  EXPECT_GE(checked, 8U);
}

TEST(Reflection, EveryRegisteredTypeRoundTripsThroughASceneFile) {
  Engine engine{EngineConfig{}};
  Object& root = engine.create_object("Types");
  // As above, an inactive root keeps the handlers of the components below it from running.
  root.set_active(false);
  for (const auto& type : TypeRegistry::global().types()) {
    if (!type->create) continue;
    Object& holder = engine.create_object(type->name);
    // Hanging every holder under one root lets a single write_object call cover all the types.
    holder.transform().set_parent(&root.transform());
    holder.add_component(*type);
  }
  const json written = write_object(root);

  Scene& copy = engine.add_scene("Copy", -1);
  const json document = {{"objects", json::array({written})}};
  ASSERT_EQ(build_scene(engine, copy, "copy.json", document), "");
  ASSERT_EQ(copy.roots().size(), 1U);
  // Compares the JSON of the rebuilt tree with the first one, so a value lost in either direction
  // shows up.
  EXPECT_EQ(write_object(*copy.roots().front()), written);
}

// One row: the method to look up, the raw argument and what should be recorded.
struct CallCase {
  const char* method;
  Value argument;
  const char* expected;  // the recorded call, or "" when the argument does not fit
};

class EntryPointByName : public ::testing::TestWithParam<CallCase> {};

TEST_P(EntryPointByName, CallsWithTheArgumentOrRefuses) {
  Engine engine{EngineConfig{}};
  Object& o = engine.create_object("T");
  Component& target = o.add_component<ReflectTarget>();
  calls().clear();
  const MethodInfo* method = target.type().find_method(GetParam().method);
  ASSERT_NE(method, nullptr);
  Value argument;
  // Tells whether the value fits the method's kind and leaves the converted value in the last
  // argument. 2.0f fits an integer and arrives as 2, while 2.5f would lose its fraction and is
  // refused.
  const bool fits = coerce_value(GetParam().argument, method->argument, argument);
  EXPECT_EQ(fits, *GetParam().expected != '\0');
  if (fits) {
    // Called with the converted value, not the raw one, and only when it fits.
    method->call(target, argument);
    EXPECT_THAT(calls(), ElementsAre(std::string("T:") + GetParam().expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryPointByName,
    ::testing::Values(
        CallCase{"Ping", Value{}, "Ping"},
        CallCase{"Ping", Value{5}, "Ping"},  // a surplus argument is dropped
        CallCase{"SetInt", Value{7}, "SetInt 7"}, CallCase{"SetInt", Value{2.0f}, "SetInt 2"},
        CallCase{"SetInt", Value{2.5f}, ""}, CallCase{"SetInt", Value{std::string("7")}, ""},
        CallCase{"SetInt", Value{}, ""}, CallCase{"SetFloat", Value{1.5f}, "SetFloat 1.5"},
        CallCase{"SetFloat", Value{3}, "SetFloat 3"}, CallCase{"SetFloat", Value{true}, ""},
        CallCase{"SetText", Value{std::string("hi")}, "SetText hi"},
        CallCase{"SetText", Value{1}, ""}, CallCase{"SetFlag", Value{true}, "SetFlag true"},
        CallCase{"SetFlag", Value{1}, ""},
        CallCase{"SetObject", Value{ObjectRef()}, "SetObject none"},
        CallCase{"SetObject", Value{std::string("T")}, ""}),
    // Short names (the method and the row), not the bytes of the case.
    [](const ::testing::TestParamInfo<CallCase>& info) {
      // Test names must be unique, and several rows share a method, so the row's index is
      // appended: Ping0, Ping1, SetInt2.
      return std::string(info.param.method) + std::to_string(info.index);
    });

TEST(Reflection, EntryPointsRecordTheirArgumentKind) {
  const ComponentType& type = component_type<ReflectTarget>();
  const std::pair<const char*, ValueKind> expected[] = {
      {"Ping", ValueKind::none},       {"SetInt", ValueKind::integer},
      {"SetFloat", ValueKind::real},   {"SetText", ValueKind::text},
      {"SetFlag", ValueKind::boolean}, {"SetObject", ValueKind::object}};
  for (const auto& [name, kind] : expected) {
    // Stops before the next line would follow a null pointer.
    ASSERT_NE(type.find_method(name), nullptr) << name;
    EXPECT_EQ(type.find_method(name)->argument, kind) << name;
  }
  // Lookup is case-sensitive, and an unknown name gives null.
  EXPECT_EQ(type.find_method("ping"), nullptr);
}

TEST(Reflection, ObjectArgumentReachesTheEntryPoint) {
  Engine engine{EngineConfig{}};
  Object& o = engine.create_object("T");
  Component& target = o.add_component<ReflectTarget>();
  const Object& other = engine.create_object("Other");
  calls().clear();
  // The reference already is of the method's kind, so no conversion comes before the call.
  target.type().find_method("SetObject")->call(target, Value{other.ref()});
  EXPECT_THAT(calls(), ElementsAre("T:SetObject Other"));
}

TEST(CallbackLists, BoundEntriesInOrderThenRunTimeActions) {
  CaptureSink log;
  // Attached before the engine is made and detached after it is gone, since locals are destroyed
  // in reverse order.
  const ScopedSink attach(log);
  Engine engine{EngineConfig{}};
  Object& a = engine.create_object("A");
  Object& b = engine.create_object("B");
  Object& gone = engine.create_object("Gone");
  a.add_component<ReflectTarget>();
  b.add_component<ReflectTarget>();
  gone.add_component<ReflectTarget>();

  CallbackList list;
  list.entries = {{a.ref(), "ReflectTarget", "SetInt", Value{1}},
                  {gone.ref(), "ReflectTarget", "Ping", {}},
                  {b.ref(), "ReflectTarget", "Ping", {}},
                  {b.ref(), "ReflectTarget", "SetText", Value{3}},  // does not fit: skipped
                  {a.ref(), "ReflectTarget", "SetFloat", Value{3}}};
  list.add([] { calls().push_back("run-time 1"); });
  list.add([] { calls().push_back("run-time 2"); });
  // Destroyed after the list took its reference, so the second entry now points to an object that
  // no longer exists.
  engine.destroy_now(gone);
  calls().clear();

  list.invoke();
  EXPECT_THAT(calls(),
              ElementsAre("A:SetInt 1", "B:Ping", "A:SetFloat 3", "run-time 1", "run-time 2"));
  // Only the argument that does not fit is logged. The entry of the destroyed object is skipped
  // without a message.
  EXPECT_THAT(log.texts(), ElementsAre("callback ReflectTarget.SetText takes string"));

  // A copy carries the bound entries only.
  const CallbackList copy = list;
  calls().clear();
  copy.invoke();
  EXPECT_THAT(calls(), ElementsAre("A:SetInt 1", "B:Ping", "A:SetFloat 3"));
}

}  // namespace
}  // namespace wf
