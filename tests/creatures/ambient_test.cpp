// Villagers, grazing animals, the dog, crows, animal voices and the crowd.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "creature_scene.h"
#include "creatures/animal_sounds.h"
#include "creatures/crow.h"
#include "creatures/dog_control.h"
#include "creatures/fsm.h"
#include "creatures/npc.h"
#include "creatures/npc_talk.h"
#include "wf/animation/clip_player.h"

namespace game::test {
namespace {

// --- Villagers ---------------------------------------------------------------

// A villager at the origin with places A to D; `fields` adds NPC fields
// (an "occupationC" there replaces the default one: keys appear once).
std::string villager(std::string_view fields) {
  const bool own_c = fields.find("\"occupationC\"") != std::string_view::npos;
  return fmt::format(R"(,
    {{"name": "PlaceA", "position": [6, 0, 0]}}, {{"name": "PlaceB", "position": [-6, 0, 0]}},
    {{"name": "PlaceC", "position": [0, 0, 6], "rotation": [0, 90, 0]}},
    {{"name": "PlaceD", "position": [0, 0, -6]}}, {{"name": "Elsewhere", "position": [0, 0, 1]}},
    {{"name": "Villager",
      "components": [{{"type": "CharacterController", "fields": {{"radius": 0.3, "height": 1.7, "center": [0, 0.85, 0]}}}},
                     {{"type": "AnimationStateMachine", "fields": {{"controller": "assets/animation/npc.json"}}}},
                     {{"type": "NpcTalk"}},
                     {{"type": "NPC", "fields": {{"occupationA": "/PlaceA", "occupationB": "/PlaceB",
                       {}"occupationD": "/PlaceD"{}}}}}]}})",
                     own_c ? "" : R"("occupationC": "/PlaceC", )", fields);
}

class Villagers : public CreatureScene {
 protected:
  NPC& npc() const { return part<NPC>("/Villager"); }
  wf::vec3 position() const { return at("/Villager").transform().position(); }
};

TEST_F(Villagers, WalkToPlaceCFirstSnapOnAndWorkUntilTheNextDraw) {
  load_scene(villager(R"(, "occupationArr": ["/PlaceA", "/PlaceC"], "timeForWorkMin": 2,
                          "timeForWorkMax": 2)"));
  for (int i = 0; i < 600 && log_count("ACTION!") == 0; ++i) frames(1);
  // Arrived on a curve, it stands exactly on the place's pose and works.
  EXPECT_EQ(position(), wf::vec3(0, 0, 6));
  EXPECT_EQ(at("/Villager").transform().rotation(), at("/PlaceC").transform().rotation());
  frames(1);
  EXPECT_TRUE(npc().action_flag('C'));
  EXPECT_FLOAT_EQ(npc().idleTimeReset, 2);
  // After the work it walks on to A and works there.
  for (int i = 0; i < 1800 && !npc().action_flag('A'); ++i) frames(1);
  EXPECT_TRUE(npc().action_flag('A'));
  EXPECT_FALSE(npc().action_flag('C'));
}

TEST_F(Villagers, AOneElementListKeepsItAtThatPlaceDrawingAgainEveryFrame) {
  load_scene(villager(R"(, "occupationArr": ["/PlaceC"])"));
  seconds(12);
  EXPECT_EQ(position(), wf::vec3(0, 0, 6));
  EXPECT_EQ(npc().state, NPC::State::Idle);
  EXPECT_TRUE(npc().action_flag('C'));  // only A and B clear at the draw
  EXPECT_EQ(log_count("ACTION!"), 1);
}

TEST_F(Villagers, APlaceNoneOfTheFourKeepsItInDoActionDrawingEveryFrame) {
  load_scene(villager(R"(, "occupationArr": ["/Elsewhere"], "occupationC": "/Elsewhere")"));
  seconds(3);  // the start step already took /Elsewhere for C
  EXPECT_EQ(npc().state, NPC::State::Idle);

  restart_engine();
  load_scene(villager(R"(, "occupationArr": ["/PlaceA"])"));
  frames(1);
  npc().occupationCurrent = &at("/Elsewhere");
  npc().state = NPC::State::DoAction;
  frames(10);
  EXPECT_EQ(npc().state, NPC::State::DoAction);
  EXPECT_GE(log_count("ACTION!"), 10);
}

TEST_F(Villagers, APlaceAboveReachIsNeverArrivedAt) {
  load_scene(villager(R"(, "occupationArr": ["/PlaceA"])"));
  at("/PlaceC").transform().set_position({0, 1.2f, 6});
  seconds(15);
  EXPECT_EQ(npc().state, NPC::State::Follow);
  EXPECT_EQ(log_count("ACTION!"), 0);
}

TEST_F(Villagers, EPressedNearStartsATalkThatEndsBeyondFiveUnits) {
  load_scene(villager(R"(, "occupationArr": ["/PlaceC"])"), {0, 0, 9});
  seconds(10);
  ASSERT_EQ(npc().state, NPC::State::Idle);
  engine->input().begin_frame();
  engine->input().key_event(wf::Key::E, true);
  engine->frame(1.0f / 60);
  engine->input().begin_frame();
  engine->input().key_event(wf::Key::E, false);
  engine->frame(1.0f / 60);
  EXPECT_EQ(npc().state, NPC::State::Talk);
  EXPECT_TRUE(npc().talking);
  frames(30);
  // It turns toward the player, stays put, and keeps talking at exactly 5.
  EXPECT_EQ(position(), wf::vec3(0, 0, 6));
  place_player({0, 0, 11});
  frames(5);
  EXPECT_TRUE(npc().talking);
  place_player({0, 0, 11.01f});
  frames(2);
  EXPECT_FALSE(npc().talking);
  EXPECT_NE(npc().state, NPC::State::Talk);
}

// --- Grazing animals ----------------------------------------------------------

std::string cow(wf::vec3 at, bool clips = true) {
  return fmt::format(R"(,
    {{"name": "Cow", "position": [{}, {}, {}],
      "components": [{{"type": "NavAgent", "fields": {{"speed": 2, "radius": 0.5}}}},
                     {{"type": "ClipPlayer", "enabled": {}, "fields": {{"clips": "assets/animation/poses/cow_clips.json"}}}},
                     {{"type": "FSM", "fields": {{"iamACow": true}}}}]}})",
                     at.x, at.y, at.z, clips ? "true" : "false");
}

TEST_F(CreatureScene, ACowWandersNearHomeGrazesAndAStrayComesBack) {
  load_scene(cow({5, 0, 5}));
  FSM& fsm = part<FSM>("/Cow");
  seconds(1);
  EXPECT_EQ(fsm.state, FSM::State::Search);
  // Moved away by hand past 10 units, it is sent home at its next search step.
  at("/Cow").transform().set_position({5, 0, 15.5f});
  seconds(0.1f);
  EXPECT_EQ(fsm.state, FSM::State::BackHome);
  seconds(8);
  EXPECT_LE(glm::distance(at("/Cow").transform().position(), wf::vec3(5, 0, 5)), 4.5f);
  EXPECT_NE(fsm.state, FSM::State::BackHome);
  // A moving cow walks at double speed, a standing one eats.
  auto& clips = part<wf::animation::ClipPlayer>("/Cow");
  seconds(20);
  EXPECT_TRUE(clips.is_playing("walk") || clips.is_playing("eat"));
}

TEST_F(CreatureScene, ACowTenUnitsFromHomeKeepsWanderingAndWithoutClipsStillMoves) {
  load_scene(cow({0, 0, 0}, false));
  FSM& fsm = part<FSM>("/Cow");
  seconds(0.5f);
  at("/Cow").transform().set_position({10, 0, 0});
  fsm.state = FSM::State::Search;
  frames(1);
  EXPECT_EQ(fsm.state, FSM::State::Search);
  EXPECT_FALSE(part<wf::animation::ClipPlayer>("/Cow").is_playing());
}

TEST_F(CreatureScene, ACowGrazesItsWholeRestAtEachWanderPoint) {
  load_scene(cow({0, 0, 0}));
  const auto& agent = part<wf::navigation::NavAgent>("/Cow");
  auto& clips = part<wf::animation::ClipPlayer>("/Cow");
  // Stretches of frames in which it stands grazing, in seconds.
  std::vector<float> grazes;
  float standing = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    frames(1);
    if (agent.velocity() == wf::vec3(0) && clips.is_playing("eat")) {
      standing += 1.0f / 60;
    } else if (standing > 0) {
      grazes.push_back(standing);
      standing = 0;
    }
  }
  const auto whole = std::count_if(grazes.begin(), grazes.end(), [](float s) { return s >= 4.9f; });
  EXPECT_GE(whole, 3) << "a minute holds several walks, each ending in a five-second graze"
                      << ::testing::PrintToString(grazes);
}

// --- The dog -------------------------------------------------------------------

std::string dog() {
  return R"(,
    {"name": "dog",
     "components": [{"type": "NavAgent", "fields": {"speed": 2, "radius": 0.3}},
                    {"type": "AnimationStateMachine", "fields": {"controller": "assets/animation/dog.json"}},
                    {"type": "AudioSource"},
                    {"type": "AnimalSounds", "fields": {"sounds": ["sounds/bark1", "sounds/bark2", "sounds/bark3"],
                                                        "minTime": 100, "maxTime": 100}},
                    {"type": "DogControl"}]})";
}

struct CallCase {
  const char* name;
  float distance;
  float speed;        // the dog's "Speed" after the call
  float agent_speed;  // its agent's
  DogControl::State state;
  friend void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }
};

class DogCall : public CreatureScene, public ::testing::WithParamInterface<CallCase> {};

TEST_P(DogCall, FollowsAtItsGaitAndGivesUpBeyondTwenty) {
  const CallCase& c = GetParam();
  load_scene(dog(), {0, 0, c.distance});
  steps(2);
  DogControl& dog = part<DogControl>("/dog");
  EXPECT_EQ(dog.state, DogControl::State::Idle);
  EXPECT_TRUE(dog.idling);
  dog.answer_player_call();
  frames(2, 1.0f / 60);  // Idle finds the call, then one Follow step
  EXPECT_EQ(dog.state, c.state);
  EXPECT_FLOAT_EQ(dog.speed, c.speed);
  EXPECT_FLOAT_EQ(part<wf::navigation::NavAgent>("/dog").speed, c.agent_speed);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, DogCall,
    ::testing::Values(CallCase{"standing_at_4", 4, 0, 2, DogControl::State::Follow},
                      CallCase{"walking_at_5", 5, 3, 3, DogControl::State::Follow},
                      CallCase{"running_at_15", 15, 6, 6, DogControl::State::Follow},
                      // One Follow step, then back in Idle, walking on to where
                      // the player stood at its previous Follow step.
                      CallCase{"giving_up_at_25", 25, 6, 6, DogControl::State::Idle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreatureScene, TheDogBarksOnEveryCallWithTheSecondOrThirdClipOnly) {
  load_scene(dog());
  steps(2);
  for (int i = 0; i < 20; ++i) part<AnimalSounds>("/dog").PlaySound();
  const auto barks = played("/dog");
  EXPECT_EQ(barks.size(), 21u);  // the automatic one on the first frame, then each call
  EXPECT_THAT(barks, ::testing::Each(::testing::AnyOf("sounds/bark2", "sounds/bark3")));
}

// --- Crows and the crowd -------------------------------------------------------

TEST_F(CreatureScene, ACrowFliesSixtyOverItsSpeedUnitsASecondAtAnyFrameRate) {
  load_scene(R"(, {"name": "Tree", "position": [0, 10, 0]},
    {"name": "Crow", "position": [0, 20, 0],
     "components": [{"type": "Crow", "fields": {"target": "/Tree", "speed": 0.5}}]})");
  frames(1);
  // 120 units a second: 2 a frame at 60 fps, 4 at 30, 1 at 120.
  for (const float dt : {1.0f / 60, 1.0f / 30, 1.0f / 120}) {
    const wf::vec3 before = at("/Crow").transform().position();
    frames(1, dt);
    EXPECT_NEAR(glm::distance(at("/Crow").transform().position(), before), 120 * dt, 1e-4f) << dt;
  }
}

// Three spectators as the world seats them: the crowd's figure, whose clip
// player holds the five loops and names its joints by path.
std::string crowd() {
  std::ifstream in(std::filesystem::path(WF_SOURCE_DIR) / "scenes/templates/figure_audience.json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json figure = nlohmann::json::parse(text.str());
  nlohmann::json seats = nlohmann::json::array();
  for (const char* name : {"One", "Two", "Three"}) {
    figure["name"] = name;
    seats.push_back(figure);
  }
  return fmt::format(
      R"(, {{"name": "Crowd", "components": [{{"type": "Audience"}}], "children": {}}})",
      seats.dump());
}

TEST_F(CreatureScene, TheCrowdLoopsItsClipsOutOfStepOnItsFiguresJoints) {
  load_scene(crowd());
  frames(2);
  const std::vector<std::string> names = {"idle", "applause", "applause2", "celebration",
                                          "celebration2"};
  std::vector<float> times;
  for (const std::string figure : {"/Crowd/One", "/Crowd/Two", "/Crowd/Three"}) {
    auto& clips = part<wf::animation::ClipPlayer>(figure);
    int playing = 0;
    for (const std::string& name : names) {
      if (!clips.is_playing(name)) continue;
      ++playing;
      EXPECT_LE(clips.time(name), 3.1f) << figure;
      times.push_back(clips.time(name));
    }
    EXPECT_EQ(playing, 1) << figure;
    // Every loop moves the arms away from the figure's rest pose.
    const wf::quat arm =
        at(figure + "/pelvis/spine/chest/upper_arm_r").transform().local_rotation();
    EXPECT_LT(std::abs(arm.w), 0.9999f) << figure;
  }
  // Out of step: each figure starts its loop at a random point of its own.
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NE(times[0], times[1]);
  EXPECT_NE(times[1], times[2]);
  EXPECT_NE(times[0], times[2]);
  EXPECT_EQ(log_count("has no clip"), 0);
}

}  // namespace
}  // namespace game::test
