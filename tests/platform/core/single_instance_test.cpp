// Keeping a single instance across scene loads: the first claims it and
// moves into the persistent scene, a later one goes, each step where the
// component asked for it.
#include "wf/core/single_instance.h"

#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"

namespace wf {
namespace {

// One component per way of asking; each keeps its own instance.
template <int kSteps>
class Single : public Component {
 public:
  // Each value of kSteps makes a separate class with its own static, so the variants do not see
  // one another's instance.
  static inline Ref<Single> instance;
  // Bit 1 chooses keeping before the check and bit 2 switching off the duplicate. For kSteps = 2,
  // 2 & 1 is 0 and 2 & 2 is 2, so only the second is true.
  static constexpr SingleInstanceSteps steps{.keep_before_checking = (kSteps & 1) != 0,
                                             .switch_off_duplicate = (kSteps & 2) != 0};
  bool claimed = false;
  void on_create() override { claimed = keep_single_instance(instance, *this, steps); }
};

class SinglePlain : public Single<0> {
 public:
  WF_COMPONENT_TYPE(SinglePlain)
};
class SingleKeptEarly : public Single<1> {
 public:
  WF_COMPONENT_TYPE(SingleKeptEarly)
};
class SingleSwitchedOff : public Single<2> {
 public:
  WF_COMPONENT_TYPE(SingleSwitchedOff)
};
// The instance is the object, not the component.
class SingleObject : public Component {
 public:
  WF_COMPONENT_TYPE(SingleObject)
  static inline ObjectRef instance;
  bool claimed = false;
  // Passes no steps, so it runs with the defaults; its row in the table expects neither extra
  // step.
  void on_create() override { claimed = keep_single_instance(instance, *this); }
};

void SinglePlain::describe(TypeBuilder<SinglePlain>&) {}
void SingleKeptEarly::describe(TypeBuilder<SingleKeptEarly>&) {}
void SingleSwitchedOff::describe(TypeBuilder<SingleSwitchedOff>&) {}
void SingleObject::describe(TypeBuilder<SingleObject>&) {}
WF_REGISTER_COMPONENT(SinglePlain);
WF_REGISTER_COMPONENT(SingleKeptEarly);
WF_REGISTER_COMPONENT(SingleSwitchedOff);
WF_REGISTER_COMPONENT(SingleObject);

// The type must be the registered component name, because it is pasted into the scene text and
// compared in claimed().
struct Case {
  const char* type;
  bool duplicate_kept_first;  // the duplicate sits in the persistent scene until it goes
  bool duplicate_switched_off;
};

class KeepSingleInstance : public test::EngineFixture, public ::testing::WithParamInterface<Case> {
 protected:
  // The references are static and outlive each test, so they are cleared before the engine starts
  // and any component can check them.
  void SetUp() override {
    SinglePlain::instance.reset();
    SingleKeptEarly::instance.reset();
    SingleSwitchedOff::instance.reset();
    SingleObject::instance.reset();
    start_engine();
  }
  // Turns the type name into a typed lookup. The last return stands for SingleSwitchedOff, so a
  // new type needs its own line above it.
  bool claimed(const Object& object) const {
    const std::string type = GetParam().type;
    if (type == "SingleObject") return object.get_component<SingleObject>()->claimed;
    if (type == "SinglePlain") return object.get_component<SinglePlain>()->claimed;
    if (type == "SingleKeptEarly") return object.get_component<SingleKeptEarly>()->claimed;
    return object.get_component<SingleSwitchedOff>()->claimed;
  }
};

TEST_P(KeepSingleInstance, TheFirstStaysAcrossLoadsAndALaterOneGoes) {
  const std::string type = GetParam().type;
  const std::string one =
      R"({"objects": [{"name": "First", "components": [{"type": ")" + type + R"("}]}]})";
  const std::string two =
      R"({"objects": [{"name": "Second", "components": [{"type": ")" + type + R"("}]}]})";
  load("scenes/one.json", one);
  Object* first = engine->find("/First");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(claimed(*first));
  EXPECT_EQ(first->scene(), &engine->persistent_scene());

  load("scenes/two.json", two);
  // No frame has run since the load, so the duplicate is still found although its destruction is
  // pending.
  Object* second = engine->find("/Second");
  ASSERT_NE(second, nullptr) << "a duplicate goes at the end of the frame";
  EXPECT_FALSE(claimed(*second));
  EXPECT_TRUE(second->destroy_pending());
  // Compares two booleans, so the rows expecting false also prove that the duplicate was not
  // moved.
  EXPECT_EQ(second->scene() == &engine->persistent_scene(), GetParam().duplicate_kept_first);
  EXPECT_EQ(second->active_self(), !GetParam().duplicate_switched_off);

  // Taken while the object still exists, because the plain pointer must not be used once the frame
  // has destroyed it.
  const ObjectRef second_ref = second->ref();
  frames(1);
  EXPECT_FALSE(second_ref.alive());
  EXPECT_EQ(engine->find("/First"), first);
  EXPECT_TRUE(claimed(*first));
}

// Only SingleKeptEarly expects its duplicate in the persistent scene, and only SingleSwitchedOff
// expects it inactive, matching their kSteps of 1 and 2.
INSTANTIATE_TEST_SUITE_P(Steps, KeepSingleInstance,
                         ::testing::Values(Case{"SinglePlain", false, false},
                                           Case{"SingleKeptEarly", true, false},
                                           Case{"SingleSwitchedOff", false, true},
                                           Case{"SingleObject", false, false}),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
}  // namespace wf
