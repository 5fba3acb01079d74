// The prompt that names what E (or the Use button) does where the player stands.
#include "exploration/interaction_prompt.h"

#include <gtest/gtest.h>

#include "exploration/locomotion_player.h"
#include "world_fixture.h"

namespace game::test {
namespace {

using wf::Key;

// Each case pairs a scene fragment with the two captions expected from it. GoogleTest finds
// PrintTo by argument-dependent lookup, so a failure names the case instead of dumping its bytes.
struct PromptCase {
  const char* name;
  std::string things;  // objects around a player at the origin facing +z
  const char* shown;   // on the keyboard; empty: hidden
  const char* touch;   // playing by touch
  friend void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }
};

// The leading comma lets this text follow player_at's objects in the same JSON array. Prompt
// starts inactive, so a visible panel means that something switched it on during the test.
constexpr const char* kPromptObjects = R"(,
    {"name": "Prompt", "active": false, "children": [
      {"name": "Caption", "components": [{"type": "Label"}]}]},
    {"name": "Seated"},
    {"name": "Hud", "components": [{"type": "InteractionPrompt",
                                    "fields": {"panel": "/Prompt", "caption": "/Prompt/Caption",
                                               "seatedOnly": "/Seated"}}]})";

class PromptTest : public WorldFixture {
 protected:
  const std::string& shown() { return part<InteractionPrompt>("/Hud").shown(); }
  bool visible() { return at("/Prompt").active_self(); }
  bool get_off_shown() { return at("/Seated").active_self(); }
};

class Prompt : public PromptTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompt, NamesWhatIsInReachWithItsKeyOrButton) {
  const PromptCase& c = GetParam();
  world(player_at("[0, 0, 0]") + c.things + kPromptObjects);
  run(3);
  EXPECT_EQ(shown(), c.shown);
  // A non-empty C string has a first character other than the terminator, so this ties the panel's
  // visibility to the caption: on when there is text, off when there is none.
  EXPECT_EQ(visible(), *c.shown != '\0');
  EXPECT_EQ(part<wf::ui::Label>("/Prompt/Caption").text, c.shown);
  // The device changes in the same running world, so the caption has to be reworded for an
  // unchanged target and not just chosen once at load.
  engine->input().note_device(wf::InputDevice::touch);
  run(1);
  EXPECT_EQ(shown(), c.touch);
  EXPECT_FALSE(get_off_shown()) << "no Get off button on foot";
}

// The doorway's trigger is 4 units wide and deep around the origin, so the player starts inside
// it. The two chests, at 1.5 and 2.5, lie on either side of the reach of two units. The last
// argument turns the case name into a test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Things, Prompt,
    ::testing::Values(PromptCase{"nothing", "", "", ""},
                      PromptCase{"doorway",
                                 R"(, {"name": "Door", "tag": "doorway", "position": [0, 1, 0],
                     "components": [{"type": "BoxCollider", "fields": {"trigger": true, "size": [4, 3, 4]}},
                                    {"type": "DoorControl"}]})",
                                 "E  Enter", "Use  Enter"},
                      PromptCase{"horse_ahead", R"(, {"name": "horse", "position": [0, 0, 2.5],
                     "components": [{"type": "CharacterController"}, {"type": "HorseControl"}]})",
                                 "E  Hold to mount", "Use  Hold to mount"},
                      PromptCase{"dog_ahead", R"(, {"name": "dog", "position": [0, 1, 2],
                     "components": [{"type": "BoxCollider"}]})",
                                 "E  Call", "Use  Call"},
                      PromptCase{"chest_within_two", R"(, {"name": "Chest", "position": [1.5, 0, 0],
                     "components": [{"type": "Chest"}]})",
                                 "E  Open", "Use  Open"},
                      PromptCase{"chest_beyond_two", R"(, {"name": "Chest", "position": [2.5, 0, 0],
                     "components": [{"type": "Chest"}]})",
                                 "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, SeatedOnTheHorseItNamesFAndHidesWhileMounting) {
  world(player_at("[0, 0, 0]") + R"(,
    {"name": "horse", "position": [0, 0, 2.5],
     "components": [{"type": "CharacterController", "fields": {"radius": 0.6, "height": 1.8,
                                                              "center": [0, 0.9, 0]}},
                    {"type": "HorseControl", "fields": {"backBone": "/horse/Backbone"}}],
     "children": [{"name": "horseMountPoint", "position": [-1.3, 0, 0]},
                  {"name": "Backbone", "position": [0, 1.6, 0]}]})" +
        kPromptObjects);
  run(3);
  // E stays down across two frames, since the prompt asks for a hold and not a tap.
  press(Key::E);
  run(2);
  release(Key::E);
  run(5);
  EXPECT_EQ(shown(), "") << "nothing to do while mounting";
  EXPECT_FALSE(get_off_shown());
  // At 60 frames a second this is 102 frames, enough for the mount to finish; the check above fell
  // only seven frames after E went down.
  run_seconds(1.7f);
  EXPECT_EQ(shown(), "F  Get off");
  EXPECT_TRUE(get_off_shown());
  engine->input().note_device(wf::InputDevice::touch);
  run(1);
  EXPECT_EQ(shown(), "Get off") << "the touch button's own name";
  // Getting off is driven by F even after the switch to touch, and the two seconds that follow let
  // the dismount run to its end.
  press(Key::F);
  run(2);
  release(Key::F);
  run_seconds(2);
  EXPECT_FALSE(get_off_shown()) << "off the horse, its button goes";
}

}  // namespace
}  // namespace game::test
