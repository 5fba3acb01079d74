// What the preference store does with files that players' machines leave:
// hostile nesting, names at the file system's limit, things that are not
// files, single bad entries, links, and a second game on the same file.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "prefs_files.h"
#include "wf/core/log.h"
#include "wf/core/prefs.h"

namespace wf {
namespace {

namespace fs = std::filesystem;
using test::names_in;
using test::nested_arrays;
using test::read_bytes;
using test::TempFolder;
using test::write_bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Limit on one log line, in characters: far below the 100000-character key and value planted
// below, so a message that copied either whole would break it.
constexpr std::size_t kLongestMessage = 1000;

TEST(PrefStoreTest, BadEntryMessagesStayShortWhateverTheEntryHolds) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  // One good entry and two bad ones: a 100000-character key whose string holds 200 nested arrays,
  // and a float given as a 100000-character word. The key, the value and the nesting could each
  // swell a message.
  write_bytes(file, R"({"version": 1, "entries": {"coins": {"int": 7}, ")" +
                        std::string(100000, 'k') + R"(": {"string": )" + nested_arrays(200) +
                        R"(}, "big": {"float": ")" + std::string(100000, 'f') + R"("}}})");
  // The store loads and logs in its constructor, so the sink has to be attached before the store
  // is made.
  CaptureSink sink;
  const ScopedSink attached(sink);

  const PrefStore store(file);

  EXPECT_EQ(store.get_int("coins"), 7);
  // With no lines at all the loop below would check nothing and pass.
  ASSERT_FALSE(sink.lines().empty());
  for (const LogLine& line : sink.lines()) {
    EXPECT_LT(line.text.size(), kLongestMessage) << line.text.substr(0, 300);
  }
}

// Keeps a copy although "<name>.corrupt-<time>" would pass the file system's
// name limit, and starts instead of looping forever.
TEST(PrefStoreTest, CorruptFileWithTheLongestNameIsKeptUnderAShorterName) {
  TempFolder folder;
  const long name_max = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
  // pathconf gives -1 on failure or when there is no limit, and the cast below would turn that
  // into an enormous string length.
  ASSERT_GT(name_max, 20);
  // With the common limit of 255 this name fills it whole; ".corrupt-" and a 16-character time
  // would add 25 and make 280.
  const fs::path file = folder.path() / std::string(static_cast<std::size_t>(name_max), 'p');
  write_bytes(file, "garbage");
  CaptureSink sink;
  const ScopedSink attached(sink);

  PrefStore store(file);

  EXPECT_TRUE(store.entries().empty());
  const std::vector<std::string> names = names_in(folder.path());
  // A single name means the bad file was moved, not copied: its old name is free again.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_THAT(names[0], HasSubstr(".corrupt-"));
  EXPECT_EQ(read_bytes(folder.path() / names[0]), "garbage");
  store.set_int("coins", 3);
  // A temporary name built by adding to this full-length one would pass the limit too.
  EXPECT_TRUE(store.save());
  // The first store is still alive here; a second one on the same file may still read, which is
  // enough for this check.
  EXPECT_EQ(PrefStore(file).get_int("coins"), 3);
}

// One thing the store must refuse, and how to make it. The returned path may lie outside the
// scratch folder, as it does for the device.
struct NotAFile {
  const char* name;
  // Makes the thing at `path`; returns the path the store is given.
  std::function<fs::path(const fs::path& path)> make;
};

class PrefStoreNotAFileTest : public ::testing::TestWithParam<NotAFile> {};

