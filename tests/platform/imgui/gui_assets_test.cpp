// The GUI's own pictures and glyphs (with no host to lend them), made on
// first use or on a worker started beforehand, measure and find the same.
#include <gtest/gtest.h>

#include <memory>

#include "wf/core/engine.h"
#include "wf/imgui/gui_system.h"

namespace wf::imgui {
namespace {

struct Measured {
  float advance = 0;
  float line_height = 0;
  bool finds_a_picture = false;
};

Measured measure(bool in_background) {
  EngineConfig config;
  config.data_folder = WF_SOURCE_DIR;  // the game's fonts and pictures
  Engine engine(config);
  GuiSystem& gui = engine.system<GuiSystem>();
  if (in_background) gui.make_assets_in_background();
  const Host& host = host_of(gui.context());
  if (host.metrics == nullptr || host.pictures == nullptr) return {};
  return {host.metrics->advance(U'W', 24, true), host.metrics->line_height(18, false),
          host.pictures->find("button") != nullptr};
}

TEST(GuiAssets, MadeOnAWorkerTheyMeasureAsMadeOnFirstUse) {
  const Measured first_use = measure(false);
  const Measured background = measure(true);
  EXPECT_GT(first_use.advance, 0);
  EXPECT_GT(first_use.line_height, 0);
  EXPECT_TRUE(first_use.finds_a_picture);
  EXPECT_EQ(background.advance, first_use.advance);
  EXPECT_EQ(background.line_height, first_use.line_height);
  EXPECT_EQ(background.finds_a_picture, first_use.finds_a_picture);
}

}  // namespace
}  // namespace wf::imgui
