// Scripted play at 30, 60 and 120 frames a second: each row is a scene and
// an input script, played once at each rate. The outcome (where the tracked
// object ends, and the events seen on the way) must match the 60 fps run:
// the position within the row's tolerance, the same events in the same
// order, each within one 30 fps frame and one physics step of its time.
// A row may also check the 60 fps outcome against what the rules say.
//
// To add a row: a scene (the objects after the floor), a script of cues, a
// tracked object, and a watch that records the row's events.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "creature_scene.h"
#include "creatures/dog_control.h"
#include "creatures/enemy.h"
#include "exploration/horse_control.h"
#include "exploration/locomotion_player.h"

namespace game::test {
namespace {

struct Event {
  std::string what;
  float at = 0;  // seconds of game time
};

struct Outcome {
  wf::vec3 position{0, 0, 0};
  std::vector<Event> events;
  // For a watch that compares one frame with the last.
  wf::vec3 previous{0, 0, 0};
  float previousAt = 0;
};

class RatePlay;

struct Cue {
  float at;  // seconds from the start of the script
  std::function<void(RatePlay&)> act;
};

struct RateRow {
  const char* name;
  std::string objects;  // the scene after the walkable floor (JSON, comma-led)
  const char* tracked;  // whose end position counts
  float seconds;
  float tolerance;  // units, between the end positions at two rates
  // Seconds between an event's times at two rates: a 30 fps frame and a
  // physics step, unless the row says more.
  float eventSlack = 1.0f / 30 + 0.02f;
  std::vector<Cue> script;
  // After every frame, with the game time at its end; records events.
  std::function<void(RatePlay&, float, Outcome&)> watch;
  // Runs once after the scene's first frame.
  std::function<void(RatePlay&)> setup;
  // Checks on the 60 fps outcome.
  std::function<void(const Outcome&)> expect;
  friend void PrintTo(const RateRow& row, std::ostream* os) { *os << row.name; }
};

// Counts the physics steps that find the player's vault newly armed: what
// the animation acts on.
class VaultSeen : public wf::Component {
 public:
  WF_COMPONENT_TYPE(VaultSeen)
  int seen = 0;
  void on_physics_step() override {
    const auto* player = get_component<LocomotionPlayer>();
    const bool armed = player != nullptr && player->vaulting();
    if (armed && !was_) ++seen;
    was_ = armed;
  }

 private:
  bool was_ = false;
};
inline void VaultSeen::describe(wf::TypeBuilder<VaultSeen>&) {}
WF_REGISTER_COMPONENT(VaultSeen);

class RatePlay : public CreatureScene, public ::testing::WithParamInterface<RateRow> {
 public:
  Outcome play(const RateRow& row, int fps) {
    restart_engine();
    engine->system<wf::navigation::NavigationSystem>().set_cache_folder(data.root() / "navcache");
    load(fmt::format("scenes/rate{}.json", fps), scene(row.objects));
    const float dt = 1.0f / static_cast<float>(fps);
    Outcome out;
    std::size_t next = 0;
    const int count = static_cast<int>(row.seconds * static_cast<float>(fps) + 0.5f);
    for (int i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) * dt;
      engine->input().begin_frame();
      while (next < row.script.size() && row.script[next].at <= t + 1e-4f) {
        row.script[next++].act(*this);
      }
      engine->frame(dt);
      if (i == 0 && row.setup) row.setup(*this);
      if (row.watch) row.watch(*this, t + dt, out);
    }
    out.position = at(row.tracked).transform().position();
    return out;
  }

  void key(wf::Key key, bool down) { engine->input().key_event(key, down); }
  void axis(std::string_view name, float value) { engine->input().set_axis_override(name, value); }
  wf::Object& object(std::string_view path) const { return at(path); }
  template <typename T>
  T& component(std::string_view path) const {
    return part<T>(path);
  }
  // Footsteps and other one-shots the source at `path` has played so far.
  std::size_t sounds(std::string_view path) const { return played(path).size(); }

 private:
  // Like the creatures' scene, but the rows bring their own player.
  static std::string scene(std::string_view objects) {
    return fmt::format(
        R"({{"settings": {{"navigation": {{"agentRadius": 0.4, "cellSize": 0.3}}}}, "objects": [
      {{"name": "Floor", "position": [0, -0.5, 0],
        "components": [{{"type": "BoxCollider", "fields": {{"size": [64, 1, 64], "navigation": "walkable"}}}}]}}
      {}]}})",
        objects);
  }
};

