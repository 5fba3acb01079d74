// The message a player sees when progress could not be saved.
#include "wf/ui/save_notice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine_fixture.h"
#include "wf/ui/transient_message.h"

namespace wf::ui {
namespace {

// An engine whose store is `folder`/prefs.json, showing its failed saves.
class NoticeFixture : public test::EngineFixture {
 protected:
  void start_with_store(const char* folder) {
    EngineConfig config;
    config.data_folder = data.root();
    config.prefs_file = data.root() / folder / "prefs.json";
    engine = std::make_unique<Engine>(config);
    show_failed_saves(*engine);
  }
  void TearDown() override { stop_showing_failed_saves(*engine); }
  void seconds(double s) { frames(static_cast<int>(s * 8 + 0.5), 0.125f); }
};

class SaveNoticeTest : public NoticeFixture {
 protected:
  void SetUp() override {
    // The store's folder is a file, so no save can succeed.
    data.write("blocker", "x");
    start_with_store("blocker");
  }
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

// Storage that makes a save last only later, when the host reports its
// write-through (a browser's): the player is told what that report says.
class WrittenThroughTest : public NoticeFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(data.root() / "store");
    start_with_store("store");
  }
  bool told() {
    const bool shown = engine->system<TransientMessages>().on_screen() != nullptr;
    seconds(3);  // the message goes
    return shown;
  }
};

TEST_F(WrittenThroughTest, AFailedWriteThroughIsAFailedSaveUntilOneSucceeds) {
  PrefStore& store = engine->prefs();
  ASSERT_TRUE(store.save());
  store.written_through(false, "the storage refused it");
  EXPECT_TRUE(store.last_save_failed());
  EXPECT_TRUE(told());

  EXPECT_TRUE(store.save()) << "the file itself is written";
  EXPECT_TRUE(store.last_save_failed())
      << "a save alone is no good save until it is written through";
  store.written_through(false, "the storage refused it");
  EXPECT_FALSE(told()) << "the same run of failures is told once";

  store.written_through(true, "");
  EXPECT_FALSE(store.last_save_failed());
  ASSERT_TRUE(store.save());
  store.written_through(false, "the storage refused it");
  EXPECT_TRUE(told()) << "a failure after a good write-through is told again";

  // A save that never reached the storage stays failed, whatever the
  // storage says of the file it already had.
  store.written_through(true, "");
  std::filesystem::remove_all(data.root() / "store");
  data.write("store", "x");
  EXPECT_FALSE(store.save());
  EXPECT_TRUE(told());
  store.written_through(true, "");
  EXPECT_TRUE(store.last_save_failed());
}

}  // namespace
}  // namespace wf::ui
