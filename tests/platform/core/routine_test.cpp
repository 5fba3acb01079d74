// Resumable routines: when they resume, and what stops them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf {
namespace {

using ::testing::ElementsAre;

// Runs small coroutines on an engine, one frame at a time, and checks in which frame and in what
// order they resume and what ends them. Some coroutines and the RoutineHost component append words
// to one static list, which the fixture clears for each test; others write frame numbers or counts
// through pointers to the test's locals, so those locals must live as long as frames are run. A
// test starts routines through a host, drives engine.frame() and compares what was recorded. Where
// setup frames would add entries of their own, the list is cleared again before the part under
// test.
std::vector<std::string>& events() {
  static std::vector<std::string> list;
  return list;
}

// The recorded events without the host's physics-step entries.
std::vector<std::string> frame_events() {
  std::vector<std::string> kept;
  for (const std::string& e : events()) {
    if (!e.starts_with("physics@")) kept.push_back(e);
  }
  return kept;
}

std::uint64_t frame_now() {
  return engine().time().frame_count();
}

// Records the frame of its first step and of each resumption.
Routine record_frames(std::vector<std::uint64_t>* frames, int waits) {
  // Gives waits + 1 entries: one before each wait and one after the loop. With waits 0 no co_await
  // is reached, so the routine ends within its first step.
  for (int i = 0; i < waits; ++i) {
    frames->push_back(frame_now());
    co_await next_frame();
  }
  frames->push_back(frame_now());
}

// The target keeps its old value until the wait is over, so a caller that sets it to 0 can poll it
// for the resumption.
Routine resume_after_seconds(float seconds, std::uint64_t* resumed_in) {
  co_await wait_seconds(seconds);
  *resumed_in = frame_now();
}

// The word is taken by value because the coroutine frame outlives the call; a reference to a
// caller's temporary would dangle after the first suspension.
Routine say_forever(std::string word) {
  for (;;) {
    events().push_back(word);
    co_await next_frame();
  }
}

// Waits before it records, so its first step leaves no entry. The frame number in the entry shows
// which frame's step resumed it.
Routine say_after_physics(std::string word) {
  for (;;) {
    co_await next_physics_step();
    events().push_back(word + "@" + std::to_string(frame_now()));
  }
}

// Sets its flag when the routine's frame is destroyed.
struct FrameGuard {
  // Shared with the test, which can therefore still read the flag after the routine and its frame
  // are gone.
  std::shared_ptr<bool> destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// Counts the first step and each resumption. The guard is built in the first step, so a routine
// whose body never begins leaves the flag unset.
Routine count_forever(int* counter, std::shared_ptr<bool> destroyed) {
  const FrameGuard guard{std::move(destroyed)};
  for (;;) {
    ++*counter;
    co_await next_frame();
  }
}

class RoutineHost : public Component {
 public:
  WF_COMPONENT_TYPE(RoutineHost)
  int count = 0;
  std::string start_in_update;   // starts say_forever(word) in its next update
  std::string start_in_physics;  // starts say_after_physics(word) in its next physics step

  Routine Count(int times) {
    for (int i = 0; i < times; ++i) {
      ++count;
      co_await next_frame();
    }
  }
  // Not a coroutine itself: it hands on the routine of say_forever, which holds its own copy of
  // the object's name.
  Routine Forever() { return say_forever(object().name()); }

