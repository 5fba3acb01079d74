// The fight manager's screens: showing one replaces the last with a fresh
// copy behind a fade, screens play their clips after their delay, delayed
// actions run once in game time, and the settings live in the store.
#include <gtest/gtest.h>

#include <vector>

#include "fight_fixture.h"
#include "wf/core/prefs.h"
#include "wf/fight/audio.h"
#include "wf/fight/settings.h"
#include "wf/ui/canvas.h"

namespace wf::fight {
namespace {

// Notes every start step it runs, by the object it runs on.
class StartProbe : public Component {
 public:
  WF_COMPONENT_TYPE(StartProbe)
  static std::vector<Handle>& starts() {
    // Shared by every test in the process, so a test that counts starts must clear it first.
    static std::vector<Handle> list;
    return list;
  }
  // Keeps a handle rather than a pointer, so the entry for a destroyed copy can still be compared
  // with a later one.
  void on_start() override { starts().push_back(object().handle()); }
};
void StartProbe::describe(TypeBuilder<StartProbe>&) {}
WF_REGISTER_COMPONENT(StartProbe);

class FightScreensTest : public test::FightFixture {
 protected:
  // Looks the overlay up afresh on each call and gives null while there is none.
  ui::Image* overlay() const {
    Object* o = engine->find("/FightManager/ScreenFade");
    return o != nullptr ? o->get_component<ui::Image>() : nullptr;
  }
  // Filters the whole record since the engine started, in order. Counts are therefore cumulative:
  // a size that stays at 1 means nothing more was played.
  std::vector<AudioRequest> plays(Channel channel) const {
    std::vector<AudioRequest> out;
    for (const AudioRequest& r : engine->system<wf::fight::SoundChannels>().record()) {
      if (r.kind == AudioRequest::Kind::play && r.channel == channel) out.push_back(r);
    }
    return out;
  }
};

TEST_F(FightScreensTest, ShowingAScreenFadesTheLastOutAndAFreshCopyIn) {
  StartProbe::starts().clear();
  FightManager& m = load_fight_scene();
  // Goes on the template before the first frame, when the manager makes its start screen, so each
  // copy of the menu carries a probe.
  template_named("MainMenu").add_component<StartProbe>();
  frames(1);
  ASSERT_EQ(m.current_screen_kind(), ScreenKind::main_menu) << "the start screen, at once";
  Object* first_menu = engine->find("/MainMenu");
  ASSERT_NE(first_menu, nullptr);
  ASSERT_EQ(StartProbe::starts().size(), 1u);

  engine->find("/MainMenu/Versus")->get_component<ui::Button>()->click();  // a 0.5 s fade
  // At 60 frames a second, 15 frames are 0.25 s, half of the fade. One frame changes the alpha by
  // about 0.033, so the tolerance of 0.05 allows for one frame either way.
  frames(15);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_NEAR(overlay()->color.a, 0.5f, 0.05f) << "half way out";
  EXPECT_TRUE(overlay()->raycastTarget) << "nothing is pressed through a fade";
  EXPECT_TRUE(m.current_screen()->closing());
  EXPECT_EQ(engine->find("/VersusMenu"), nullptr) << "not yet";
  // 31 frames in all, just past the 0.5 s fade-out, so the swap has happened and the fade-in has
  // barely begun.
  frames(16);
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::versus_menu);
  EXPECT_EQ(engine->find("/MainMenu"), nullptr) << "the old copy is gone";
  EXPECT_NE(engine->find("/VersusMenu"), nullptr);
  EXPECT_GT(overlay()->color.a, 0.8f) << "and the new one fades in";
  EXPECT_FALSE(overlay()->raycastTarget) << "taking presses as it does: none made then is lost";
  frames(31);
  EXPECT_FALSE(m.fading());
  EXPECT_FLOAT_EQ(overlay()->color.a, 0);
  EXPECT_FALSE(overlay()->raycastTarget);

  m.ShowMainMenu(0);  // no fade: at once
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::main_menu);
  frames(1);
  Object* second_menu = engine->find("/MainMenu");
  ASSERT_NE(second_menu, nullptr);
  ASSERT_EQ(StartProbe::starts().size(), 2u) << "the new copy's start steps ran";
  EXPECT_NE(StartProbe::starts()[0], StartProbe::starts()[1]);
  EXPECT_EQ(StartProbe::starts()[1], second_menu->handle());
}

TEST_F(FightScreensTest, ARequestDuringAFadeTakesOverFromWhereItIs) {
  FightManager& m = load_fight_scene();
  frames(1);
  m.ShowVersusMenu(0.5f);
  frames(15);
  // Taken just before the second request; a fade restarted from clear would fall below it on the
  // next frame.
  const float reached = overlay()->color.a;
  m.ShowOptions(0.5f);
  frames(1);
  EXPECT_GE(overlay()->color.a, reached) << "no jump back to clear";
  // Waits for any screen other than the main menu, so a versus menu that slipped in would end the
  // wait and fail the next check. A full 0.5 s fade takes 30 frames, within the limit of 40.
  ASSERT_TRUE(frames_until([&] { return m.current_screen_kind() != ScreenKind::main_menu; }, 40));
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::options);
  EXPECT_EQ(engine->find("/VersusMenu"), nullptr) << "the screen asked for first never appears";
}

TEST_F(FightScreensTest, AScreenPlaysItsMusicAndSoundAfterItsDelay) {
  FightManager& m = load_fight_scene();
  frames(1);  // the main menu: 0.1 s before its clips
  // Five frames are about 0.083 s, short of the 0.1 s delay; the two after the check bring it to
  // about 0.117 s.
  frames(5);
  EXPECT_TRUE(plays(Channel::music).empty());
  frames(2);
  const std::vector<AudioRequest> music = plays(Channel::music);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].clip, "sounds/menu_music");
  EXPECT_FLOAT_EQ(music[0].volume, 1);
  ASSERT_EQ(plays(Channel::sound).size(), 1u);
  EXPECT_EQ(plays(Channel::sound)[0].clip, "sounds/menu_confirm");

  // Another screen with the same music lets it play on.
  m.ShowVersusMenu(0);
  frames(10);
  // Still the one request from the main menu, so the music was not started over.
  EXPECT_EQ(plays(Channel::music).size(), 1u);
  EXPECT_EQ(engine->system<wf::fight::SoundChannels>().music(), "sounds/menu_music");
}

TEST_F(FightScreensTest, DelayedActionsRunOnceInGameTimeAndNeverInTheFrameTheyWereAdded) {
  FightManager& m = load_fight_scene();
  frames(1);
  for (const float delay : {0.0f, 0.25f, 1.0f}) {
    SCOPED_TRACE(delay);
    const double asked_at = engine->time().since_start();
    std::vector<double> ran;
    // The action refers to a local of this loop pass, so it must have run before the pass ends.
    m.DelayAction([&] { ran.push_back(engine->time().since_start()); }, delay);
    // Runs half a second beyond the delay, for example 15 + 30 = 45 frames for 0.25 s, so a second
    // run of the action would be noticed.
    frames(static_cast<int>(delay * 60) + 30);
    ASSERT_EQ(ran.size(), 1u);
    // Strictly later even for a delay of 0: the action waits for the next frame's time.
    EXPECT_GT(ran[0], asked_at);
    EXPECT_GE(ran[0] + kTimeTolerance, asked_at + delay);
    // For a delay of 0.25 s the action must run between 0.25 and about 0.267 s after the request,
    // one frame's width, with the tolerance covering rounding.
    EXPECT_LT(ran[0], asked_at + delay + 1.0 / 60 + kTimeTolerance)
        << "in the first frame that reaches it";
  }
}

