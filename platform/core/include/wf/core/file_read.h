#pragma once
// Reading a file the game is given (a scene, a font, a script, the progress
// file) without waiting on it or reading it without bound: only a regular
// file, or a link to one, is read, and one larger than its kind's bound is
// refused before a byte of it is read.

#include <cstddef>
#include <filesystem>
#include <string>

namespace wf {

// Far above any real scene, script, font or progress file.
inline constexpr std::size_t kLargestDataFile = std::size_t{64} << 20;

enum class FileRead {
  read,
  missing,  // nothing at the path
  failed,   // exists, but cannot be opened or read
  refused,  // not a regular file, or larger than the bound
};

// What is at `file` by kind, without opening it: `read` for a regular file
// (links followed), `missing`, or `refused` with `error` naming the kind.
FileRead inspect_file(const std::filesystem::path& file, std::string& error);

// Reads the whole of `file` into `bytes`; `error` names the file and says
// why when the result is not `read`. Opening never waits (a FIFO is refused,
// not waited on), and a file that grows past `max_bytes` while it is read is
// refused too.
FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes,
                           std::string& bytes, std::string& error);

}  // namespace wf
