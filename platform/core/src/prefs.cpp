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
#include "wf/core/file_read.h"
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

bool PrefStore::owns(const fs::path& file, const fs::path& path) {
  const auto folder = [](const fs::path& p) {
    std::error_code ec;
    const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
    fs::path full = fs::weakly_canonical(fs::absolute(parent, ec), ec);
    return ec ? parent : full;
  };
  const std::string name = path.filename().string();
  for (const fs::path& target : {file, detail::prefs_file::link_target(file)}) {
    if (folder(target) == folder(path) && detail::prefs_file::names_file_or_sibling(target, name)) {
      return true;
    }
  }
  return false;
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
  // Said once, when the file was refused.
  last_write_failed_ = true;
  if (!blocked_.empty()) return save_failed(blocked_, /*log=*/false);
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
      last_write_failed_ = false;
      if (!confirmed_later_) last_save_failed_ = false;
      return true;
    }
    return save_failed(error);
  } catch (const std::exception& e) {
    return save_failed(e.what());
  }
}

void PrefStore::written_through(bool written, std::string_view reason) {
  confirmed_later_ = true;
  if (!written) {
    save_failed(std::string(reason));
  } else if (!last_write_failed_) {
    last_save_failed_ = false;
  }
}

bool PrefStore::save_failed(const std::string& reason, bool log) {
  if (log) log::error("prefs: cannot save {}: {}", file_.string(), reason);
  const bool first_of_a_run = !last_save_failed_;
  last_save_failed_ = true;
  if (first_of_a_run && on_save_failure_) on_save_failure_(reason);
  return false;
}

// The lock is taken before the file is read, so what is read is never a copy
// another game replaces meanwhile. A file that was read whole and does not
// parse is moved aside rather than left to be overwritten by the next save,
// so nothing in it is lost; what cannot be read, is not a file at all, or is
// held by another game is left exactly as it is and never saved.
void PrefStore::load() {
  namespace prefs_file = detail::prefs_file;
  try {
    std::string problem;
    const auto described = [&] {
      return target_ != file_ ? file_.string() + " leads to " + problem : problem;
    };
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target_, ec))) {
      return refuse(file_.string() + " leads through more links than the system follows");
    }
    // What is no file at all is refused before anything is made beside it.
    if (inspect_file(target_, problem) == FileRead::refused) return refuse(described());

    std::string lock_problem;
    lock_ = std::make_unique<prefs_file::FileLock>(target_, lock_problem);
    switch (lock_->state()) {
      case prefs_file::FileLock::State::held:
        prefs_file::remove_stale_temporaries(target_);
        break;
      case prefs_file::FileLock::State::taken:
        // Read, never written: the other game keeps it.
        log::warning("prefs: {}; this game reads it but will not save", lock_problem);
        blocked_ = lock_problem;
        break;
      case prefs_file::FileLock::State::refused:
        refuse(lock_problem);
        break;
      case prefs_file::FileLock::State::unavailable:
        log::warning("prefs: {}; a second game on this file would go unnoticed", lock_problem);
        break;
    }

    std::string bytes;
    switch (read_regular_file(target_, kLargestDataFile, bytes, problem)) {
      case FileRead::missing:
        return;
      case FileRead::failed:
      case FileRead::refused:
        return refuse(described());
      case FileRead::read:
        break;
    }
    ParsedPrefs parsed = parse_prefs(bytes);
    if (parsed.ok()) {
      if (parsed.dropped.empty() || !blocked_.empty()) {
        entries_ = std::move(parsed.entries);
      } else {
        keep_good_entries(std::move(parsed), bytes);
      }
      return;
    }
    if (!blocked_.empty()) return;
    fs::path moved_to;
    std::string move_error;
    if (!prefs_file::move_aside(target_, moved_to, move_error)) {
      return refuse(file_.string() + " is unusable (" + parsed.error +
                    ") and cannot be kept aside (" + move_error + ")");
    }
    log::error("prefs: {} is unusable ({}); kept it as {} and started empty", file_.string(),
               parsed.error, moved_to.filename().string());
  } catch (const std::exception& e) {
    entries_.clear();
    refuse("cannot load " + file_.string() + ": " + e.what());
  }
}

void PrefStore::refuse(std::string reason) {
  if (!blocked_.empty()) return;
  log::error("prefs: {}; it is left as it is and progress will not be saved", reason);
  blocked_ = std::move(reason);
}

// The file is rewritten at once without the dropped entries, after a copy of
// it as it was is safely beside it.
void PrefStore::keep_good_entries(ParsedPrefs parsed, std::string_view original) {
  entries_ = std::move(parsed.entries);
  // The first few by name, and how many: a file may hold any number.
  constexpr std::size_t kNamed = 5;
  for (std::size_t i = 0; i < parsed.dropped.size() && i < kNamed; ++i) {
    log::warning("prefs: dropped from {}: {}", file_.string(), parsed.dropped[i].reason);
  }
  if (parsed.dropped.size() > kNamed) {
    log::warning("prefs: dropped {} more entries from {} ({} in all)",
                 parsed.dropped.size() - kNamed, file_.string(), parsed.dropped.size());
  }
  fs::path copied_to;
  std::string error;
  if (!detail::prefs_file::copy_aside(target_, original, copied_to, error)) {
    return refuse("cannot keep a copy of " + file_.string() + " before dropping its bad entries (" +
                  error + ")");
  }
  log::warning("prefs: kept {} as it was in {}", file_.string(), copied_to.filename().string());
  save();
}

}  // namespace wf
