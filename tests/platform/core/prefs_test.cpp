/*
 * Checks a store of int, float and string values under text keys: its reads and writes in memory,
 * its JSON text, and how it loads and saves a file. Tests that touch the disk work on a path in a
 * scratch folder, and many open another store on that path afterwards, so a value counts as kept
 * only once it has passed through the file. Loading happens in the store's constructor, so a test
 * that judges load messages attaches its log sink first; one that judges save messages attaches it
 * just before saving. Parameterised suites run the same checks over failing saves, corrupt files
 * and bad entries.
 */
#include "wf/core/prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>

#include "prefs_files.h"
#include "wf/core/log.h"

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

// Floats compare by bits, so -0 differs from 0 and NaN equals itself.
bool same_value(const PrefValue& a, const PrefValue& b) {
  // Int 0 and float 0 count as different. The check also protects the std::get<float>(b) below,
  // which throws when b holds another type.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    // Plain == would call -0.0f (bits 0x80000000) equal to 0.0f (bits 0) and a NaN unequal to
    // itself.
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

// Equal sizes plus every expected key found leave no room for an extra key. A failed ASSERT leaves
// only this helper; the calling test goes on.
void expect_same_entries(const PrefEntries& actual, const PrefEntries& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [key, value] : expected) {
    const auto found = actual.find(key);
    // Has to stop here on a miss, since the next line dereferences the iterator.
    ASSERT_NE(found, actual.end()) << "missing key " << key;
    EXPECT_TRUE(same_value(found->second, value)) << "key " << key;
  }
}

