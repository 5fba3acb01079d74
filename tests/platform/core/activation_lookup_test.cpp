// Look-ups made from creation and enable steps while a scene activates see
// every object of that scene, wherever it stands in the file; objects that
// the file leaves inactive, and templates, stay out of sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/core/engine.h"

namespace wf {
namespace {

class LookupTarget : public Component {
 public:
  WF_COMPONENT_TYPE(LookupTarget)
};
void LookupTarget::describe(TypeBuilder<LookupTarget>&) {}
WF_REGISTER_COMPONENT(LookupTarget);

// Records what it finds by tag, by path and by component type, first in
// its creation step and again in its enable step.
class LookupProbe : public Component {
 public:
  WF_COMPONENT_TYPE(LookupProbe)
  std::string tag;
  std::string path;
  std::vector<std::string> seen;

  void on_create() override { look("create"); }
  void on_enable() override { look("enable"); }

 private:
  void look(const std::string& step) {
    const Object* by_tag = engine().find_with_tag(tag);
    const Object* by_path = engine().find(path);
    const LookupTarget* by_type = engine().find_component<LookupTarget>();
    seen.push_back(step + (by_tag != nullptr ? " tag" : "") +
                   (by_path != nullptr && by_path->active_in_hierarchy() ? " path" : "") +
                   (by_type != nullptr ? " type" : ""));
  }
};
void LookupProbe::describe(TypeBuilder<LookupProbe>& t) {
  t.field("tag", &LookupProbe::tag);
  t.field("path", &LookupProbe::path);
}
WF_REGISTER_COMPONENT(LookupProbe);

constexpr const char* kProbe =
    R"({"name": "Probe", "components": [{"type": "LookupProbe", "fields": {"tag": "Player", "path": "%PATH%"}}]})";

struct LookupCase {
  const char* name;
  const char* objects;  // %PROBE% stands for the probe object
  const char* path;     // the target's path, for the probe's look-up by path
  const char* expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

const LookupCase kCases[] = {
    {"TargetAfterTheProbe",
     R"(%PROBE%, {"name": "Target", "tag": "Player", "components": [{"type": "LookupTarget"}]})",
     "/Target", "tag path type"},
    {"TargetDeepInALaterRoot",
     R"(%PROBE%, {"name": "A", "children": [{"name": "B", "children": [
        {"name": "Target", "tag": "Player", "components": [{"type": "LookupTarget"}]}]}]})",
     "/A/B/Target", "tag path type"},
    {"ProbeInAChildOfTheTarget",
     R"({"name": "Target", "tag": "Player", "components": [{"type": "LookupTarget"}],
        "children": [%PROBE%]})",
     "/Target", "tag path type"},
    {"TargetUnderAnInactiveParent",
     R"(%PROBE%, {"name": "Off", "active": false, "children": [
        {"name": "Target", "tag": "Player", "components": [{"type": "LookupTarget"}]}]})",
     "/Off/Target", ""},
    {"TargetOnlyATemplate", R"(%PROBE%)", "/Target", ""},
};

std::string replaced(std::string text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size())) {
    text.replace(at, key.size(), value);
  }
  return text;
}

class ActivationLookup : public test::EngineFixture,
                         public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ActivationLookup, CreationAndEnableStepsSeeTheWholeScene) {
  start_engine();
  const LookupCase& c = GetParam();
  const std::string objects = replaced(c.objects, "%PROBE%", replaced(kProbe, "%PATH%", c.path));
  load("scenes/lookup.json", R"({"name": "Lookup", "objects": [)" + objects +
                                 R"(], "templates": [{"name": "Target", "tag": "Player",
                                 "components": [{"type": "LookupTarget"}]}]})");
  const auto* probe = engine->find_component<LookupProbe>();
  ASSERT_NE(probe, nullptr);
  const std::string found = c.expected;
  const std::string suffix = found.empty() ? "" : " " + found;
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"create" + suffix, "enable" + suffix}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivationLookup, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf
