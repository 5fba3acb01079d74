// Chests, delayed actions and cut-scene triggers.
#include <gmock/gmock.h>

#include "exploration/chest.h"
#include "exploration/custom_action.h"
#include "exploration/cut_scene.h"
#include "world_fixture.h"

namespace game::test {
namespace {

using wf::Key;

// Counts the calls a callback list makes to it.
class Tally : public wf::Component {
 public:
  // Scenes and callback lists name this component by its type string "Tally".
  WF_COMPONENT_TYPE(Tally)
  int count = 0;
  void Bump() { ++count; }
};
inline void Tally::describe(wf::TypeBuilder<Tally>& t) {
  // Callback lists in the scene JSON give the method as a string, so Bump has to be registered
  // under the same name the lists use.
  t.method("Bump", &Tally::Bump);
}
WF_REGISTER_COMPONENT(Tally);

// Puts the chest at the origin and the player on the x axis at the same height, so the player's x
// is the distance between them.
class ChestTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The clip file must be in place before a test calls chest_and_player(), because the
    // ClipPlayer in that scene names it by this path.
    copy_data("assets/animation/clips/chest.json");
  }
  // A chest and a bare player `away` units from it along +x.
  void chest_and_player(float away) {
    // The text goes through fmt, so every literal JSON brace is doubled and the one single pair
    // takes `away`. The second argument describes the Loot object that the chest copies;
    // loot_count() does not see that original, since a chest that stays shut gives a count of 0.
    world(fmt::format(R"(,
      {{"name": "Player", "tag": "Player", "position": [{}, 0.5, 0]}},
      {{"name": "Chest", "position": [0, 0.5, 0],
        "components": [{{"type": "ClipPlayer", "fields": {{"clips": "assets/animation/clips/chest.json"}}}},
                       {{"type": "Chest", "fields": {{"loot": "/Loot"}}}}],
        "children": [{{"name": "Lid"}}]}})",
                      away),
          R"({"name": "Loot", "tag": "loot"})");
    run(2);
  }
  Chest& chest() { return part<Chest>("/Chest"); }
  // The frame after the move lets the chest react to the new distance before the caller checks
  // anything.
  void walk_to(float x) {
    at("/Player").transform().set_position({x, 0.5f, 0});
    frame();
  }
  // The key goes down and up with a frame for each, so a later open() is a fresh press and not a
  // key still held.
  void open() {
    press(Key::E);
    frame();
    release(Key::E);
    frame();
  }
  std::size_t loot_count() const { return engine->find_all_with_tag("loot").size(); }
};

// `away` is the distance in units, and `opens` is expected both of the chest's state and of the
// loot.
struct ReachCase {
  const char* name;
  float away;
  bool opens;
  friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }
};

class ChestReach : public ChestTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ChestReach, EOpensTheChestWithinTwoUnits) {
  const ReachCase& c = GetParam();
  chest_and_player(c.away);
  open();
  EXPECT_EQ(chest().opened(), c.opens);
  EXPECT_EQ(loot_count() > 0, c.opens);
  if (c.opens) {
    EXPECT_TRUE(part<wf::animation::ClipPlayer>("/Chest").is_playing("chestOpen"));
  }
}

// The limit itself counts as within reach: 2.0 opens the chest and 2.01 does not.
INSTANTIATE_TEST_SUITE_P(Cases, ChestReach,
                         ::testing::Values(ReachCase{"at_2_0", 2.0f, true},
                                           ReachCase{"at_2_01", 2.01f, false},
                                           ReachCase{"close_by", 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestTest, StaysOpenUpToThreeUnitsClosesBeyondAndSpawnsOnlyOnce) {
  chest_and_player(1.5f);
  open();
  ASSERT_TRUE(chest().opened());
  // The number of pieces is random, so the test remembers what the first opening made and compares
  // with that later.
  const std::size_t first = loot_count();
  EXPECT_EQ(static_cast<int>(first), chest().spawned());
  walk_to(2.9f);
  EXPECT_TRUE(chest().opened()) << "between 2 and 3 units it stays open";
  walk_to(3.1f);
  EXPECT_FALSE(chest().opened());
  EXPECT_TRUE(part<wf::animation::ClipPlayer>("/Chest").is_playing("chestClose"));
  // Standing at 1.0 is within the two units needed to open, so the second opening succeeds and
  // only the loot is held back.
  walk_to(1.0f);
  open();
  EXPECT_TRUE(chest().opened());
  EXPECT_TRUE(chest().emptied());
  EXPECT_EQ(loot_count(), first) << "loot comes from the first opening only";
}

TEST_F(ChestTest, SpawningScattersOneToNineCopiesAtTheChestsHeightWithinFourUnits) {
  // The player stays 10 units away because Spawning() is called directly: no key press is
  // involved, and repeated calls spawn again, unlike repeated openings.
  chest_and_player(10);
  std::set<int> counts;
  for (int round = 0; round < 60; ++round) {
    // Pieces from earlier rounds stay in the world, so each round's yield is the difference of two
    // counts.
    const std::size_t before = loot_count();
    chest().Spawning();
    const int made = static_cast<int>(loot_count() - before);
    EXPECT_EQ(made, chest().spawned());
    counts.insert(made);
  }
  // The set is sorted, so its first element is the smallest count and its last the largest.
  EXPECT_GE(*counts.begin(), 1);
  EXPECT_LE(*counts.rbegin(), 9);
  // A count drawn only once would leave a single value in the set; sixty rounds must give at least
  // five.
  EXPECT_GT(counts.size(), 4u) << "the count is drawn each time";
  for (wf::Object* piece : engine->find_all_with_tag("loot")) {
    const wf::vec3 p = piece->transform().position();
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    // The chest stands at x = 0 and z = 0, so the level length of a piece's position is its
    // distance from the chest. The small margin absorbs float rounding.
    EXPECT_LE(glm::length(wf::vec2(p.x, p.z)), 4.0f + 1e-4f);
  }
}

struct DelayCase {
  const char* name;
  float wait;
  bool has_entry;
  int frames_before;  // frames that still see no call
  friend void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }
};

class DelayedAction : public WorldFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedAction, InvokesItsListOnceAfterTheWait) {
  const DelayCase& c = GetParam();
  // Two equal entries tell the outcomes apart: 2 means each ran once, 1 that an entry was missed,
  // 4 that the list ran twice.
  const std::string list = c.has_entry
                               ? R"([{"target": "/Counter", "component": "Tally", "method": "Bump"},
                        {"target": "/Counter", "component": "Tally", "method": "Bump"}])"
                               : "[]";
  world(fmt::format(R"(,
    {{"name": "Counter", "components": [{{"type": "Tally"}}]}},
    {{"name": "Action", "components": [{{"type": "customAction",
                                        "fields": {{"TimeToWait": {}, "List": {}}}}}]}})",
                    c.wait, list));
  auto& tally = part<Tally>("/Counter");
  run(c.frames_before);
  EXPECT_EQ(tally.count, 0);
  // Runs well past a possible second firing. For the one-second case that is 59 + 119 = 178
  // frames, almost three seconds at 60 frames a second.
  run(c.frames_before + 60);
  EXPECT_EQ(tally.count, c.has_entry ? 2 : 0) << "every entry, once";
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedAction,
                         ::testing::Values(DelayCase{"zero_wait_fires_on_a_later_frame", 0, true,
                                                     1},
                                           DelayCase{"one_second", 1, true, 59},
                                           DelayCase{"empty_list_does_nothing", 0.5f, false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class CutSceneTest : public WorldFixture {
 protected:
  // A trigger beside a walker that enters it when moved; `tag` tags the walker.
  void scene(const char* tag) {
    // The trigger box is 4 units wide around x = 0, so it ends at x = 2 and the walker at x = 10
    // starts outside it. View and Fade start inactive, so seeing either active means the cut-scene
    // switched it on.
    world(fmt::format(R"(,
      {{"name": "Walker", "tag": "{}", "position": [10, 0, 0],
        "components": [{{"type": "CharacterController"}}]}},
      {{"name": "View", "active": false}},
      {{"name": "Hud"}},
      {{"name": "Screen", "components": [{{"type": "Canvas"}}],
        "children": [{{"name": "Fade", "active": false,
                       "components": [{{"type": "Image", "fields": {{"color": [0, 0, 0, 0]}}}}]}}]}},
      {{"name": "Trigger", "position": [0, 1, 0],
        "components": [{{"type": "BoxCollider", "fields": {{"trigger": true, "size": [4, 3, 4]}}}},
                       {{"type": "CutScene", "fields": {{"cutScene": "/View", "interactiveObjects": ["/Hud"],
                                                        "time": 2, "fadeImage": "/Screen/Fade"}}}}]}})",
                      tag));
    run(2);
    // No frame runs after this move, so the time a test then measures includes the entry itself.
    at("/Walker").transform().set_position({0, 0, 0});
  }
};

TEST_F(CutSceneTest, ThePlayerEnteringShowsTheSceneBetweenFadesOnce) {
  scene("Player");
  // The checks fall at 0.6, 1.1, 3.7 and 4.3 seconds after the move: scene shown, fade gone, scene
  // over after its 2 seconds, and last fade finished.
  run_seconds(0.6f);
  EXPECT_TRUE(at("/View").active_self());
  EXPECT_FALSE(at("/Hud").active_self());
  EXPECT_TRUE(part<CutScene>("/Trigger").playing());
  run_seconds(0.5f);
  EXPECT_FALSE(at("/Screen/Fade").active_self()) << "faded back in onto the cut-scene";
  run_seconds(2.0f + 0.6f);
  EXPECT_FALSE(at("/View").active_self());
  EXPECT_TRUE(at("/Hud").active_self());
  run_seconds(0.6f);
  EXPECT_TRUE(part<CutScene>("/Trigger").played());
  EXPECT_FALSE(at("/Screen/Fade").active_self());

  // Leaving and entering again plays nothing more.
  at("/Walker").transform().set_position({10, 0, 0});
  // These frames let the trigger notice that the walker left; without them the next move would not
  // count as a new entry.
  run(3);
  at("/Walker").transform().set_position({0, 0, 0});
  // The same wait was enough to show the view on the first entry.
  run_seconds(0.6f);
  EXPECT_FALSE(at("/View").active_self());
}

TEST_F(CutSceneTest, AnythingButThePlayerIsIgnored) {
  scene("Untagged");
  // One second is longer than the 0.6 after which the player's entry shows the view.
  run_seconds(1);
  EXPECT_FALSE(at("/View").active_self());
  EXPECT_FALSE(part<CutScene>("/Trigger").playing());
}

}  // namespace
}  // namespace game::test