TEST_F(FightScreensTest, ALaterManagerRemovesItself) {
  FightManager& m = load_fight_scene();
  frames(1);
  load("second.json", test::fight_scene_text());
  frames(1);
  // The second copy of the scene brings its own manager, which must give way without taking over
  // the instance.
  EXPECT_EQ(FightManager::instance(), &m);
  EXPECT_EQ(engine->find_components<FightManager>().size(), 1u);
  EXPECT_EQ(m.object().scene(), &engine->persistent_scene());
}

TEST_F(FightScreensTest, AManagerWhoseScreensWentWithTheirSceneIsReplaced) {
  data.write("scenes/fight.json", test::fight_scene_text());
  data.write_build_list({"scenes/fight.json"});
  ASSERT_TRUE(engine->load_build_list());
  ASSERT_TRUE(engine->load_scene_now(0));
  frames(1);
  // A Ref turns false once its target is destroyed, so it can be tested after the reload, where a
  // plain pointer would dangle.
  const Ref<FightManager> first(FightManager::instance());
  ASSERT_TRUE(first);
  ASSERT_TRUE(engine->load_scene_now(0));  // the scene again: its old templates are gone
  frames(1);
  FightManager* second = FightManager::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first) << "the old manager is gone";
  EXPECT_EQ(engine->find_components<FightManager>().size(), 1u);
  // The replacement shows its own start screen, which it can only copy from the newly loaded
  // templates.
  EXPECT_EQ(second->current_screen_kind(), ScreenKind::main_menu);
}

// --- Settings --------------------------------------------------------------

TEST(FightSettingsTest, UnlockListsReadWhatTheyCanAndSkipTheRest) {
  struct Case {
    const char* text;
    std::set<int> indices;
  };
  // Items are judged one at a time. In "1,x,-2,,3 ,4" the letter, the negative number, the empty
  // item and the 3 with a trailing space are dropped, leaving 1 and 4; a repeated index counts
  // once.
  const Case cases[] = {
      {"", {}}, {"0,2,5", {0, 2, 5}}, {"5,0,5", {0, 5}}, {"1,x,-2,,3 ,4", {1, 4}}, {"banana", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_index_list(c.text), c.indices);
  }
  // The output is in numeric order whatever the order given, so 12 comes after 3.
  EXPECT_EQ(format_index_list({3, 0, 12}), "0,3,12");
}

TEST_F(FightScreensTest, SettingsComeFromTheStoreAndEachChangeIsSaved) {
  // Stored before the scene is loaded, because the manager takes its settings from the store as it
  // comes up.
  engine->prefs().set_int(kMusicEnabledKey, 0);
  engine->prefs().set_float(kSoundsVolumeKey, 0.25f);
  engine->prefs().set_int(kDifficultyKey, 4);
  FightManager& m = load_fight_scene();
  EXPECT_FALSE(m.settings().music_enabled);
  EXPECT_TRUE(m.settings().sounds_enabled);
  EXPECT_FLOAT_EQ(m.settings().sounds_volume, 0.25f);
  EXPECT_EQ(m.difficulty, 4);
  // About 0.33 s, well past the menu's 0.1 s delay. The sound played below proves the clips came
  // due, so the missing music is the setting's doing.
  frames(20);
  EXPECT_TRUE(plays(Channel::music).empty()) << "music is off";
  ASSERT_EQ(plays(Channel::sound).size(), 1u);
  EXPECT_FLOAT_EQ(plays(Channel::sound)[0].volume, 0.25f);

  m.SetMusicEnabled(true);
  EXPECT_EQ(engine->system<wf::fight::SoundChannels>().music(), "sounds/menu_music")
      << "the screen's music starts";
  m.SetMusicVolume(0.5f);
  m.SetSoundsEnabled(false);
  m.SetDifficulty(9);  // clamped
  EXPECT_EQ(m.difficulty, kHighestDifficulty);

  // Read back from the file the changes were saved to.
  const PrefStore reread(data.root() / "prefs.json");
  EXPECT_EQ(reread.get_int(kMusicEnabledKey, -1), 1);
  EXPECT_FLOAT_EQ(reread.get_float(kMusicVolumeKey, -1), 0.5f);
  EXPECT_EQ(reread.get_int(kSoundsEnabledKey, -1), 0);
  EXPECT_EQ(reread.get_int(kDifficultyKey, -1), kHighestDifficulty);
}