// "prefs.json.corrupt-" and a UTC time like 20261223T112706Z.
bool is_kept_copy_name(std::string_view name) {
  constexpr std::string_view prefix = "prefs.json.corrupt-";
  // A 'd' stands for a digit, any other character for itself. Only the shape is checked, so
  // 99999999T999999Z would pass as well.
  constexpr std::string_view shape = "ddddddddTddddddZ";
  if (!name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  // Keeps the indexing below in range, and turns away numbered copies: "20261223T112706Z-1" has 18
  // characters, not 16.
  if (name.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (shape[i] == 'd' ? !digit : name[i] != shape[i]) return false;
  }
  return true;
}

int count_level(const CaptureSink& sink, LogLevel level) {
  return static_cast<int>(std::count_if(sink.lines().begin(), sink.lines().end(),
                                        [&](const LogLine& l) { return l.level == level; }));
}

TEST(PrefStoreTest, AbsentKeysReadTheDefaultOfEachReadSite) {
  PrefStore store;
  // One absent key read with two defaults gives each in turn, so a read must not store its
  // default; has_key below confirms that none was left behind.
  EXPECT_EQ(store.get_int("coins", 500), 500);
  EXPECT_EQ(store.get_int("coins", 0), 0);
  EXPECT_EQ(store.get_int("totalCoins"), 0);
  EXPECT_EQ(store.get_float("MusicVolume", 1.0f), 1.0f);
  EXPECT_EQ(store.get_string("UCSM", "none"), "none");
  EXPECT_FALSE(store.has_key("coins"));
  EXPECT_TRUE(store.save()) << "a store in memory only saves as a no-op";
}

TEST(PrefStoreTest, WriteReplacesValueAndTypeAndOtherTypesReadTheFallback) {
  PrefStore store;
  store.set_int("k", 5);
  EXPECT_TRUE(store.has_key("k"));
  EXPECT_EQ(store.get_int("k", 1), 5);
  // Reading with another type does not convert: the stored int 5 comes back as the fallback -1,
  // not as 5.0. The fallbacks here differ from what a conversion would give, so the two can be
  // told apart.
  EXPECT_EQ(store.get_float("k", -1.0f), -1.0f);
  EXPECT_EQ(store.get_string("k", "d"), "d");

  store.set_float("k", 2.5f);
  EXPECT_EQ(store.get_float("k", 0.0f), 2.5f);
  // The int 5 written earlier is gone, and 2.5 is not cut to 2: the fallback 7 comes back.
  EXPECT_EQ(store.get_int("k", 7), 7);
  EXPECT_EQ(store.get_int("k"), 0);

  store.set_string("k", "text");
  EXPECT_EQ(store.get_string("k", ""), "text");
  EXPECT_EQ(store.get_float("k", 3.0f), 3.0f);

  store.set_int("k", 6);
  EXPECT_EQ(store.get_int("k"), 6);
  // Four writes under one key, across three types, leave one entry.
  EXPECT_EQ(store.entries().size(), 1u);
}

TEST(PrefStoreTest, KeysDifferingOnlyInCaseAreDistinct) {
  PrefStore store;
  store.set_int("Coins", 100);
  store.set_int("coins", 7);
  // Overwrites "Coins" alone; if case were ignored, "coins" would now read 101 instead of 7.
  store.set_int("Coins", 101);
  EXPECT_EQ(store.get_int("coins", 500), 7);
  EXPECT_EQ(store.get_int("Coins", 500), 101);
  EXPECT_FALSE(store.has_key("COINS"));
}

TEST(PrefStoreTest, EveryKindOfValueSurvivesSaveAndLoad) {
  constexpr auto inf = std::numeric_limits<float>::infinity();
  // Edge values of each type. JSON numbers cannot express infinity or NaN, and control characters,
  // quotes and backslashes need escaping in its strings. The nul is appended as a single char
  // because a string built from a literal ends at the first nul. The keys include an empty one and
  // ones that need escaping themselves.
  const PrefEntries values = {
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"int.minus", -1},
      {"int.zero", 0},
      {"float.tenth", 0.1f},
      {"float.third", 1.0f / 3.0f},
      {"float.minus-zero", -0.0f},
      {"float.smallest", std::numeric_limits<float>::denorm_min()},
      {"float.largest", std::numeric_limits<float>::max()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.whole", 16777216.0f},
      {"float.inf", inf},
      {"float.minus-inf", -inf},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"string.empty", std::string()},
      {"string.unicode", std::string("Küste, 海, 🐎")},
      {"string.escapes", std::string("quote\" backslash\\ newline\n tab\t bell\x07 nul") + '\0'},
      {"string.long", std::string(100000, 'x')},
      {"", 1},
      {"Schlüssel 🗝", 2},
      {"key\nwith\"odd\\chars", 3},
  };
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  CaptureSink sink;
  const ScopedSink attached(sink);
  {
    // The block ends this store before the file is opened again, so the loaded values come from
    // the disk and the new store finds the file free.
    PrefStore written(file);
    for (const auto& [key, value] : values) {
      // Picks the setter by the type the value holds, so each value goes through the same public
      // call a game would use.
      std::visit(
          [&, &key = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches are resolved for each type at compile time; the setters that do not
            // match are left out rather than called with a converted value.
            if constexpr (std::is_same_v<T, int>) written.set_int(key, v);
            if constexpr (std::is_same_v<T, float>) written.set_float(key, v);
            if constexpr (std::is_same_v<T, std::string>) written.set_string(key, v);
          },
          value);
    }
    ASSERT_TRUE(written.save());
  }

  const PrefStore loaded(file);
  expect_same_entries(loaded.entries(), values);
  EXPECT_EQ(loaded.get_string("string.unicode", ""), "Küste, 海, 🐎");
  EXPECT_EQ(loaded.get_int("int.min", 0), std::numeric_limits<int>::min());
  // Both saving and loading ran under the sink: none of these values may cause even a warning.
  EXPECT_THAT(sink.lines(), ::testing::IsEmpty());
}

