// The message a player sees when progress could not be saved.
#include "wf/ui/save_notice.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wf/ui/transient_message.h"

namespace wf::ui {
namespace {

// Builds its own engine instead of calling start_engine(), because the prefs path has to lead
// through the blocking file from the start.
class SaveNoticeTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The store's folder is a file, so no save can succeed.
    data.write("blocker", "x");
    EngineConfig config;
    config.data_folder = data.root();
    config.prefs_file = data.root() / "blocker" / "prefs.json";
    engine = std::make_unique<Engine>(config);
    show_failed_saves(*engine);
  }
  void TearDown() override { stop_showing_failed_saves(*engine); }
  // Runs frames of an eighth of a second, a step that binary floats hold exactly: 3 seconds make
  // 24 frames.
  void seconds(double s) { frames(static_cast<int>(s * 8 + 0.5), 0.125f); }
};

TEST_F(SaveNoticeTest, ShowsOncePerRunOfFailedSavesAndAgainAfterAGoodOne) {
  TransientMessages& messages = engine->system<TransientMessages>();
  engine->prefs().set_int("coins", 600);
  EXPECT_FALSE(engine->prefs().save());
  EXPECT_EQ(messages.text(), kSaveFailedText);
  seconds(3);
  ASSERT_EQ(messages.on_screen(), nullptr);

  // The first message has already gone, so a null here means that no new one was shown.
  EXPECT_FALSE(engine->prefs().save());
  EXPECT_EQ(messages.on_screen(), nullptr) << "the same run of failures is told once";
  EXPECT_EQ(engine->prefs().get_int("coins"), 600) << "nothing is forgotten";

  std::filesystem::remove(data.root() / "blocker");
  EXPECT_TRUE(engine->prefs().save()) << "the next save point tries again";
  EXPECT_FALSE(engine->prefs().last_save_failed());
  // The successful save has made blocker a folder with the prefs file inside, so it takes
  // remove_all before a plain file can block the path again.
  std::filesystem::remove_all(data.root() / "blocker");
  data.write("blocker", "x");
  EXPECT_FALSE(engine->prefs().save());
  EXPECT_EQ(messages.text(), kSaveFailedText);
}

}  // namespace
}  // namespace wf::ui
