#pragma once
// Persistent preference store: one flat key space of int, float and string
// values that survives restarts.
//
// Reads name a default per call site; a write replaces both the value and
// its type. Nothing reaches the disk until save(), which replaces the file
// atomically: after a crash at any moment the file is either the old one or
// the new one, whole. The store is used from the main thread only.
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
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace wf {

using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::map<std::string, PrefValue, std::less<>>;

// Outcome of reading a preference file's text: the entries, or why the text
// is not a preference file.
struct ParsedPrefs {
  PrefEntries entries;
  std::string error;  // empty when the text was accepted
  bool ok() const { return error.empty(); }
};

// Parsing is strict: anything but the exact shape above (including an entry
// whose type tag is unknown, or a value that does not fit its type) rejects
// the whole text, so a file written by something else is never half-read
// and then overwritten with the part that was understood.
ParsedPrefs parse_prefs(std::string_view text);

// The file text for `entries`. Bytes that are not valid UTF-8 in keys or
// strings are written as U+FFFD; `replaced_invalid_utf8` (if given) tells
// whether that happened.
std::string format_prefs(const PrefEntries& entries, bool* replaced_invalid_utf8 = nullptr);

class PrefStore {
 public:
  // A store in memory only; save() does nothing and succeeds.
  PrefStore() = default;

  // Loads `file` if it exists; an empty path gives a store in memory only.
  // A file that cannot be parsed is renamed beside itself as
  // "<name>.corrupt-<UTC time>", an error is logged, and the store starts
  // empty. Never throws for I/O or format problems.
  explicit PrefStore(std::filesystem::path file);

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
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // Writes the whole store durably. Returns false and logs an error when the
  // file cannot be written; the previous file is then left as it was.
  bool save();

  const std::filesystem::path& file() const { return file_; }
  const PrefEntries& entries() const { return entries_; }

 private:
  void load();
  void set(std::string_view key, PrefValue value);

  std::filesystem::path file_;
  PrefEntries entries_;
};

}  // namespace wf