// --- Cues -------------------------------------------------------------------

Cue hold(float at, wf::Key key) {
  return {at, [key](RatePlay& p) { p.key(key, true); }};
}
Cue let_go(float at, wf::Key key) {
  return {at, [key](RatePlay& p) { p.key(key, false); }};
}
Cue set_axis(float at, const char* name, float value) {
  return {at, [name, value](RatePlay& p) { p.axis(name, value); }};
}

// A player at `position` with `fields` (comma-led) and, when `walks`, the
// animation whose root motion moves it.
std::string player(const char* position, const char* fields = "", bool walks = false,
                   const char* more = "") {
  return fmt::format(
      R"(,
    {{"name": "Player", "tag": "Player", "position": {},
      "components": [{{"type": "CharacterController", "fields": {{"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}}},
                     {{"type": "AudioSource"}},
                     {{"type": "LocomotionPlayer", "fields": {{"health": 100{}}}}}{}{}]}})",
      position, fields,
      walks
          ? R"(, {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/player.json"}})"
          : "",
      more);
}

// --- Rows -------------------------------------------------------------------

RateRow swimmer() {
  return {
      .name = "swimmer_surfaces_from_the_bed",
      .objects = player("[0, 0, 0]", R"(, "gravity": 4)") + R"(,
        {"name": "Lake", "tag": "underWater", "position": [0, 4.15, 0],
         "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [60, 8.3, 60]}},
                        {"type": "Water", "fields": {"surface": 8}}]})",
      .tracked = "/Player",
      .seconds = 14,
      .tolerance = 1e-3f,
      .script = {hold(0.5f, wf::Key::Space)},
      .watch =
          [](RatePlay& p, float t, Outcome& out) {
            if (out.events.empty() && p.object("/Player").transform().position().y >= 8 - 1e-4f) {
              out.events.push_back({"surfaced", t});
            }
          },
      .setup = {},
      .expect =
          [](const Outcome& out) {
            EXPECT_FLOAT_EQ(out.position.y, 8) << "held at the surface";
            ASSERT_EQ(out.events.size(), 1u);
            // Rising at 2 and sinking at 4/3 a second: 8 units in 12 s.
            EXPECT_NEAR(out.events[0].at, 0.5f + 12, 0.05f);
          },
  };
}

RateRow vault() {
  RateRow row{
      .name = "every_vault_press_reaches_a_physics_step",
      .objects = player("[0, 0, 0]", "", false, R"(, {"type": "VaultSeen"})") + R"(,
        {"name": "Wall", "tag": "wall", "position": [0, 1, 1],
         "components": [{"type": "BoxCollider", "fields": {"size": [4, 2, 0.2]}}]})",
      .tracked = "/Player",
      .seconds = 7,
      .tolerance = 1e-3f,
      .script = {},
      .watch =
          [](RatePlay& p, float t, Outcome& out) {
            const int seen = p.component<VaultSeen>("/Player").seen;
            while (static_cast<int>(out.events.size()) < seen) out.events.push_back({"vault", t});
          },
      .setup = {},
      .expect = [](const Outcome& out) { EXPECT_EQ(out.events.size(), 6u) << "six presses"; },
  };
  // Quick taps: down for a few hundredths of a second.
  for (int i = 1; i <= 6; ++i) {
    row.script.push_back(hold(static_cast<float>(i), wf::Key::Space));
    row.script.push_back(let_go(static_cast<float>(i) + 0.03f, wf::Key::Space));
  }
  return row;
}