TEST(PrefStoreTest, EveryFloatReadsBackBitForBit) {
  // The fixed seed makes every run test the same 10000 values, so a failure can be repeated.
  std::mt19937 random(20261223);
  PrefEntries entries;
  for (int i = 0; i < 10000; ++i) {
    // Any 32-bit pattern can come up, so infinities, subnormal numbers and both signs are drawn as
    // well as ordinary values.
    float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // Many bit patterns mean NaN. They are all turned into one here, because the comparison is by
    // bits and would otherwise demand that the text keep the exact pattern.
    if (std::isnan(value)) value = std::numeric_limits<float>::quiet_NaN();
    entries.emplace("f" + std::to_string(i), value);
  }
  const ParsedPrefs parsed = parse_prefs(format_prefs(entries));
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  expect_same_entries(parsed.entries, entries);
}

TEST(PrefStoreTest, FileIsReadableJsonSortedByKey) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  PrefStore store(file);
  // Set out of order on purpose: the file must sort them by byte value, which puts capitals first,
  // so "UCSM" stands before "coins".
  store.set_int("coins", 500);
  store.set_string("UCSM", "0,1");
  store.set_float("SoundsVolume", 0.1f);
  store.set_float("MusicVolume", 1.0f);
  ASSERT_TRUE(store.save());
  // Compared byte for byte, with indentation and final newline. A whole float keeps its ".0", and
  // 0.1f is written as 0.1 rather than as 0.100000001.
  EXPECT_EQ(read_bytes(file), R"({
  "version": 1,
  "entries": {
    "MusicVolume": {"float": 1.0},
    "SoundsVolume": {"float": 0.1},
    "UCSM": {"string": "0,1"},
    "coins": {"int": 500}
  }
}
)");
  EXPECT_EQ(format_prefs({}), "{\n  \"version\": 1,\n  \"entries\": {}\n}\n");
}

TEST(PrefStoreTest, HandEditedFormsAreAccepted) {
  // Differs from what a save writes: entries before the version, a float without a point, infinity
  // and NaN as words, a minus sign on an int zero, and an exponent, where 1.5E3 reads as 1500.
  const ParsedPrefs parsed = parse_prefs(R"(
    {"entries": {"whole": {"float": 2}, "up": {"float": "inf"}, "nothing": {"float": "nan"},
                 "minus-zero": {"int": -0}, "exp": {"float": 1.5E3}},
     "version": 1})");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  expect_same_entries(parsed.entries, {{"whole", 2.0f},
                                       {"up", std::numeric_limits<float>::infinity()},
                                       {"nothing", std::numeric_limits<float>::quiet_NaN()},
                                       {"minus-zero", 0},
                                       {"exp", 1500.0f}});
}

TEST(PrefStoreTest, SaveLeavesNoTemporaryFileAndReplacesTheOldOne) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  PrefStore store(file);
  store.set_int("coins", 1);
  ASSERT_TRUE(store.save());
  // The second save meets an existing file, which the first did not.
  store.set_int("coins", 2);
  ASSERT_TRUE(store.save());
  EXPECT_THAT(names_in(folder.path()), ElementsAre("prefs.json"));
  EXPECT_EQ(PrefStore(file).get_int("coins"), 2);
}

TEST(PrefStoreTest, SaveCreatesMissingFolders) {
  TempFolder folder;
  // Neither "Org" nor "App" exists yet, so the save must make both levels.
  const fs::path file = folder.path() / "Org" / "App" / "prefs.json";
  PrefStore store(file);
  store.set_int("uLevels", 2);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(PrefStore(file).get_int("uLevels", 1), 2);
}

// One way to make a save fail. The obstacle is put in place after the store has loaded; were it
// there earlier, loading could already refuse the path and the save itself would go untested.
struct SaveFailure {
  const char* name;
  // Where the store saves, relative to the test's folder.
  fs::path file;
  // Prepares the folder, after the store has loaded, so that saving must fail.
  std::function<void(const fs::path& folder)> arrange;
};

class PrefStoreSaveFailureTest : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(PrefStoreSaveFailureTest, ReturnsFalseLogsOnceAndKeepsTheOldFile) {
  TempFolder folder;
  const fs::path file = folder.path() / GetParam().file;
  PrefStore store(file);
  store.set_int("coins", 1);
  GetParam().arrange(folder.path());
  const std::string old_bytes = fs::is_regular_file(file) ? read_bytes(file) : "";
  CaptureSink sink;
  const ScopedSink attached(sink);

