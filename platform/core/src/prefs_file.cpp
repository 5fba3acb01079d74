// Durable whole-file writes and the other file steps of the preference store.

#include "prefs_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <system_error>

#include "descriptor.h"

namespace wf::detail::prefs_file {
namespace {

namespace fs = std::filesystem;

// Candidates tried for a name of our own before giving up.
constexpr int kNameAttempts = 1000;
// Links followed before a chain is taken for a loop.
constexpr int kMostLinks = 40;

std::string reason(int cause) {
  return std::error_code(cause, std::generic_category()).message();
}

// Builds "<what> <path>: <reason for errno>" while errno still holds the cause.
bool fail(std::string& error, std::string_view what, const fs::path& path) {
  // errno is copied first because building the strings below may change it.
  const int cause = errno;
  error = std::string(what) + " " + path.string() + ": " + reason(cause);
  return false;
}

// One write may take fewer bytes than asked, so this loops on the rest: if 4 of 10 bytes go out,
// the next call gets 6. On false, errno holds the cause and part of the text may already be
// written.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

fs::path folder_of(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A new or replaced name is sure to survive a power loss only once its folder is flushed too.
bool flush_folder(const fs::path& folder, std::string& warning) {
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.is_open() && ::fsync(directory.get()) == 0) return true;
  return fail(warning, "cannot flush the folder", folder);
}

// Like 20261223T112706Z.
std::string utc_stamp(std::time_t now) {
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  const auto length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

// The n-th name for a kept copy: "<file>.corrupt-<time>", then "...-1", ...
fs::path aside_name(const fs::path& file, const std::string& stamp, int n) {
  std::string suffix = ".corrupt-" + stamp;
  if (n > 0) suffix += "-" + std::to_string(n);
  return sibling(file, suffix);
}

// Eight hex digits that differ between processes and between calls.
std::string unique_tag() {
  static std::atomic<unsigned> counter{0};
  const auto clock =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  unsigned long long mixed = clock ^ (static_cast<unsigned long long>(::getpid()) << 32) ^
                             (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  // The process id sits in the upper 32 bits, while the digits come from the lower 32; this shift
  // brings it down, or it would have no effect on the tag.
  mixed ^= mixed >> 29;
  char text[9];
  for (int i = 7; i >= 0; --i) {
    text[i] = "0123456789abcdef"[mixed & 0xf];
    mixed >>= 4;
  }
  text[8] = '\0';
  return text;
}

// Sixteen hex digits of a 64-bit FNV-1a hash of `text`.
std::string name_hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    // Without the cast, a byte above 0x7F would be sign-extended where char is signed and give
    // another hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  char digits[17];
  for (int i = 15; i >= 0; --i) {
    digits[i] = "0123456789abcdef"[hash & 0xf];
    hash >>= 4;
  }
  return std::string(digits, 16);
}

bool lower_hex(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

constexpr std::string_view kTemporaryInfix = ".tmp-";
// Must equal the number of digits unique_tag returns, or remove_stale_temporaries would match none
// of the files write_atomically names.
constexpr std::size_t kTagLength = 8;

}  // namespace

// Follows links to the path a rename should replace, so a linked file is rewritten where it lives
// and the link stays. A path that does not exist is returned as it is. After 40 hops the result
// may still be a link, which PrefStore::load refuses.
fs::path link_target(const fs::path& file) {
  fs::path path = file;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return path;
    // A relative link counts from the folder holding it: /a/p.json leading to ../b/p.json becomes
    // /a/../b/p.json.
    path = next.is_absolute() ? next : folder_of(path) / next;
  }
  return path;
}

// Keeps the name within the folder's limit. With a limit of 255 and the suffix ".lock", a 252-byte
// name is cut to 255 - 5 - 17 = 233 bytes, then gets "~" and 16 hash digits. The hash covers the
// whole name, to tell apart long names that start alike.
fs::path sibling(const fs::path& file, std::string_view suffix) {
  const fs::path folder = folder_of(file);
  long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (name_max <= 0) name_max = 255;
  std::string name = file.filename().string();
  const std::string hash = "~" + name_hash(name);
  const std::size_t room = static_cast<std::size_t>(name_max) > suffix.size() + hash.size()
                               ? static_cast<std::size_t>(name_max) - suffix.size() - hash.size()
                               : 1;
  if (name.size() + suffix.size() > static_cast<std::size_t>(name_max)) {
    std::size_t cut = room;
    // Never in the middle of a UTF-8 sequence.
    while (cut > 1 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    name += hash;
  }
  name += suffix;
  return file.has_parent_path() ? file.parent_path() / name : fs::path(name);
}

// Compares names only; PrefStore::owns compares the folders. For prefs.json it accepts
// prefs.json.lock but not prefs.json.backup.
bool names_file_or_sibling(const fs::path& target, std::string_view name) {
  const std::string own = target.filename().string();
  if (name == own) return true;
  // A sibling's name starts with the whole name, or with its cut start and hash.
  std::string_view rest;
  if (name.starts_with(own)) {
    rest = name.substr(own.size());
  } else if (const auto hash = name.find("~" + name_hash(own));
             hash != std::string_view::npos && own.starts_with(name.substr(0, hash))) {
    // 17 is "~" plus the 16 digits of name_hash.
    rest = name.substr(hash + 17);
  } else {
    return false;
  }
  return rest == ".lock" || rest.starts_with(".corrupt-") || rest.starts_with(kTemporaryInfix);
}

// The bytes are flushed to a temporary file before it is renamed over the target, so a reader
// finds either the old file or the new one whole. It lies in the target's folder because rename
// cannot cross file systems.
bool write_atomically(const fs::path& target, std::string_view bytes, std::string& error,
                      std::string& warning) {
  const fs::path folder = folder_of(target);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the folder " + folder.string() + ": " + ec.message();
    return false;
  }

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kNameAttempts; ++attempt) {
    temporary = sibling(target, std::string(kTemporaryInfix) + unique_tag());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(error, "cannot create", temporary);
  }
  if (fd < 0) {
    error = "cannot create a temporary file beside " + target.string() + ": every name is taken";
    return false;
  }
  Descriptor out(fd);
  // close is checked too, as some file systems report a failed write only then.
  if (!write_all(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close()) {
    // The message is built before unlink, which may change errno.
    fail(error, "cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    fail(error, "cannot replace", target);
    ::unlink(temporary.c_str());
    return false;
  }
  // The target is already replaced, so a failed flush only fills `warning`.
  flush_folder(folder, warning);
  return true;
}

// PrefStore::load calls this only while it holds the lock; otherwise it could delete a temporary
// another game is still writing.
void remove_stale_temporaries(const fs::path& target) {
  // The dummy tag is as long as a real one, so sibling cuts a long name here just as it did for
  // the temporaries.
  const std::string pattern =
      sibling(target, std::string(kTemporaryInfix) + std::string(kTagLength, 'x'))
          .filename()
          .string();
  const std::string_view prefix(pattern.data(), pattern.size() - kTagLength);
  std::error_code ec;
  for (fs::directory_iterator it(folder_of(target), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // For prefs.json a match has 10 + 5 + 8 = 23 characters, so prefs.json.tmp-notes stays.
    if (name.size() == pattern.size() && name.starts_with(prefix) &&
        lower_hex(std::string_view(name).substr(prefix.size())) && it->is_regular_file(ec)) {
      fs::remove(it->path(), ec);
    }
  }
}

bool move_aside(const fs::path& file, fs::path& moved_to, std::string& error) {
  const std::string stamp = utc_stamp(std::time(nullptr));
  for (int n = 0; n < kNameAttempts; ++n) {
    moved_to = aside_name(file, stamp, n);
    struct stat info {};
    // lstat does not follow links, so a dangling link also counts as taken.
    if (::lstat(moved_to.c_str(), &info) == 0) continue;  // taken: never replace a copy
    if (errno != ENOENT) return fail(error, "cannot use the name", moved_to);
    if (::rename(file.c_str(), moved_to.c_str()) != 0) return fail(error, "cannot rename", file);
    return true;
  }
  error = "every name for a copy of " + file.string() + " is taken";
  return false;
}

// Writes the bytes the caller already read and leaves `file` in place, unlike move_aside. O_EXCL
// keeps an earlier copy from being overwritten: a second one in the same second gets "-1".
bool copy_aside(const fs::path& file, std::string_view bytes, fs::path& copied_to,
                std::string& error) {
  const std::string stamp = utc_stamp(std::time(nullptr));
  for (int n = 0; n < kNameAttempts; ++n) {
    copied_to = aside_name(file, stamp, n);
    Descriptor out(::open(copied_to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!out.is_open()) {
      if (errno == EEXIST) continue;
      return fail(error, "cannot create", copied_to);
    }
    if (!write_all(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close()) {
      fail(error, "cannot write", copied_to);
      ::unlink(copied_to.c_str());
      return false;
    }
    std::string ignored;
    flush_folder(folder_of(file), ignored);
    return true;
  }
  error = "every name for a copy of " + file.string() + " is taken";
  return false;
}

}  // namespace wf::detail::prefs_file
