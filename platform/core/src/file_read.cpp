// Bounded reads of regular files only.

#include "wf/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "descriptor.h"

namespace wf {
namespace {

namespace fs = std::filesystem;
using detail::Descriptor;

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

FileRead failed(std::string& error, std::string_view what, const fs::path& file) {
  // Saved first, because building the message may itself change errno.
  const int cause = errno;
  error = std::string(what) + " " + file.string() + ": " +
          std::error_code(cause, std::generic_category()).message();
  return FileRead::failed;
}

FileRead not_regular(std::string& error, const fs::path& file, mode_t mode) {
  error = file.string() + " is " + kind_of(mode) + ", not a regular file";
  return FileRead::refused;
}

FileRead too_large(std::string& error, const fs::path& file, std::size_t max_bytes) {
  // The shift gives whole MiB: a limit of 67108864 bytes is shown as 64, and one below 1 MiB as 0.
  error = file.string() + " is larger than " + std::to_string(max_bytes >> 20) +
          " MiB, far more than any file of its kind";
  return FileRead::refused;
}

}  // namespace

// For a regular file the result is FileRead::read, though nothing is read here. A missing file, or
// a path that runs through something that isn't a folder, leaves error untouched.
FileRead inspect_file(const fs::path& file, std::string& error) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::missing;
    return failed(error, "cannot inspect", file);
  }
  return S_ISREG(info.st_mode) ? FileRead::read : not_regular(error, file, info.st_mode);
}

FileRead read_regular_file(const fs::path& file, std::size_t max_bytes, std::string& bytes,
                           std::string& error) {
  // Checked before opening: opening a FIFO or a device may wait or act.
  if (const FileRead kind = inspect_file(file, error); kind != FileRead::read) return kind;
  // O_NONBLOCK keeps the open from waiting on a FIFO put there since the check, O_NOCTTY keeps a
  // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
  // started later.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::missing;
    return failed(error, "cannot open", file);
  }
  // Again on what was opened: the path may have been swapped meanwhile.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return failed(error, "cannot inspect", file);
  if (!S_ISREG(info.st_mode)) return not_regular(error, file, info.st_mode);
  // Checked before the reserve, so the limit also bounds the memory asked for.
  if (static_cast<std::size_t>(info.st_size) > max_bytes) return too_large(error, file, max_bytes);
  bytes.clear();
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  while (true) {
    const ssize_t count = ::read(fd.get(), chunk, sizeof chunk);
    if (count == 0) return FileRead::read;
    if (count < 0) {
      // A signal interrupted the read before it delivered data, so it is simply repeated.
      if (errno == EINTR) continue;
      return failed(error, "cannot read", file);
    }
    bytes.append(chunk, static_cast<std::size_t>(count));
    // The file may grow after fstat, so the limit is checked on what was really read. The buffer
    // passes it by at most one chunk, and after a refusal or error it holds a partial file.
    if (bytes.size() > max_bytes) return too_large(error, file, max_bytes);
  }
}

}  // namespace wf