  EXPECT_FALSE(store.save());

  ASSERT_EQ(sink.lines().size(), 1u);
  EXPECT_EQ(sink.lines()[0].level, LogLevel::error);
  // The message must name the file, so that whoever reads the log knows which save was lost.
  EXPECT_THAT(sink.lines()[0].text, HasSubstr(file.string()));
  if (fs::is_regular_file(file)) {
    EXPECT_EQ(read_bytes(file), old_bytes);
  }
  // In the "blocker" case the parent is a plain file, and listing it would throw.
  if (fs::is_directory(file.parent_path())) {
    for (const std::string& name : names_in(file.parent_path())) {
      EXPECT_THAT(name, ::testing::Not(HasSubstr(".tmp"))) << "temporary file left behind";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreSaveFailureTest,
                         ::testing::Values(SaveFailure{"FolderPathIsAFile", "blocker/prefs.json",
                                                       [](const fs::path& folder) {
                                                         // Clears the name whether or not a folder stands
                                                         // there; remove_all accepts a missing path. A plain
                                                         // file then takes the place of the folder the save
                                                         // needs.
                                                         fs::remove_all(folder / "blocker");
                                                         write_bytes(folder / "blocker", "x");
                                                       }},
                                           SaveFailure{"TargetIsAFolder", "prefs.json",
                                                       [](const fs::path& folder) {
                                                         // A file cannot be renamed onto a folder, so the
                                                         // last step of a save that writes beside and renames
                                                         // fails here.
                                                         fs::create_directories(
                                                             folder / "prefs.json" / "inside");
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CorruptText {
  const char* name;
  // The whole file in the corrupt-file suite, but just the value of the entry "k" in the bad-entry
  // suite.
  std::string bytes;
};

class PrefStoreCorruptFileTest : public ::testing::TestWithParam<CorruptText> {};

TEST_P(PrefStoreCorruptFileTest, IsKeptBesideAndTheStoreStartsEmpty) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  write_bytes(file, GetParam().bytes);
  CaptureSink sink;
  const ScopedSink attached(sink);

  const PrefStore store(file);

  EXPECT_TRUE(store.entries().empty());
  // The parser alone must reject the text too, so the empty store is not merely the result of a
  // failed read.
  EXPECT_FALSE(parse_prefs(GetParam().bytes).ok());
  const std::vector<std::string> names = names_in(folder.path());
  // One name is left, so the file was moved aside: its own name is free and its bytes live on in
  // the copy.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_TRUE(is_kept_copy_name(names[0])) << names[0];
  EXPECT_EQ(read_bytes(folder.path() / names[0]), GetParam().bytes);
  // A file lost as a whole gives one error, unlike a single bad entry, which gives warnings.
  ASSERT_EQ(sink.lines().size(), 1u);
  EXPECT_EQ(sink.lines()[0].level, LogLevel::error);
  EXPECT_THAT(sink.lines()[0].text, HasSubstr(names[0]));
  // However large or deep the text, the message never dumps it.
  EXPECT_LT(sink.lines()[0].text.size(), 1000u) << sink.lines()[0].text.substr(0, 300);
  EXPECT_TRUE(PrefStore(file).entries().empty()) << "the next start works";
}

// Each text is bad as a whole, so nothing in it is kept. The 100000-deep arrays would exhaust the
// stack of a parser that recursed per level. A duplicated key rejects the file although both its
// entries are well formed, and the byte 0xff can never occur in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreCorruptFileTest,
    ::testing::Values(
        CorruptText{"Truncated", R"({"version": 1, "entries": {"coins": {"in)"},
        CorruptText{"Empty", ""}, CorruptText{"NotAnObject", "[1, 2]"},
        CorruptText{"UnknownVersion", R"({"version": 2, "entries": {}})"},
        CorruptText{"VersionAsText", R"({"version": "1", "entries": {}})"},
        CorruptText{"NoEntries", R"({"version": 1})"},
        CorruptText{"ExtraTopLevelMember", R"({"version": 1, "entries": {}, "more": 0})"},
        CorruptText{"DeepVersion",
                    R"({"version": )" + nested_arrays(100000) + R"(, "entries": {}})"},
        CorruptText{"DeepEntries", R"({"version": 1, "entries": )" + nested_arrays(100000) + "}"},
        CorruptText{"HugeVersionText",
                    R"({"version": ")" + std::string(200000, 'v') + R"(", "entries": {}})"},
        CorruptText{"HugeTopLevelName",
                    R"({"version": 1, "entries": {}, ")" + std::string(200000, 'n') + R"(": 0})"},
        CorruptText{"HugeDuplicatedName", R"({"version": 1, "entries": {")" +
                                              std::string(200000, 'k') + R"(": {"int": 1}, ")" +
                                              std::string(200000, 'k') + R"(": {"int": 2}}})"},
        CorruptText{"DuplicateKey",
                    R"({"version": 1, "entries": {"k": {"int": 1}, "k": {"int": 2}}})"},
        CorruptText{"InvalidUtf8",
                    "{\"version\": 1, \"entries\": {\"k\": {\"string\": \"\xff\"}}}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bad entry "k" beside a good "coins".
class PrefStoreBadEntryTest : public ::testing::TestWithParam<CorruptText> {};

TEST_P(PrefStoreBadEntryTest, IsDroppedAloneWithAWarningAndTheOriginalKeptBeside) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  const std::string original =
      R"({"version": 1, "entries": {"coins": {"int": 5}, "k": )" + GetParam().bytes + "}}";
  // With "7" as the parameter, for example, the file reads {"version": 1, "entries": {"coins":
  // {"int": 5}, "k": 7}}.
  write_bytes(file, original);
  CaptureSink sink;
  const ScopedSink attached(sink);

  const PrefStore store(file);

  expect_same_entries(store.entries(), {{"coins", 5}});
  ASSERT_EQ(count_level(sink, LogLevel::warning), 2);  // the entry, and where the copy is
  // The entry's own warning comes before the one about the copy.
  EXPECT_THAT(sink.lines()[0].text, HasSubstr("\"k\""));
  EXPECT_EQ(count_level(sink, LogLevel::error), 0);
  const std::vector<std::string> names = names_in(folder.path());
  ASSERT_EQ(names.size(), 2u);
  // names_in sorts, so index 0 is "prefs.json" itself and index 1 the longer name of the copy.
  EXPECT_TRUE(is_kept_copy_name(names[1])) << names[1];
  EXPECT_EQ(read_bytes(folder.path() / names[1]), original);
  EXPECT_TRUE(parse_prefs(read_bytes(file)).dropped.empty()) << "the file is rewritten";
}

// The two int limits are missed by exactly one: an int runs from -2147483648 to 2147483647. 1e39
// fits a double but not a float, whose largest value is about 3.4e38. The fraction 1.5 and the
// text "500" are dropped, not converted.
INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreBadEntryTest,
                         ::testing::Values(CorruptText{"UnknownTypeTag", R"({"bool": true})"},
                                           CorruptText{"TwoTypeTags", R"({"int": 1, "float": 1})"},
                                           CorruptText{"NoTypeTag", R"({})"},
                                           CorruptText{"NotAnObject", "7"},
                                           CorruptText{"IntHoldsText", R"({"int": "500"})"},
                                           CorruptText{"IntHoldsFraction", R"({"int": 1.5})"},
                                           CorruptText{"IntTooLarge", R"({"int": 2147483648})"},
                                           CorruptText{"IntTooSmall", R"({"int": -2147483649})"},
                                           CorruptText{"FloatTooLarge", R"({"float": 1e39})"},
                                           CorruptText{"FloatUnknownWord", R"({"float": "big"})"},
                                           CorruptText{"StringHoldsNumber", R"({"string": 1})"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds the same time text the store puts in a copy's name; time 0 gives "19700101T000000Z".
std::string utc_stamp(std::time_t time) {
  std::tm utc{};
  ::gmtime_r(&time, &utc);
  char text[32];
  // strftime returns the length written without the final nul, here 16, which sets the string's
  // length.
  return std::string(text, std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc));
}

TEST(PrefStoreTest, CorruptFileNeverReplacesAnEarlierKeptCopy) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  // Copies kept earlier under every name the next few seconds could give.
  std::vector<std::string> earlier;
  const std::time_t now = std::time(nullptr);
  // Covers the current second and the two after it, so the name is taken even if the clock ticks
  // before the store loads the file.
  for (std::time_t t = now; t < now + 3; ++t) {
    earlier.push_back("prefs.json.corrupt-" + utc_stamp(t));
    write_bytes(folder.path() / earlier.back(), "earlier");
  }
  write_bytes(file, "garbage");

  PrefStore store(file);

  std::vector<std::string> added;
  for (const std::string& name : names_in(folder.path())) {
    // "prefs.json" would count as added too if it were still there, so a single addition also
    // shows that the bad file was moved.
    if (std::find(earlier.begin(), earlier.end(), name) == earlier.end()) added.push_back(name);
  }
  ASSERT_EQ(added.size(), 1u);
  // The plain name was taken, so the copy gets a number after the time.
  EXPECT_THAT(added[0], ::testing::EndsWith("Z-1"));
  EXPECT_EQ(read_bytes(folder.path() / added[0]), "garbage");
  for (const std::string& name : earlier) EXPECT_EQ(read_bytes(folder.path() / name), "earlier");

  store.set_int("coins", 3);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(PrefStore(file).get_int("coins"), 3);
}

TEST(PrefStoreTest, TextThatIsNotUtf8IsSavedWithReplacementsAndAWarning) {
  TempFolder folder;
  const fs::path file = folder.path() / "prefs.json";
  PrefStore store(file);
  // The literal is split because "\xffb" would take the b as another hex digit.
  store.set_string("name",
                   "a\xff"
                   "b");
  // Attached after the write, so the warning counted below comes from saving.
  CaptureSink sink;
  const ScopedSink attached(sink);

  ASSERT_TRUE(store.save());

  EXPECT_EQ(count_level(sink, LogLevel::warning), 1);
  // The bad byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD; the
  // letters on both sides stay.
  EXPECT_EQ(PrefStore(file).get_string("name", ""),
            "a\xEF\xBF\xBD"
            "b");
}

// Sets or removes an environment variable for one scope and puts the old state back at its end.
// The environment belongs to the whole process, so without this a test would change the ones after
// it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string at once, since the pointer from getenv may no longer be valid after
    // setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // No value removes the variable, while an empty string sets it to empty; the path test needs
    // both cases.
    value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
  }
  // A variable that was absent before is removed again rather than left empty.
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  // A copy would restore the variable a second time, possibly after someone else had set it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefStoreTest, DefaultPathIsTheUsersDataFolder) {
  struct Case {
    std::optional<std::string> data_home;
    std::string_view org;
    fs::path expected;
  };
  // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under the home folder;
  // only an absolute one is used. An empty organisation drops its folder level instead of leaving
  // an empty one.
  const Case cases[] = {
      {"/data", "Org", "/data/Org/Game/prefs.json"},
      {std::nullopt, "Org", "/home/player/.local/share/Org/Game/prefs.json"},
      {"", "Org", "/home/player/.local/share/Org/Game/prefs.json"},
      {"relative/data", "Org", "/home/player/.local/share/Org/Game/prefs.json"},
      {"/data", "", "/data/Game/prefs.json"},
  };
  // Fixed so that the expected paths do not depend on who runs the test.
  const ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    // Made anew in each pass and undone at its end, so no case sees the value of the one before.
    const ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    EXPECT_EQ(PrefStore::default_path(c.org, "Game"), c.expected)
        << "XDG_DATA_HOME=" << c.data_home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace wf