RateRow horse() {
  return {
      .name = "horse_walks_gallops_backs_and_turns",
      .objects = player("[20, 0, -20]") + R"(,
        {"name": "horse", "position": [0, 0, -10],
         "components": [{"type": "CharacterController", "fields": {"radius": 0.6, "height": 1.8, "center": [0, 0.9, 0]}},
                        {"type": "HorseControl"}]})",
      .tracked = "/horse",
      .seconds = 8,
      // A new speed applies from the frame after the key: at 30 fps each
      // change (the first frame at 2, the gallop, the backing) lasts a frame
      // of 33 ms instead of 17, about 0.13 units in all.
      .tolerance = 0.15f,
      .script = {set_axis(0.2f, "Vertical", 1), hold(2.2f, wf::Key::LeftShift),
                 let_go(4.2f, wf::Key::LeftShift), set_axis(4.2f, "Vertical", -1),
                 set_axis(5.2f, "Vertical", 0), set_axis(5.2f, "Horizontal", 1),
                 set_axis(6.2f, "Horizontal", 0), set_axis(6.2f, "Vertical", 1),
                 set_axis(7.2f, "Vertical", 0)},
      .watch = {},
      .setup = [](RatePlay& p) { p.component<HorseControl>("/horse").canControll = true; },
      .expect =
          [](const Outcome& out) {
            // 2 s at 3, 2 s at 8, 1 s back at 1.5, a 60 degree turn, 1 s at 3.
            const float straight = -10 + 6 + 16 - 1.5f;
            EXPECT_NEAR(out.position.z, straight + 3 * 0.5f, 0.2f);
            EXPECT_NEAR(out.position.x, 3 * 0.866f, 0.2f);
          },
  };
}

RateRow dog() {
  return {
      .name = "dog_follows_the_walking_player_at_its_gait",
      .objects = player("[0, 0, 8]", "", true) + R"(,
        {"name": "dog", "position": [0, 0, 0],
         "components": [{"type": "NavAgent", "fields": {"speed": 2, "radius": 0.3}},
                        {"type": "DogControl"}]})",
      .tracked = "/dog",
      .seconds = 9,
      // The dog heads each frame for where the player stood a frame earlier
      // and its agent steers once a frame: at 30 fps its gait changes come
      // up to 0.12 s after the 60 fps run's, and it ends within 0.3 units.
      .tolerance = 0.3f,
      .eventSlack = 0.15f,
      .script = {set_axis(0.5f, "Vertical", 1), set_axis(6.5f, "Vertical", 0)},
      .watch =
          [](RatePlay& p, float t, Outcome& out) {
            const DogControl& dog = p.component<DogControl>("/dog");
            const std::string gait = fmt::format("speed {}", dog.speed);
            const auto last =
                std::find_if(out.events.rbegin(), out.events.rend(),
                             [](const Event& e) { return e.what.starts_with("speed"); });
            if (last == out.events.rend() || last->what != gait) out.events.push_back({gait, t});
            // Moving faster than a slow walk in its sitting pose is a glide.
            const wf::vec3 now = p.object("/dog").transform().position();
            const float pace = glm::distance(now, out.previous) / (t - out.previousAt);
            if (dog.speed == 0 && pace > 0.5f && out.previousAt > 0)
              out.events.push_back({"glides", t});
            out.previous = now;
            out.previousAt = t;
          },
      .setup = [](RatePlay& p) { p.component<DogControl>("/dog").answer_player_call(); },
      .expect =
          [](const Outcome& out) {
            ASSERT_FALSE(out.events.empty());
            EXPECT_EQ(out.events.back().what, "speed 0") << "it stops near the player";
            for (const Event& e : out.events) EXPECT_NE(e.what, "glides") << "at " << e.at << " s";
          },
  };
}

RateRow walk() {
  return {
      .name = "player_walks_strafes_and_steps",
      .objects = player(
          "[0, 0, 0]",
          R"(, "m_FootstepSoundsGround": ["sounds/footstep_ground1", "sounds/footstep_ground2"])",
          true),
      .tracked = "/Player",
      .seconds = 6,
      .tolerance = 0.05f,
      .script = {set_axis(0.2f, "Vertical", 1), set_axis(3.2f, "Horizontal", 1),
                 set_axis(4.2f, "Vertical", 0), set_axis(4.2f, "Horizontal", 0)},
      .watch =
          [](RatePlay& p, float t, Outcome& out) {
            while (out.events.size() < p.sounds("/Player")) out.events.push_back({"step", t});
          },
      .setup = {},
      .expect =
          [](const Outcome& out) {
            EXPECT_NEAR(out.position.z, 1.6f * 4, 0.3f) << "four seconds at 1.6 a second";
            EXPECT_GE(out.events.size(), 7u) << "two steps a second";
          },
  };
}

