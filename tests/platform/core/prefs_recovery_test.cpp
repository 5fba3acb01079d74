// What the preference store does with files that players' machines leave:
// hostile nesting, names at the file system's limit, things that are not
// files, single bad entries, links, and a second game on the same file.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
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
using ::testing::Contains;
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
                                 fs::create_directory_symlink("real", path);
                                 return path;
                               }},
                      NotAFile{"Socket",
                               [](const fs::path& path) {
                                 const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                 sockaddr_un address{};
                                 address.sun_family = AF_UNIX;
                                 EXPECT_LT(path.string().size(), sizeof address.sun_path);
                                 path.string().copy(address.sun_path, sizeof address.sun_path - 1);
                                 EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address),
                                                  sizeof address),
                                           0);
                                 ::close(fd);
                                 return path;
                               }},
                      NotAFile{"LargerThanTheLimit",
                               [](const fs::path& path) {
                                 const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
                                 // Sparse: no disk space is used.
                                 EXPECT_EQ(::ftruncate(fd, (64 << 20) + 1), 0);
                                 ::close(fd);
                                 return path;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Unreadable {
  const char* name;
  // Makes an unreadable store at `path`, or gives a reason to skip.
  std::function<std::string(const fs::path& path)> make;
};

class PrefStoreUnreadableTest : public ::testing::TestWithParam<Unreadable> {};

// A store that cannot be opened or read is no corrupt one: it may hold every
// coin, so it is refused and left exactly as it is, never renamed or replaced.
TEST_P(PrefStoreUnreadableTest, IsRefusedAndLeftExactlyAsItIs) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  if (const std::string skip = GetParam().make(file); !skip.empty()) GTEST_SKIP() << skip;
  const std::vector<std::string> before = names_in(folder.path());
  CaptureSink sink;
  const ScopedSink attached(sink);

  PrefStore store(file);

  EXPECT_THAT(store.blocked_reason(), HasSubstr(file.string()));
  EXPECT_EQ(sink.count("prefs: " + store.blocked_reason() +
                       "; it is left as it is and progress will not be saved"),
            1);
  store.set_int("coins", 1);
  EXPECT_FALSE(store.save());
  EXPECT_EQ(names_in(folder.path()), before);
  EXPECT_TRUE(fs::is_symlink(file) || ::access(file.c_str(), F_OK) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreUnreadableTest,
    ::testing::Values(Unreadable{"NoPermission",
                                 [](const fs::path& path) -> std::string {
                                   if (::geteuid() == 0) return "root reads a file of any mode";
                                   write_bytes(
                                       path, R"({"version": 1, "entries": {"coins": {"int": 9}}})");
                                   fs::permissions(path, fs::perms::none);
                                   return {};
                                 }},
                      // A regular file whose reads fail.
                      Unreadable{"ReadError",
                                 [](const fs::path& path) {
                                   fs::create_symlink("/proc/self/mem", path);
                                   return std::string();
                                 }},
                      // Past the system's limit, no link of the chain may be taken for the
                      // file and replaced.
                      Unreadable{"LinkChainDeeperThanTheSystemFollows",
                                 [](const fs::path& path) {
                                   write_bytes(path.parent_path() / "real.json",
                                               R"({"version": 1, "entries": {}})");
                                   std::string next = "real.json";
                                   for (int n = 0; n < 60; ++n) {
                                     const std::string link = "link" + std::to_string(n);
                                     fs::create_symlink(next, path.parent_path() / link);
                                     next = link;
                                   }
                                   fs::create_symlink(next, path);
                                   return std::string();
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The lock comes first: a game that read the file before it waited its turn
// would save a stale copy over the other game's purchases.
TEST(PrefStoreTest, TakesTheLockBeforeItReadsTheFile) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  write_bytes(file, R"({"version": 1, "entries": {"coins": {"int": 9}}})");
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_OPEN), 0);

  const PrefStore store(file);

  std::vector<std::string> opened;
  alignas(inotify_event) char buffer[4096];
  for (ssize_t size = 0; (size = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0) opened.emplace_back(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  ASSERT_EQ(store.get_int("coins"), 9);
  const auto lock = std::find(opened.begin(), opened.end(), "prefs.json.lock");
  const auto read = std::find(opened.begin(), opened.end(), "prefs.json");
  ASSERT_NE(lock, opened.end());
  ASSERT_NE(read, opened.end());
  EXPECT_LT(lock, read);
}

// The lock's name taken by a link is refused, never followed: a dangling one
// would make its target wherever it points.
TEST(PrefStoreTest, ALockThatIsALinkIsRefusedAndNothingIsMadeThroughIt) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  write_bytes(file, R"({"version": 1, "entries": {"coins": {"int": 9}}})");
  fs::create_symlink("elsewhere", folder.path() / "prefs.json.lock");

  PrefStore store(file);

  EXPECT_THAT(store.blocked_reason(), HasSubstr("prefs.json.lock"));
  EXPECT_FALSE(fs::exists(folder.path() / "elsewhere"));
  EXPECT_FALSE(store.save());
}

TEST(PrefStoreTest, OnlyTheGamesOwnTemporaryFilesAreCleanedAway) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  for (const char* name :
       {"prefs.json.tmp-0123abcd", "prefs.json.tmp-notes.md", "prefs.json.tmp-ABCDEF12"}) {
    write_bytes(folder.path() / name, "kept by someone");
  }

  const PrefStore store(file);

  EXPECT_THAT(names_in(folder.path()),
              ElementsAre("prefs.json.tmp-ABCDEF12", "prefs.json.tmp-notes.md"));
}

// Every name a kept copy may take is taken: the corrupt file is neither
// overwritten nor lost, the start refuses.
TEST(PrefStoreTest, CorruptFileWithNoFreeNameForItsCopyIsRefused) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  write_bytes(file, "garbage");
  // The names of this second and the next few, in case the clock moves on.
  for (std::time_t now = std::time(nullptr), t = now; t < now + 3; ++t) {
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char stamp[32];
    stamp[std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc)] = '\0';
    for (int n = 0; n < 1000; ++n) {
      std::string name = std::string("prefs.json.corrupt-") + stamp;
      if (n > 0) name += "-" + std::to_string(n);
      write_bytes(folder.path() / name, "an earlier copy");
    }
  }
  CaptureSink sink;
  const ScopedSink attached(sink);

  PrefStore store(file);

  EXPECT_THAT(store.blocked_reason(), HasSubstr("kept aside"));
  EXPECT_FALSE(store.save());
  EXPECT_EQ(read_bytes(file), "garbage");
}

// Names cut to the file system's limit still give each store a lock of its
// own: two games on two files both save.
TEST(PrefStoreTest, LongNamesThatShareTheirStartHaveLocksOfTheirOwn) {
  TempFolder folder;
  const long name_max = ::pathconf(folder.path().c_str(), _PC_NAME_MAX);
  const std::string shared(static_cast<std::size_t>(name_max) - 1, 'p');
  PrefStore first(folder.path() / (shared + "1"));
  PrefStore second(folder.path() / (shared + "2"));

  EXPECT_EQ(first.blocked_reason(), "");
  EXPECT_EQ(second.blocked_reason(), "");
  EXPECT_TRUE(first.save());
  EXPECT_TRUE(second.save());
}

// A file with any number of bad entries says a few by name and the count,
// not a line for each.
TEST(PrefStoreTest, ManyDroppedEntriesAreNamedAFewAndCounted) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  std::string text = R"({"version": 1, "entries": {"coins": {"int": 7})";
  for (int n = 0; n < 1000; ++n) text += ", \"bad" + std::to_string(n) + R"(": {"bool": true})";
  write_bytes(file, text + "}}");
  CaptureSink sink;
  const ScopedSink attached(sink);

  const PrefStore store(file);

  EXPECT_EQ(store.get_int("coins"), 7);
  EXPECT_LT(sink.lines().size(), 10u);
  EXPECT_THAT(sink.texts(), Contains(HasSubstr("1000 in all")));
}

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
