// Steady frames of the game's own screens allocate nothing, on either side
// of the window host's frame: the pointer and the engine's frame, and
// painting the canvases.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "campaign/custom_main_menu.h"
#include "campaign/level.h"
#include "campaign_fixture.h"
#include "wf/audio/audio_system.h"
#include "wf/render/canvas_painter.h"
#include "wf/stats/heap_counter.h"
#include "wf/ui/pointer_router.h"

namespace game {
namespace {

using wf::fight::ScreenKind;

class SteadyFrames : public test::CampaignFixture {
 protected:
  void SetUp() override {
    CampaignFixture::SetUp();
    std::string problem;
    assets = wf::render::RenderAssets::create(wf::render::font_files(WF_SOURCE_DIR), problem);
    ASSERT_NE(assets, nullptr) << problem;
    painter = std::make_unique<wf::render::CanvasPainter>(*assets);
    // As a host has them once its splash is done: every sound made.
    wf::audio::SoundLibrary& sounds = engine->system<wf::audio::AudioSystem>().library();
    for (const std::string& name : sounds.names()) sounds.find(name);
  }
  // One frame as the window host runs it, with the pointer resting on the screen.
  void host_frame() {
    engine->input().begin_frame();
    engine->input().pointer_move({640, 360});
    router.process(*engine);
    engine->frame(1.0f / 60.0f);
    painter->paint(*engine, {1280, 720}, &router, list);
  }
  // Heap allocations over `count` frames, after `settle` frames that are
  // not counted (text appearing, fades ending).
  std::uint64_t allocations_over(int count, int settle = 60) {
    for (int i = 0; i < settle; ++i) host_frame();
    const std::uint64_t before = wf::stats::heap_allocations_on_this_thread();
    for (int i = 0; i < count; ++i) host_frame();
    return wf::stats::heap_allocations_on_this_thread() - before;
  }
  template <typename F>
  void host_frames_until(F&& done) {
    for (int i = 0; i < 3600 && !done(); ++i) host_frame();
    ASSERT_TRUE(done());
  }

  std::unique_ptr<wf::render::RenderAssets> assets;
  std::unique_ptr<wf::render::CanvasPainter> painter;
  wf::ui::PointerRouter router;
  wf::render::DrawList list;
};

TEST_F(SteadyFrames, TheCampaignRoadsScreensAllocateNothing) {
  EXPECT_EQ(allocations_over(30), 0u) << "main menu";

  screen<customMainMenu>().Campaign();
  host_frames_until([&] { return showing(ScreenKind::stage_selection); });
  EXPECT_EQ(allocations_over(30), 0u) << "level cards";

  auto& levels = *find("/StageSelection/Levels").get_component<LevelManager>();
  levels.SelectLevel(*find("/StageSelection/Levels/Card1").get_component<Level>());
  levels.next();
  host_frames_until([&] { return showing(ScreenKind::character_selection); });
  EXPECT_EQ(allocations_over(30), 0u) << "shop";

  screen<customCharacterSelection>().RequestFighterByIndex(0);
  host_frames_until([&] { return fight->current_fight() != nullptr && !fight->fading(); });
  EXPECT_EQ(allocations_over(30), 0u) << "fight";
}

}  // namespace
}  // namespace game
