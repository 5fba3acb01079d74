// The preference store: typed reads with per-site defaults over one key space.

#include "wf/core/prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <vector>

#include "prefs_file.h"
#include "wf/core/log.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

fs::path home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return ".";
}

template <typename T>
const T* find_as(const PrefEntries& entries, std::string_view key) {
  const auto found = entries.find(key);
  return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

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

void PrefStore::set_int(std::string_view key, int value) {
  set(key, value);
}
void PrefStore::set_float(std::string_view key, float value) {
  set(key, value);
}
void PrefStore::set_string(std::string_view key, std::string_view value) {
  set(key, std::string(value));
}

void PrefStore::set(std::string_view key, PrefValue value) {
  if (const auto found = entries_.find(key); found != entries_.end()) {
    found->second = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
}

bool PrefStore::save() {
  if (file_.empty()) return true;
  try {
    bool replaced_invalid_utf8 = false;
    const std::string text = format_prefs(entries_, &replaced_invalid_utf8);
    if (replaced_invalid_utf8) {
      log::warning("prefs: {} holds text that is not UTF-8; its bad bytes are saved as U+FFFD",
                   file_.string());
    }
    std::string error;
    if (prefs_file::write_atomically(file_, text, error)) return true;
    log::error("prefs: cannot save {}: {}", file_.string(), error);
  } catch (const std::exception& e) {
    log::error("prefs: cannot save {}: {}", file_.string(), e.what());
  }
  return false;
}

// A file that exists but cannot be read or parsed is moved aside rather than
// left to be overwritten by the next save, so nothing in it is lost.
void PrefStore::load() {
  try {
    std::string bytes;
    std::string problem;
    switch (prefs_file::read_whole(file_, bytes, problem)) {
      case prefs_file::ReadStatus::missing:
        return;
      case prefs_file::ReadStatus::failed:
        break;
      case prefs_file::ReadStatus::read: {
        ParsedPrefs parsed = parse_prefs(bytes);
        if (parsed.ok()) {
          entries_ = std::move(parsed.entries);
          return;
        }
        problem = std::move(parsed.error);
        break;
      }
    }
    fs::path moved_to;
    std::string move_error;
    if (prefs_file::move_aside(file_, moved_to, move_error)) {
      log::error("prefs: {} is unusable ({}); kept it as {} and started empty", file_.string(),
                 problem, moved_to.filename().string());
    } else {
      log::error("prefs: {} is unusable ({}) and could not be kept aside ({}); started empty",
                 file_.string(), problem, move_error);
    }
  } catch (const std::exception& e) {
    entries_.clear();
    log::error("prefs: cannot load {}: {}; started empty", file_.string(), e.what());
  }
}

}  // namespace wf
