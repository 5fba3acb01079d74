// Durable whole-file writes and the other file steps of the preference store.

#include "prefs_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>

namespace wf::prefs_file {
namespace {

namespace fs = std::filesystem;

// Owns a file descriptor. close() reports the error that a delayed write
// may surface only there.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool is_open() const { return fd_ >= 0; }
  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Builds "<what> <path>: <reason for errno>" while errno still holds the cause.
bool fail(std::string& error, std::string_view what, const fs::path& path) {
  const int cause = errno;
  error = std::string(what) + " " + path.string() + ": " +
          std::error_code(cause, std::generic_category()).message();
  return false;
}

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

// Like 20261223T112706Z.
std::string utc_stamp(std::time_t now) {
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  const auto length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

bool name_taken(const fs::path& path) {
  std::error_code ignored;
  // A path whose state cannot be read is treated as taken: moving a file
  // there could replace something.
  const auto status = fs::symlink_status(path, ignored);
  return status.type() != fs::file_type::not_found;
}

}  // namespace

ReadStatus read_whole(const fs::path& file, std::string& bytes, std::string& error) {
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.is_open()) {
    if (errno == ENOENT) return ReadStatus::missing;
    fail(error, "cannot open", file);
    return ReadStatus::failed;
  }
  bytes.clear();
  char chunk[16384];
  while (true) {
    const ssize_t count = ::read(fd.get(), chunk, sizeof chunk);
    if (count == 0) return ReadStatus::read;
    if (count < 0) {
      if (errno == EINTR) continue;
      fail(error, "cannot read", file);
      return ReadStatus::failed;
    }
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
}

bool write_atomically(const fs::path& target, std::string_view bytes, std::string& error) {
  const fs::path folder = folder_of(target);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the folder " + folder.string() + ": " + ec.message();
    return false;
  }

  fs::path temporary = target;
  temporary += ".tmp";
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!out.is_open()) return fail(error, "cannot create", temporary);
  if (!write_all(out.get(), bytes) || ::fsync(out.get()) != 0 || !out.close()) {
    fail(error, "cannot write", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    fail(error, "cannot replace", target);
    ::unlink(temporary.c_str());
    return false;
  }

  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory.is_open() || ::fsync(directory.get()) != 0) {
    return fail(error, "cannot flush the folder", folder);
  }
  return true;
}

bool move_aside(const fs::path& file, fs::path& moved_to, std::string& error) {
  fs::path base = file;
  base += ".corrupt-" + utc_stamp(std::time(nullptr));
  moved_to = base;
  for (int counter = 1; name_taken(moved_to); ++counter) {
    moved_to = base;
    moved_to += "-" + std::to_string(counter);
  }
  if (::rename(file.c_str(), moved_to.c_str()) != 0) return fail(error, "cannot rename", file);
  return true;
}

}  // namespace wf::prefs_file
