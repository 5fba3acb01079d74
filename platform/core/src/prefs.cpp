// The preference store: typed reads with per-site defaults over one key space.

#include "wf/core/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <vector>

#include "prefs_file.h"
#include "prefs_lock.h"
#include "wf/core/log.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

// Tries HOME first, then the user database, then the current folder. An empty HOME counts as
// unset, since it would make the path relative.
fs::path home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r puts the strings of `entry` in this buffer, so pw_dir must be copied into the
  // returned path before the buffer goes away.
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return ".";
}

// Null both for a missing key and for one of another type: nothing is converted, so get_float on
// an int entry gives its fallback although has_key is true. The pointer leads into `entries` and
// is good until that entry changes.
template <typename T>
const T* find_as(const PrefEntries& entries, std::string_view key) {
  const auto found = entries.find(key);
  return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() = default;
PrefStore::PrefStore(PrefStore&&) noexcept = default;
PrefStore& PrefStore::operator=(PrefStore&&) noexcept = default;

// An empty path makes a store that lives in memory: nothing is loaded, and save() succeeds without
// writing.
PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  // Resolved once, for all later file steps. A save ends in a rename, which would replace a
  // symbolic link itself if it were aimed at `file_`.
  target_ = detail::prefs_file::link_target(file_);
  load();
}

// With neither XDG_DATA_HOME nor `org` set, app "demo" gives <home>/.local/share/demo/prefs.json.
fs::path PrefStore::default_path(std::string_view org, std::string_view app) {
  fs::path folder;
  // Relative values are ignored, as the XDG base directory rules ask.
  if (const char* data_home = std::getenv("XDG_DATA_HOME");
      data_home != nullptr && data_home[0] == '/') {
    folder = data_home;
  } else {
    folder = home_folder() / ".local" / "share";
  }
  if (!org.empty()) folder /= org;
  return folder / app / "prefs.json";
}

int PrefStore::get_int(std::string_view key, int fallback) const {
  const int* value = find_as<int>(entries_, key);
  return value != nullptr ? *value : fallback;
}

float PrefStore::get_float(std::string_view key, float fallback) const {
  const float* value = find_as<float>(entries_, key);
  return value != nullptr ? *value : fallback;
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
  const std::string* value = find_as<std::string>(entries_, key);
  return value != nullptr ? *value : std::string(fallback);
}

bool PrefStore::has_key(std::string_view key) const {
  return entries_.contains(key);
}

// Adds in long long, where two ints cannot overflow, then clamps: 2147483647 + 1 stays 2147483647.
int add_saturating(int a, int b) {
  constexpr auto lowest = static_cast<long long>(std::numeric_limits<int>::min());
  constexpr auto highest = static_cast<long long>(std::numeric_limits<int>::max());
  return static_cast<int>(std::clamp(static_cast<long long>(a) + b, lowest, highest));
}

void PrefStore::set_int(std::string_view key, int value) {
  set(key, value);
}

