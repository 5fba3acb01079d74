#pragma once
// The advisory lock beside a preference file that keeps a second running
// game from writing the same file.

#include <filesystem>
#include <string>

namespace wf::detail::prefs_file {

class FileLock {
 public:
  enum class State {
    held,         // ours until this object goes
    taken,        // another process (or another store of this one) holds it
    unavailable,  // the lock file cannot be made; nothing is held
    refused,      // the lock's name is taken by a link: never followed, never replaced
  };

  FileLock() = default;
  // Locks "<target>.lock", making its folder if needed; `problem` says why
  // when the state is not `held`.
  FileLock(const std::filesystem::path& target, std::string& problem);
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::unavailable;
};

}  // namespace wf::detail::prefs_file
