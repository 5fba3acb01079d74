// Timed events call the entry point of their name on the object's components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_scene.h"
#include "wf/core/reflect.h"

namespace wf::animation::test {
namespace {

// Writes down each entry point called on it, in order, so tests can check names, arguments and
// counts.
class EventProbe : public Component {
 public:
  WF_COMPONENT_TYPE(EventProbe)
  void footStep() { calls.push_back("footStep"); }
  void ApplyDamage(float dmg) {
    // The cast drops the decimals, so 10 is recorded as "ApplyDamage 10" and not "ApplyDamage
    // 10.000000".
    calls.push_back("ApplyDamage " + std::to_string(static_cast<int>(dmg)));
  }
  // The call is recorded first because destroy_now takes this probe away with its object; nothing
  // may touch a member after that line.
  void Vanish() {
    calls.push_back("Vanish");
    engine().destroy_now(object());
  }
  std::vector<std::string> calls;
};
// Events find entry points by the names given here, so a method left out could not be called from
// a controller file.
void EventProbe::describe(TypeBuilder<EventProbe>& t) {
  t.method("footStep", &EventProbe::footStep);
  t.method("ApplyDamage", &EventProbe::ApplyDamage);
  t.method("Vanish", &EventProbe::Vanish);
}
WF_REGISTER_COMPONENT(EventProbe);

// Starts with a comma to continue the actor's component list, and can be added more than once for
// several probes on one object.
constexpr const char* kProbe = R"(, {"type": "EventProbe"})";

class TimedEvents : public AnimationScene {
 protected:
  // Picks a probe by its place among the object's probes; at() throws if there is none. The
  // reference points into the component, so it must not be used once the object is destroyed.
  std::vector<std::string>& calls(int which = 0) {
    return engine->find("/Actor")->get_components<EventProbe>().at(which)->calls;
  }
};

// The event time is within a clip of length 1. Seconds is how long the scene runs and dt the
// length of each frame.
struct PassCase {
  bool loop;
  float event_time;
  float seconds;
  float dt;
  int calls;
};

class EventPasses : public TimedEvents, public ::testing::WithParamInterface<PassCase> {};

// The controller text is put together from the case, so looping and the event's time are the only
// things that vary in it.
TEST_P(EventPasses, FireOncePerPassOfTheClip) {
  const PassCase c = GetParam();
  actor(R"({"states": [{"name": "Walk", "clip": {"name": "walk", "length": 1, "loop": )" +
            std::string(c.loop ? "true" : "false") + R"(}, "events": [{"time": )" +
            std::to_string(c.event_time) + R"(, "call": "footStep"}]}]})",
        kProbe);
  run(c.seconds, c.dt);
  EXPECT_EQ(static_cast<int>(calls().size()), c.calls);
}

// An event at 0.25 over 3.5 s falls at 0.25, 1.25, 2.25 and 3.25, so four calls. One at 0 fires on
// starting and at 1 and 2, making three. A single frame of 2.5 s must still make all three of its
// calls, not one. An event that falls exactly on a frame boundary belongs to one frame only, or it
// would be counted twice. Without looping there is one call, even at the very start or end.
INSTANTIATE_TEST_SUITE_P(Cases, EventPasses,
                         ::testing::Values(PassCase{true, 0.25f, 3.5f, 1.0f / 60, 4},
                                           PassCase{true, 0.0f, 2.5f, 0.1f, 3},
                                           PassCase{true, 1.0f, 2.5f, 0.1f, 2},   // at each end
                                           PassCase{true, 0.25f, 2.5f, 2.5f, 3},  // one long frame
                                           // Exact binary steps land on the event's time.
                                           PassCase{true, 0.5f, 2.0f, 0.25f, 2},
                                           PassCase{false, 1.0f, 2.0f, 0.25f, 1},
                                           PassCase{false, 0.5f, 3.0f, 0.1f, 1},
                                           PassCase{false, 1.0f, 3.0f, 0.1f, 1},
                                           PassCase{false, 0.0f, 3.0f, 0.1f, 1}));

// Two probes sit on the same object, and each must get the call once, with the argument from the
// file.
TEST_F(TimedEvents, PassTheirArgumentToEveryComponentWithTheEntryPoint) {
  actor(R"({"states": [{"name": "Bite", "clip": {"name": "bite", "length": 1},
           "events": [{"time": 0.5, "call": "ApplyDamage", "argument": 10}]}]})",
        std::string(kProbe) + kProbe);
  run(1);
  EXPECT_EQ(calls(0), std::vector<std::string>{"ApplyDamage 10"});
  EXPECT_EQ(calls(1), std::vector<std::string>{"ApplyDamage 10"});
}

// In 2 s the 0.5 s loop passes the event four times, at 0.1, 0.6, 1.1 and 1.6, yet only one line
// may be logged.
TEST_F(TimedEvents, AnEntryPointNoComponentHasIsLoggedOnce) {
  actor(R"({"states": [{"name": "Walk", "clip": {"name": "walk", "length": 0.5, "loop": true},
           "events": [{"time": 0.1, "call": "landing"}]}]})",
        kProbe);
  run(2);
  EXPECT_EQ(log.count("\"/Actor\": no component has the animation event's entry point landing"), 1);
  EXPECT_TRUE(calls().empty());
}

// The argument's kind is checked against the method's parameter before the call, so a string is
// never turned into a number and ApplyDamage does not run at all.
TEST_F(TimedEvents, AnArgumentOfTheWrongKindIsLoggedAndSkipped) {
  actor(R"({"states": [{"name": "Bite", "clip": {"name": "bite", "length": 1},
           "events": [{"time": 0.5, "call": "ApplyDamage", "argument": "lots"}]}]})",
        kProbe);
  run(1);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(
      log.count("\"/Actor\": animation event EventProbe.ApplyDamage takes number, not string"), 1);
}

// Go is set at 0.2 s, so the 0.5 s blend lasts until 0.7. Walk reaches its event at 0.5 while it
// is still fading out, and the call must be made.
TEST_F(TimedEvents, BlendingOutStatesStillCallTheirs) {
  AnimationStateMachine& m = actor(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "states": [{"name": "Walk", "clip": {"name": "walk", "length": 1, "loop": true},
                "events": [{"time": 0.5, "call": "footStep"}]},
               {"name": "Stand", "clip": {"name": "stand", "length": 1, "loop": true}}],
    "transitions": [{"from": "Walk", "to": "Stand", "duration": 0.5, "conditions": [{"parameter": "Go"}]}]})",
                                   kProbe);
  run(0.2f);
  m.set_trigger("Go");
  run(0.4f);
  EXPECT_EQ(calls(), std::vector<std::string>{"footStep"});
  // Walk's next pass would be at 1.5, well after the blend has ended, so the count stays at one.
  run(2);
  EXPECT_EQ(calls().size(), 1u) << "not once the blend is over";
}

// Both events are due at the same moment and the first destroys the object. The machine must
// notice this before going on to the second, whose probe is gone, and the frames after 0.1 s must
// run without the object. The calls cannot be read back, since they went with the probe.
TEST_F(TimedEvents, AnEntryPointThatDestroysTheObjectEndsTheFrameSafely) {
  actor(R"({"states": [{"name": "Walk", "clip": {"name": "walk", "length": 1, "loop": true},
           "events": [{"time": 0.1, "call": "Vanish"}, {"time": 0.1, "call": "footStep"}]}]})",
        kProbe);
  run(0.5f);
  EXPECT_EQ(engine->find("/Actor"), nullptr);
}

}  // namespace
}  // namespace wf::animation::test