// A key that is missing or not an int starts from `fallback` and holds an int afterwards. The
// change stays in memory until save().
int PrefStore::add_int(std::string_view key, int fallback, int amount) {
  const int value = add_saturating(get_int(key, fallback), amount);
  set_int(key, value);
  return value;
}
void PrefStore::set_float(std::string_view key, float value) {
  set(key, value);
}
void PrefStore::set_string(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

// Setting may change an entry's type, as the new value replaces the whole variant. Looking up
// first means a key string is built just for new keys.
void PrefStore::set(std::string_view key, PrefValue value) {
  if (const auto found = entries_.find(key); found != entries_.end()) {
    found->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
}

bool PrefStore::save() {
  if (file_.empty()) return true;
  // Set by load() when the file is not ours to write. Each save then fails with that reason and
  // leaves the file alone.
  if (!blocked_.empty()) return save_failed(blocked_);
  try {
    bool replaced_invalid_utf8 = false;
    const std::string text = format_prefs(entries_, &replaced_invalid_utf8);
    if (replaced_invalid_utf8) {
      log::warning("prefs: {} holds text that is not UTF-8; its bad bytes are saved as U+FFFD",
                   file_.string());
    }
    std::string error;
    std::string warning;
    if (detail::prefs_file::write_atomically(target_, text, error, warning)) {
      // The file is replaced; only the rename's durability is in doubt.
      if (!warning.empty()) log::warning("prefs: saved {}, but {}", file_.string(), warning);
      last_save_failed_ = false;
      return true;
    }
    return save_failed(error);
  } catch (const std::exception& e) {
    return save_failed(e.what());
  }
}

// Logs each failure but calls the handler just for the first in a row: fail, fail, success, fail
// calls it twice. The flag is set before the call, so a handler that saves again and fails does
// not call itself.
bool PrefStore::save_failed(const std::string& reason) {
  log::error("prefs: cannot save {}: {}", file_.string(), reason);
  const bool first_of_a_run = !last_save_failed_;
  last_save_failed_ = true;
  if (first_of_a_run && on_save_failure_) on_save_failure_(reason);
  return false;
}

// A file that exists but cannot be read or parsed is moved aside rather than
// left to be overwritten by the next save, so nothing in it is lost. What is
// not a file at all, or is held by another game, is not touched.
void PrefStore::load() {
  try {
    std::string bytes;
    std::string problem;
    const detail::prefs_file::ReadStatus status =
        detail::prefs_file::read_whole(target_, bytes, problem);
    if (target_ != file_ && !problem.empty()) problem = file_.string() + " leads to " + problem;
    // Returns before the lock is made, so a folder, a device or an oversized file gets neither a
    // lock nor a cleanup beside it.
    if (status == detail::prefs_file::ReadStatus::refused) {
      blocked_ = problem;
      log::error("prefs: {}; it is left as it is and progress will not be saved", problem);
      return;
    }
    std::string lock_problem;
    // Kept as a member so that the lock lasts as long as the store does, not just for this load.
    lock_ = std::make_unique<detail::prefs_file::FileLock>(target_, lock_problem);
    const bool held_elsewhere = lock_->state() == detail::prefs_file::FileLock::State::taken;
    if (held_elsewhere) {
      blocked_ = lock_problem;
      log::warning("prefs: {}; this game reads it but will not save", lock_problem);
    } else if (!lock_problem.empty()) {
      log::warning("prefs: {}; a second game on this file would go unnoticed", lock_problem);
    }
    // Without the lock, a temporary file found here could belong to a save that another game is
    // making right now.
    if (lock_->state() == detail::prefs_file::FileLock::State::held) {
      detail::prefs_file::remove_stale_temporaries(target_);
    }
    switch (status) {
      case detail::prefs_file::ReadStatus::missing:
      case detail::prefs_file::ReadStatus::refused:
        // A missing file is the normal first run: the store starts empty, and the first save
        // creates the file.
        return;
      case detail::prefs_file::ReadStatus::failed:
        break;
      case detail::prefs_file::ReadStatus::read: {
        ParsedPrefs parsed = parse_prefs(bytes);
        if (parsed.ok()) {
          // A file held by another game is not rewritten, even if some of its entries are bad; the
          // good ones are still used here.
          if (parsed.dropped.empty() || held_elsewhere) {
            entries_ = std::move(parsed.entries);
          } else {
            keep_good_entries(std::move(parsed), bytes);
          }
          return;
        }
        problem = std::move(parsed.error);
        break;
      }
    }
    // Here the file could not be read or parsed. Moving it would take it from the game that holds
    // it, so this store just stays empty with saving blocked.
    if (held_elsewhere) return;
    fs::path moved_to;
    std::string move_error;
    if (detail::prefs_file::move_aside(target_, moved_to, move_error)) {
      log::error("prefs: {} is unusable ({}); kept it as {} and started empty", file_.string(),
                 problem, moved_to.filename().string());
    } else {
      log::error("prefs: {} is unusable ({}) and could not be kept aside ({}); started empty",
                 file_.string(), problem, move_error);
    }
  } catch (const std::exception& e) {
    // The exception may come after entries were taken over, so they are cleared to match what the
    // log says.
    entries_.clear();
    log::error("prefs: cannot load {}: {}; started empty", file_.string(), e.what());
  }
}

// The file is rewritten at once without the dropped entries, after a copy of
// it as it was is safely beside it.
void PrefStore::keep_good_entries(ParsedPrefs parsed, std::string_view original) {
  // Taken over before the copy is tried, so the game has its good entries even if that fails.
  entries_ = std::move(parsed.entries);
  for (const DroppedPref& dropped : parsed.dropped) {
    log::warning("prefs: dropped from {}: {}", file_.string(), dropped.reason);
  }
  fs::path copied_to;
  std::string error;
  if (!detail::prefs_file::copy_aside(target_, original, copied_to, error)) {
    log::error("prefs: could not keep a copy of {} ({}); the dropped entries go at the next save",
               file_.string(), error);
    return;
  }
  log::warning("prefs: kept {} as it was in {}", file_.string(), copied_to.filename().string());
  // Reached only once the copy is written. Saving earlier could destroy the one record of the
  // dropped entries.
  save();
}

}  // namespace wf