// Refused, never read without bound, never renamed, never written.
TEST_P(PrefStoreNotAFileTest, IsRefusedAndLeftAlone) {
  TempFolder folder;
  const fs::path given = GetParam().make(folder.path() / "prefs.json");
  // Taken before the store exists, so the comparison at the end covers loading as well as the
  // failed save.
  const std::vector<std::string> before = names_in(folder.path());
  CaptureSink sink;
  const ScopedSink attached(sink);

  PrefStore store(given);

  EXPECT_TRUE(store.entries().empty());
  EXPECT_THAT(store.blocked_reason(), HasSubstr(given.string()));
  // Checked before save is called, so this one error comes from loading alone.
  ASSERT_EQ(sink.lines().size(), 1u);
  EXPECT_EQ(sink.lines()[0].level, LogLevel::error);
  store.set_int("coins", 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(names_in(folder.path()), before);
}

// A pipe without a writer blocks a plain open for reading, and the device yields zero bytes
// without end, so a store that read before checking would hang instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreNotAFileTest,
    ::testing::Values(NotAFile{"Fifo",
                               [](const fs::path& path) {
                                 ::mkfifo(path.c_str(), 0600);
                                 return path;
                               }},
                      NotAFile{"Folder",
                               [](const fs::path& path) {
                                 fs::create_directories(path / "inside");
                                 return path;
                               }},
                      NotAFile{"Device", [](const fs::path&) { return fs::path("/dev/zero"); }},
                      NotAFile{"LinkToAFolder",
                               [](const fs::path& path) {
                                 fs::create_directory(path.parent_path() / "real");
                                 // The link's text is relative and resolves from the link's own
                                 // folder, where "real" was just made.
                                 fs::create_directory_symlink("real", path);
                                 return path;
                               }},
                      NotAFile{"LargerThanTheLimit",
                               [](const fs::path& path) {
                                 // The length set below is 64 * 1048576 + 1 = 67108865 bytes, the
                                 // smallest size past 64 MiB.
                                 const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
                                 // Sparse: no disk space is used.
                                 EXPECT_EQ(::ftruncate(fd, (64 << 20) + 1), 0);
                                 ::close(fd);
                                 return path;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreTest, OneBadEntryIsDroppedAndEveryOtherEntryKept) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  // "xp3" holds 2^31, one more than an int can, and "f" has a type tag the store does not know;
  // the other four entries are good.
  const std::string original = R"({"version": 1, "entries": {
      "coins": {"int": 700}, "u3": {"int": 1}, "xp3": {"int": 2147483648},
      "MusicVolume": {"float": 0.5}, "f": {"bool": true}, "name": {"string": "Ann"}}})";
  write_bytes(file, original);
  CaptureSink sink;
  const ScopedSink attached(sink);

  const PrefStore store(file);

  EXPECT_EQ(store.get_int("coins"), 700);
  EXPECT_EQ(store.get_int("u3"), 1);
  EXPECT_EQ(store.get_float("MusicVolume", 0), 0.5f);
  EXPECT_EQ(store.get_string("name", ""), "Ann");
  EXPECT_FALSE(store.has_key("xp3"));
  EXPECT_FALSE(store.has_key("f"));
  std::vector<std::string> warnings;
  for (const LogLine& line : sink.lines()) {
    if (line.level == LogLevel::warning) warnings.push_back(line.text);
  }
  ASSERT_EQ(warnings.size(), 3u);  // the two entries, and where the copy is
  // "f" is reported before "xp3" although it stands later in the file: the warnings come in key
  // order.
  EXPECT_THAT(warnings[0], HasSubstr("\"f\""));
  EXPECT_THAT(warnings[1], HasSubstr("\"xp3\""));
  EXPECT_THAT(warnings[2], HasSubstr("prefs.json.corrupt-"));
  // The original stays beside, and the file now holds what was kept.
  const std::vector<std::string> names = names_in(folder.path());
  ASSERT_EQ(names.size(), 2u);
  // names_in sorts, and a name sorts before any longer name that begins with it, so the rewritten
  // file comes first.
  EXPECT_EQ(names[0], "prefs.json");
  EXPECT_THAT(names[1], StartsWith("prefs.json.corrupt-"));
  EXPECT_EQ(read_bytes(folder.path() / names[1]), original);
  // Parsed directly rather than through another store, because the parse result also tells which
  // entries were dropped.
  const ParsedPrefs rewritten = parse_prefs(read_bytes(file));
  EXPECT_TRUE(rewritten.ok());
  EXPECT_TRUE(rewritten.dropped.empty());
  EXPECT_EQ(rewritten.entries, store.entries());
}

TEST(PrefStoreTest, SavesThroughALinkToItsTarget) {
  TempFolder folder;
  fs::create_directory(folder.path() / "real");
  const fs::path target = folder.path() / "real" / "progress.json";
  write_bytes(target, R"({"version": 1, "entries": {"coins": {"int": 9}}})");
  const fs::path link = folder.path() / "prefs.json";
  fs::create_symlink("real/progress.json", link);

  PrefStore store(link);
  ASSERT_EQ(store.get_int("coins"), 9);
  store.set_int("coins", 10);
  ASSERT_TRUE(store.save());

  // Renaming a finished file onto the link's own path would replace the link and leave the target
  // at 9.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(PrefStore(target).get_int("coins"), 10);
  // The target's folder must hold no leftover temporary file either.
  EXPECT_THAT(names_in(folder.path() / "real"), ElementsAre("progress.json"));
}

TEST(PrefStoreTest, ASecondStoreOnTheSameFileIsToldAndNeverWrites) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  {
    PrefStore first(file);
    first.set_int("coins", 1);
    ASSERT_TRUE(first.save());
    {
      PrefStore second(file);
      EXPECT_EQ(second.get_int("coins"), 1) << "it may still read";
      EXPECT_THAT(second.blocked_reason(), HasSubstr("another"));
      second.set_int("coins", 2);
      EXPECT_FALSE(second.save());
    }
    // The second store's refused save and its end must not cost the first store its right to
    // write.
    first.set_int("coins", 3);
    EXPECT_TRUE(first.save());
  }
  // Once the first store is gone, the file is free again.
  const PrefStore next(file);
  EXPECT_EQ(next.blocked_reason(), "");
  // 3 is the first store's last value; the 2 set in the second store never reached the file.
  EXPECT_EQ(next.get_int("coins"), 3);
}

TEST(PrefStoreTest, TemporaryFilesHaveNamesOfTheirOwn) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  // What a saving game left at the old fixed temporary name.
  fs::create_directory(folder.path() / "prefs.json.tmp");
  // A folder stands at "prefs.json.tmp", so a save that opened that fixed name for writing would
  // fail.
  PrefStore store(file);
  store.set_int("coins", 4);

  EXPECT_TRUE(store.save());

  EXPECT_EQ(PrefStore(file).get_int("coins"), 4);
}

}  // namespace
}  // namespace wf
