#pragma once
// Persistent preference store: one flat key space of int, float and string
// values that survives restarts.
//
// Reads name a default per call site; a write replaces both the value and
// its type. Nothing reaches the disk until save(), which replaces the file
// atomically: after a crash at any moment the file is either the old one or
// the new one, whole. The store is used from the main thread only.
//
// The file is the player's only copy of their progress, so the store never
// loses what it cannot use: a file that is not a preference file is kept
// aside, a bad entry is dropped alone (the original kept aside too), and a
// path that is no regular file, a file that cannot be read, or a file
// another running game holds (an advisory lock, "<file>.lock" beside it,
// taken before the file is read), is left untouched and never saved.
// A link is saved through to its target.
//
// File format (UTF-8 JSON, entries sorted by key so the file is stable):
//   {
//     "version": 1,
//     "entries": {
//       "MusicVolume": {"float": 1.0},
//       "coins": {"int": 500}
//     }
//   }
// Floats are written in their shortest form that reads back to the same
// value; infinities and NaN, which JSON cannot hold as numbers, are written
// as the strings "inf", "-inf" and "nan".

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wf {

namespace detail::prefs_file {
class FileLock;
}

using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

// Outcome of reading a preference file's text: the entries, or why the text
// is not a preference file.
struct DroppedPref {
  std::string key;
  std::string reason;
};

struct ParsedPrefs {
  PrefEntries entries;
  std::string error;  // empty when the text was accepted
  std::vector<DroppedPref> dropped;
  bool ok() const { return error.empty(); }
};

// Parsing is strict about the shape: text that is not JSON, nests deeper
// than any preference file, repeats a member, or is not the exact shape
// above is rejected whole, so a file written by something else is never
// half-read. Inside "entries", an entry whose type tag is unknown or whose
// value does not fit its type is dropped alone and listed in `dropped`.
// Messages quote at most a short start of any name or value.
ParsedPrefs parse_prefs(std::string_view text);

// The file text for `entries`. Bytes that are not valid UTF-8 in keys or
// strings are written as U+FFFD; `replaced_invalid_utf8` (if given) tells
// whether that happened.
std::string format_prefs(const PrefEntries& entries, bool* replaced_invalid_utf8 = nullptr);

// a + b, stopping at the ends of the int range instead of wrapping: stored
// counters may hold anything, and a counter near the top must not turn
// negative.
int add_saturating(int a, int b);

class PrefStore {
 public:
  // A store in memory only; save() does nothing and succeeds.
  PrefStore();

  // Loads `file` if it exists; an empty path gives a store in memory only.
  // A file read whole that cannot be parsed is renamed beside itself as
  // "<name>.corrupt-<UTC time>", an error is logged, and the store starts
  // empty; one with bad entries keeps the rest, a copy of it is kept under
  // that name and the file is rewritten without them. A file that cannot be
  // opened or read, or that cannot be kept aside, is refused (see
  // blocked_reason). Never throws for I/O or format problems.
  explicit PrefStore(std::filesystem::path file);
  ~PrefStore();
  PrefStore(PrefStore&&) noexcept;
  PrefStore& operator=(PrefStore&&) noexcept;

  // "$XDG_DATA_HOME/<org>/<app>/prefs.json", or
  // "$HOME/.local/share/<org>/<app>/prefs.json" when that is unset.
  static std::filesystem::path default_path(std::string_view org, std::string_view app);

  // A read of a key that holds another type than asked returns the fallback,
  // as if the key were absent.
  int get_int(std::string_view key, int fallback) const;
  int get_int(std::string_view key) const { return get_int(key, 0); }
  float get_float(std::string_view key, float fallback) const;
  std::string get_string(std::string_view key, std::string_view fallback) const;
  bool has_key(std::string_view key) const;

  void set_int(std::string_view key, int value);
  // Read, add and write of a counter: the stored int (or `fallback`) plus
  // `amount`, saturating as add_saturating; returns the new value.
  int add_int(std::string_view key, int fallback, int amount);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // Writes the whole store durably. Returns false and logs an error when the
  // file cannot be written; the previous file is then left as it was, and
  // the next save writes everything again. Where the storage confirms its
  // writes later (see written_through), true means the file is written and
  // its confirmation is still to come.
  bool save();

  // For storage that makes a written file last only after the save returns
  // (a browser writes its files through to its own storage then): the host
  // tells the store how the latest write-through went. A failure counts as
  // a failed save, with its log line and its handler call for the first of
  // a run; a success ends a run of failures as a good save does, unless the
  // latest save failed before reaching the storage. From the first report
  // on, a save alone no longer ends a run: only its write-through does.
  void written_through(bool written, std::string_view reason);

  // Why this store never writes its file (the path is no regular file, or
  // another running game holds it); empty when it may.
  const std::string& blocked_reason() const { return blocked_; }
  // Whether the latest save failed; false before the first.
  bool last_save_failed() const { return last_save_failed_; }
  // Called with the reason when a save fails after none or a good one, so
  // a run of failures is reported once.
  void on_save_failure(std::function<void(const std::string& reason)> handler) {
    on_save_failure_ = std::move(handler);
  }

  // Whether `path` is one of the files a store on `file` reads or writes:
  // the file itself (links followed), its lock, a kept copy or a temporary
  // file of a save. Anything else may be written without harm to it.
  static bool owns(const std::filesystem::path& file, const std::filesystem::path& path);

  const std::filesystem::path& file() const { return file_; }
  const PrefEntries& entries() const { return entries_; }

 private:
  void load();
  void keep_good_entries(ParsedPrefs parsed, std::string_view original);
  bool save_failed(const std::string& reason, bool log = true);
  // Leaves the file as it is and never saves it, saying why once.
  void refuse(std::string reason);
  void set(std::string_view key, PrefValue value);

  std::filesystem::path file_;
  std::filesystem::path target_;  // file_ with links followed
  std::unique_ptr<detail::prefs_file::FileLock> lock_;
  PrefEntries entries_;
  std::string blocked_;
  bool last_save_failed_ = false;
  bool confirmed_later_ = false;    // written_through reports whether saves last
  bool last_write_failed_ = false;  // the latest save failed before its write-through
  std::function<void(const std::string&)> on_save_failure_;
};

}  // namespace wf
