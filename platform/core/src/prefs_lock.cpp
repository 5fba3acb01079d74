#include "prefs_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "prefs_file.h"

namespace wf::detail::prefs_file {

namespace fs = std::filesystem;

FileLock::FileLock(const fs::path& target, std::string& problem) {
  const fs::path lock_file = sibling(target, ".lock");
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // The lock file stays when we are done: removing it would let a game that
  // opened it just before lock a file that no longer guards anything.
  // Never through a link: one that dangles would make its target.
  fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0 && errno == ELOOP) {
    state_ = State::refused;
    problem = "the lock file " + lock_file.string() + " is a link, not a lock this game made";
    return;
  }
  if (fd_ < 0) {
    problem = "cannot make the lock file " + lock_file.string() + ": " +
              std::error_code(errno, std::generic_category()).message();
    return;
  }
  int result = 0;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::held;
    return;
  }
  const int cause = errno;
  ::close(fd_);
  fd_ = -1;
  if (cause == EWOULDBLOCK) {
    state_ = State::taken;
    problem = "another running game is using " + target.string();
  } else {
    problem = "cannot lock " + lock_file.string() + ": " +
              std::error_code(cause, std::generic_category()).message();
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::unavailable)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far is released before the other one is taken over, leaving `other` with -1
    // and nothing to close.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::unavailable);
  }
  return *this;
}

}  // namespace wf::detail::prefs_file