  void on_update() override {
    events().push_back("update");
    // The exchange empties the string as it reads it, so the routine is started once and not in
    // each later update. "update" is recorded first, which puts the routine's first word after it.
    if (!start_in_update.empty()) start_routine(say_forever(std::exchange(start_in_update, {})));
  }
  void on_physics_step() override {
    events().push_back("physics@" + std::to_string(frame_now()));
    if (!start_in_physics.empty()) {
      start_routine(say_after_physics(std::exchange(start_in_physics, {})));
    }
  }
};
void RoutineHost::describe(TypeBuilder<RoutineHost>& t) {
  // Makes the routine available to start_routine by name; these strings are also what the log
  // messages show.
  t.routine("Count", &RoutineHost::Count);
  t.routine("Forever", &RoutineHost::Forever);
}
WF_REGISTER_COMPONENT(RoutineHost);

class Routines : public ::testing::Test {
 protected:
  // The list is static and would otherwise carry entries over from an earlier test in the same
  // process.
  Routines() { events().clear(); }
  RoutineHost& host(std::string name = "Host") {
    return engine.create_object(std::move(name)).add_component<RoutineHost>();
  }
  Engine engine{EngineConfig{}};
};

constexpr float kFrame = 0.1f;

TEST_F(Routines, FirstStepRunsAtOnceThenOneStepPerFrame) {
  RoutineHost& h = host();
  std::vector<std::uint64_t> frames;
  const RoutineHandle handle = h.start_routine(record_frames(&frames, 3));
  // No frame has run yet, so this entry can only come from a first step taken inside
  // start_routine.
  EXPECT_THAT(frames, ElementsAre(0U));
  EXPECT_TRUE(engine.routine_running(handle));
  // Three waits are over in frame 3; the two extra frames show that a finished routine adds
  // nothing more.
  for (int i = 0; i < 5; ++i) engine.frame(kFrame);
  EXPECT_THAT(frames, ElementsAre(0U, 1U, 2U, 3U));
  EXPECT_FALSE(engine.routine_running(handle));
  EXPECT_EQ(engine.routine_count(), 0U);
}

TEST_F(Routines, RoutineStartedInAnUpdateResumesInTheNextFrame) {
  RoutineHost& h = host();
  engine.frame(kFrame);
  h.start_in_update = "said";
  events().clear();
  engine.frame(kFrame);
  engine.frame(kFrame);
  // Each frame has one "said" after its "update". A routine resumed again in the frame that
  // started it would give two in a row.
  EXPECT_THAT(frame_events(), ElementsAre("update", "said", "update", "said"));
}

TEST_F(Routines, RoutineThatEndsInItsFirstStepGivesAnEmptyHandle) {
  RoutineHost& h = host();
  std::vector<std::uint64_t> frames;
  EXPECT_TRUE(h.start_routine(record_frames(&frames, 0)).empty());
  EXPECT_THAT(frames, ElementsAre(0U));
  EXPECT_EQ(engine.routine_count(), 0U);
}

struct SecondsCase {
  int frames_before_start;
  float seconds;
  std::uint64_t resumes_in_frame;
};

class WaitSecondsResumption : public Routines, public ::testing::WithParamInterface<SecondsCase> {};

// Frames of 0.1 s: the wait is over in the first frame whose game time has
// reached its end.
TEST_P(WaitSecondsResumption, FirstFrameThatReachedTheEnd) {
  RoutineHost& h = host();
  for (int i = 0; i < GetParam().frames_before_start; ++i) engine.frame(kFrame);
  std::uint64_t resumed_in = 0;
  h.start_routine(resume_after_seconds(GetParam().seconds, &resumed_in));
  // 0 stands for "not resumed yet", and the limit of 20 frames makes a wait that never ends fail
  // instead of hanging.
  for (int i = 0; i < 20 && resumed_in == 0; ++i) engine.frame(kFrame);
  EXPECT_EQ(resumed_in, GetParam().resumes_in_frame);
}

INSTANTIATE_TEST_SUITE_P(Frames, WaitSecondsResumption,
                         ::testing::Values(SecondsCase{0, 0.25f, 3}, SecondsCase{0, 0.3f, 3},
                                           SecondsCase{1, 0.25f, 4}, SecondsCase{2, 0.1f, 3},
                                           SecondsCase{0, 1.0f, 10}, SecondsCase{0, 0.0f, 1},
                                           SecondsCase{3, 0.0f, 4}, SecondsCase{0, -1.0f, 1}));

TEST_F(Routines, WaitSecondsCountsScaledGameTime) {
  RoutineHost& h = host();
  engine.time().set_scale(0.5f);
  std::uint64_t resumed_in = 0;
  h.start_routine(resume_after_seconds(0.25f, &resumed_in));
  for (int i = 0; i < 20 && resumed_in == 0; ++i) engine.frame(kFrame);
  // At half scale a 0.1 s frame adds 0.05 s of game time, so 0.25 s takes five frames.
  EXPECT_EQ(resumed_in, 5U);
}

TEST_F(Routines, NextPhysicsStepResumesAfterTheStepBeforeTheUpdates) {
  RoutineHost& h = host();
  engine.frame(0);  // starts the host
  events().clear();
  h.start_routine(say_after_physics("resumed"));
  // 1/60 s frames with 0.02 s steps: the first step falls in frame 3.
  engine.frame(1.0f / 60.0f);
  engine.frame(1.0f / 60.0f);
  // The setup frame was frame 1. Frame 2 brings the time to about 0.0167 s, short of a step, and
  // frame 3 to about 0.033 s, enough for one.
  EXPECT_THAT(events(), ElementsAre("update", "physics@3", "resumed@3", "update"));
}

TEST_F(Routines, RoutineStartedInAPhysicsStepWaitsForTheNextStep) {
  RoutineHost& h = host();
  engine.frame(0.02f);
  h.start_in_physics = "resumed";
  events().clear();
  engine.frame(0.02f);
  engine.frame(0.02f);
  // The routine begins its wait inside the step of frame 2, and that same step must not resume it.
  EXPECT_THAT(events(), ElementsAre("physics@2", "update", "physics@3", "resumed@3", "update"));
}

TEST_F(Routines, StopByHandle) {
  RoutineHost& h = host();
  int counter = 0;
  auto destroyed = std::make_shared<bool>(false);
  const RoutineHandle handle = h.start_routine(count_forever(&counter, destroyed));
  engine.frame(kFrame);
  EXPECT_EQ(counter, 2);
  h.stop_routine(handle);
  EXPECT_FALSE(engine.routine_running(handle));
  // Checked before another frame runs: stopping destroys the coroutine frame at once, together
  // with its locals.
  EXPECT_TRUE(*destroyed);
  engine.frame(kFrame);
  EXPECT_EQ(counter, 2);
  h.stop_routine(handle);           // stale: ignored
  h.stop_routine(RoutineHandle{});  // empty: ignored
}

TEST_F(Routines, StopRulesForDisableDeactivateAndDestroy) {
  struct Watched {
    RoutineHost* host;
    int counter = 0;
    std::shared_ptr<bool> destroyed = std::make_shared<bool>(false);
  };
  Watched disabled{&host("Disabled")};
  Watched deactivated{&host("Deactivated")};
  Watched destroyed{&host("Destroyed")};
  Watched component_destroyed{&host("ComponentDestroyed")};
  // Each counter is 1 after the start and 2 after the next frame, before the four hosts are
  // treated differently.
  for (Watched* w : {&disabled, &deactivated, &destroyed, &component_destroyed}) {
    w->host->start_routine(count_forever(&w->counter, w->destroyed));
  }
  engine.frame(kFrame);

  disabled.host->set_enabled(false);
  deactivated.host->object().set_active(false);
  engine.destroy(destroyed.host->object());
  engine.destroy(*component_destroyed.host);
  engine.frame(kFrame);  // the destroyed ones still run in this frame
  deactivated.host->object().set_active(true);
  engine.frame(kFrame);
  engine.frame(kFrame);

  // Disabling stops nothing, so three more frames make 5. Deactivating stops at once and
  // reactivating does not revive the routine, so it stays at 2. The two destroyed ones get one
  // last frame, which makes 3.
  EXPECT_EQ(disabled.counter, 5);
  EXPECT_FALSE(*disabled.destroyed);
  EXPECT_EQ(deactivated.counter, 2);
  EXPECT_TRUE(*deactivated.destroyed);
  EXPECT_EQ(destroyed.counter, 3);
  EXPECT_TRUE(*destroyed.destroyed);
  EXPECT_EQ(component_destroyed.counter, 3);
  EXPECT_TRUE(*component_destroyed.destroyed);
  EXPECT_EQ(engine.routine_count(), 1U);
}

TEST_F(Routines, InactiveObjectStartsNoRoutine) {
  RoutineHost& h = host();
  h.object().set_active(false);
  int counter = 0;
  auto destroyed = std::make_shared<bool>(false);
  EXPECT_TRUE(h.start_routine(count_forever(&counter, destroyed)).empty());
  // A refused routine does not even take its first step.
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(engine.routine_count(), 0U);
  h.object().set_active(true);
  engine.frame(kFrame);
  EXPECT_EQ(counter, 0) << "a refused routine does not run later either";
}

TEST_F(Routines, StartByNameWithAnArgument) {
  CaptureSink log;
  const ScopedSink attach(log);
  RoutineHost& h = host();
  EXPECT_FALSE(h.start_routine("Count", Value{3}).empty());
  EXPECT_EQ(h.count, 1);
  EXPECT_FALSE(h.start_routine("Count", Value{2.0f}).empty());  // a whole float feeds an int
  EXPECT_EQ(h.count, 2);
  for (int i = 0; i < 4; ++i) engine.frame(kFrame);
  // Both runs add to the same count: 3 + 2 = 5, of which two were added at the starts. The longer
  // run ends in the third frame.
  EXPECT_EQ(h.count, 5);

  events().clear();
  EXPECT_FALSE(h.start_routine("Forever").empty());
  EXPECT_THAT(events(), ElementsAre("Host"));

  EXPECT_TRUE(h.start_routine("Count", Value{std::string("x")}).empty());
  EXPECT_TRUE(h.start_routine("Nope").empty());
  // The match covers the whole log, so the successful starts above must not have logged anything.
  EXPECT_THAT(log.texts(), ElementsAre("routine RoutineHost.Count takes integer, not string",
                                       "RoutineHost has no routine \"Nope\""));
}

Routine say_after_seconds(float seconds, std::string word) {
  co_await wait_seconds(seconds);
  events().push_back(word);
}

Routine say_after_frames(int frames, std::string word) {
  for (int i = 0; i < frames; ++i) co_await next_frame();
  events().push_back(word);
}

Routine physics_then_frames(std::string word) {
  co_await next_physics_step();
  for (;;) {
    events().push_back(word);
    co_await next_frame();
  }
}

// A routine back from a physics wait is queued for the frame after those
// already waiting for it, and still resumes before the ones started after it.
TEST_F(Routines, ARoutineBackFromAPhysicsWaitKeepsItsPlaceInTheOrder) {
  RoutineHost& h = host();
  engine.frame(0);  // starts the host
  h.start_routine(physics_then_frames("a"));
  h.start_routine(say_forever("b"));
  events().clear();
  engine.frame(0.02f);  // one physics step
  engine.frame(0);
  // In the first frame "a" resumes with the physics step, then waits for a frame and must not run
  // again in this one. In the second it comes before "b", since it was started earlier.
  EXPECT_THAT(frame_events(), ElementsAre("a", "update", "b", "update", "a", "b"));
}

// The handle is read through the pointer on resumption, not at the start, so the caller can fill
// it in after starting this routine. The second wait keeps the routine alive past the stop.
Routine stop_when_resumed(const RoutineHandle* target) {
  co_await next_frame();
  Engine::current().stop_routine(*target);
  co_await next_frame();
}

TEST_F(Routines, AStepThatStopsARoutineDueLaterInTheSameFrame) {
  RoutineHost& h = host();
  RoutineHandle target;
  int counter = 0;
  auto destroyed = std::make_shared<bool>(false);
  // Must be started before its target: routines resume in the order started, so the stop comes
  // while the target is still due in that frame.
  h.start_routine(stop_when_resumed(&target));
  target = h.start_routine(count_forever(&counter, destroyed));
  engine.frame(kFrame);
  EXPECT_EQ(counter, 1);  // its first step only
  EXPECT_TRUE(*destroyed);
  // What remains is the stopping routine, in its second wait; the next frame ends it.
  EXPECT_EQ(engine.routine_count(), 1U);
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(engine.routine_count(), 0U);
}

TEST_F(Routines, RoutinesDueInTheSameFrameResumeInTheOrderStarted) {
  RoutineHost& first = host("First");
  RoutineHost& second = host("Second");
  first.start_routine(say_after_seconds(0.2f, "a"));
  second.start_routine(say_after_frames(2, "b"));
  first.start_routine(say_after_seconds(0.15f, "c"));
  const RoutineHandle stopped = second.start_routine(say_after_frames(2, "stopped"));
  second.start_routine(say_after_frames(2, "d"));
  second.stop_routine(stopped);
  engine.frame(kFrame);
  EXPECT_THAT(frame_events(), ElementsAre("update", "update"));
  events().clear();
  engine.frame(kFrame);
  // All four fall due in frame 2, at 0.2 s: "c" is past its 0.15 s, and "b" and "d" have waited
  // twice. Neither the kind of wait, its length nor the host changes the order.
  EXPECT_THAT(frame_events(), ElementsAre("update", "update", "a", "b", "c", "d"));
}

}  // namespace
}  // namespace wf