RateRow crow() {
  return {
      .name = "crow_flies_at_its_speed_per_second",
      // Its target a kilometre north: it flies all but straight toward it.
      .objects = R"(,
        {"name": "FarTree", "position": [0, 20, 1000]},
        {"name": "Crow", "position": [0, 20, 0],
         "components": [{"type": "Crow", "fields": {"target": "/FarTree", "speed": 12}}]})",
      .tracked = "/Crow",
      .seconds = 2,
      // Its random goals differ between the rates and sway it sideways by
      // a few hundredths of a unit.
      .tolerance = 0.1f,
      .script = {},
      .watch = {},
      .setup = {},
      .expect =
          [](const Outcome& out) {
            // 60 / speed units a second.
            EXPECT_NEAR(glm::distance(out.position, wf::vec3(0, 20, 0)), 10, 0.1f);
          },
  };
}

// A creature that cannot see (it has no sensor) and rests where it stands,
// with `fields` (comma-led); its watch records each change of its state.
RateRow creature(const char* name, const char* fields, float seconds) {
  return {
      .name = name,
      .objects = fmt::format(R"(,
        {{"name": "Bed", "position": [0, 0, 0]}},
        {{"name": "Creature",
          "components": [{{"type": "NavAgent", "fields": {{"radius": 0.4}}}},
                         {{"type": "Enemy", "fields": {{"health": 100, "restPoint": "/Bed"{}}}}}]}})",
                             fields),
      .tracked = "/Creature",
      .seconds = seconds,
      .tolerance = 0.05f,
      .script = {},
      .watch =
          [](RatePlay& p, float t, Outcome& out) {
            const Enemy::State now = p.component<Enemy>("/Creature").state;
            const std::string state(wf_enum_names(now)[static_cast<std::size_t>(now)]);
            if (out.events.empty() || out.events.back().what != state) {
              out.events.push_back({state, t});
            }
          },
      .setup = {},
      .expect = {},
  };
}

RateRow creature_idles() {
  RateRow row = creature("creature_idles_its_three_seconds", "", 4);
  row.setup = [](RatePlay& p) { p.component<Enemy>("/Creature").state = Enemy::State::Idle; };
  row.expect = [](const Outcome& out) {
    ASSERT_EQ(out.events.size(), 2u);
    EXPECT_EQ(out.events[0].what, "Idle");
    EXPECT_EQ(out.events[1].what, "Patrol");
    EXPECT_NEAR(out.events[1].at - out.events[0].at, 3, 0.05f);
  };
  return row;
}

RateRow creature_tires_and_rests() {
  // Tired from 17 to 20 in 3 s of patrol, then resting as long again from 20.
  RateRow row =
      creature("creature_tires_and_rests_as_long", R"(, "canRest": true, "fatigue": 17)", 24);
  row.expect = [](const Outcome& out) {
    ASSERT_EQ(out.events.size(), 3u);
    EXPECT_EQ(out.events[1].what, "Rest");
    EXPECT_NEAR(out.events[1].at, 3, 0.05f);
    EXPECT_EQ(out.events[2].what, "Patrol");
    EXPECT_NEAR(out.events[2].at, 23, 0.1f);
  };
  return row;
}

std::string text(wf::vec3 v) {
  return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
}

std::vector<RateRow> rows() {
  return {swimmer(), vault(), horse(),          dog(),
          walk(),    crow(),  creature_idles(), creature_tires_and_rests()};
}

TEST_P(RatePlay, TheSameScriptHasTheSameOutcomeAt30And60And120Fps) {
  const RateRow& row = GetParam();
  const Outcome reference = play(row, 60);
  if (row.expect) row.expect(reference);
  for (const int fps : {30, 120}) {
    const Outcome other = play(row, fps);
    EXPECT_LE(glm::distance(other.position, reference.position), row.tolerance)
        << fps << " fps ends at " << text(other.position) << ", 60 fps at "
        << text(reference.position);
    ASSERT_EQ(other.events.size(), reference.events.size()) << fps << " fps";
    for (std::size_t i = 0; i < other.events.size(); ++i) {
      EXPECT_EQ(other.events[i].what, reference.events[i].what) << fps << " fps, event " << i;
      EXPECT_NEAR(other.events[i].at, reference.events[i].at, row.eventSlack)
          << fps << " fps, " << other.events[i].what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RatePlay, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