TEST_F(FightScreensTest, AFreshStoreGivesTheDefaults) {
  FightManager& m = load_fight_scene();
  const FightSettings& s = m.settings();
  EXPECT_TRUE(s.music_enabled);
  EXPECT_TRUE(s.sounds_enabled);
  EXPECT_FLOAT_EQ(s.music_volume, 1);
  EXPECT_FLOAT_EQ(s.sounds_volume, 1);
  EXPECT_EQ(s.difficulty, 2) << "the scene's value";
  EXPECT_TRUE(s.story_unlocked.empty());
  // Defaults are not written back, so the store stays empty until a setting is changed.
  EXPECT_TRUE(engine->prefs().entries().empty()) << "reading writes nothing";
}

TEST_F(FightScreensTest, TheOptionsScreenChangesAndShowsTheSettings) {
  FightManager& m = load_fight_scene();
  m.ShowOptions(0);
  frames(1);
  ui::Label* music = engine->find("/Options/MusicToggle/Caption")->get_component<ui::Label>();
  ui::Label* difficulty = engine->find("/Options/Difficulty/Caption")->get_component<ui::Label>();
  EXPECT_EQ(music->text, "Music: On");
  EXPECT_EQ(difficulty->text, "Difficulty: Normal");
  engine->find("/Options/MusicToggle")->get_component<ui::Button>()->click();
  engine->find("/Options/Difficulty")->get_component<ui::Button>()->click();
  // The captions change within the click itself, with no frame in between.
  EXPECT_EQ(music->text, "Music: Off");
  EXPECT_EQ(difficulty->text, "Difficulty: Hard");
  EXPECT_FALSE(m.settings().music_enabled);

  // Dragging a slider sets the volume.
  engine->find("/Options/SoundsVolume")->get_component<ui::Slider>()->value = 0.3f;
  // The slider's value is set directly, so it takes a frame for the screen to pass it on to the
  // settings and the store.
  frames(1);
  EXPECT_FLOAT_EQ(m.settings().sounds_volume, 0.3f);
  EXPECT_FLOAT_EQ(engine->prefs().get_float(kSoundsVolumeKey, -1), 0.3f);
}

TEST_F(FightScreensTest, TheKeyboardMovesTheHighlightAndConfirms) {
  FightManager& m = load_fight_scene();
  // Without a fade the confirmed screen appears in the same frame as the key press, which the last
  // check relies on.
  m.fadeSeconds = 0;
  frames(1);
  Screen* menu = m.current_screen();
  ASSERT_EQ(menu->highlighted(), 0);
  EXPECT_TRUE(engine->find("/MainMenu/Story")->get_component<ui::Outline>()->enabled());
  engine->input().set_axis_override("Vertical", -1);  // down
  // The axis is held for two frames, yet the highlight moves by one entry only, from 0 to 1.
  frames(2);
  engine->input().clear_axis_override("Vertical");
  frames(2);
  EXPECT_EQ(menu->highlighted(), 1);
  EXPECT_FALSE(engine->find("/MainMenu/Story")->get_component<ui::Outline>()->enabled());
  EXPECT_TRUE(engine->find("/MainMenu/Versus")->get_component<ui::Outline>()->enabled());
  // The press comes after begin_frame and the engine's frame is run directly, so that this very
  // update sees Enter go down. With Versus highlighted, it opens the versus menu.
  engine->input().begin_frame();
  engine->input().key_event(Key::Enter, true);
  engine->frame(1.0f / 60);
  EXPECT_EQ(m.current_screen_kind(), ScreenKind::versus_menu);
}

}  // namespace
}  // namespace wf::fight
