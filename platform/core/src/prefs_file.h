#pragma once
// File operations behind the preference store. Each returns false and fills
// `error` with a readable reason when it fails; none throws for I/O errors.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace wf::detail::prefs_file {

// Larger files are refused unread: no preference file comes near it.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

enum class ReadStatus {
  read,
  missing,
  failed,   // exists but could not be read: worth keeping aside
  refused,  // not a regular file, or too large: to be left exactly as it is
};

// Reads the whole regular file into `bytes`, at most kMaxFileBytes; opening
// never waits (a FIFO is refused, not waited on).
ReadStatus read_whole(const std::filesystem::path& file, std::string& bytes, std::string& error);

// Where a save through `file` must land: the final target when `file` is a
// symbolic link (a chain of them is followed), else `file` itself.
std::filesystem::path link_target(const std::filesystem::path& file);

// "<file><suffix>" in the same folder, with the file's own name cut short
// when the whole name would pass the file system's name limit.
std::filesystem::path sibling(const std::filesystem::path& file, std::string_view suffix);

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old file or the new one whole: writes a temporary file of a name no
// one else uses in the same folder, flushes it to disk, renames it over
// `target`, then flushes the folder so the rename itself is durable.
// Creates the folder if needed. A folder flush that fails once the file is
// replaced is no failure of the save; `warning` then says so.
bool write_atomically(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error, std::string& warning);

// Leftovers of saves that were killed before their rename.
void remove_stale_temporaries(const std::filesystem::path& target);

// Renames `file` to "<file>.corrupt-<UTC time>", adding "-1", "-2", ... if
// that name is taken, so that no earlier copy is overwritten.
bool move_aside(const std::filesystem::path& file, std::filesystem::path& moved_to,
                std::string& error);

// Writes `bytes` durably to a new file named as move_aside would name it,
// leaving `file` in place.
bool copy_aside(const std::filesystem::path& file, std::string_view bytes,
                std::filesystem::path& copied_to, std::string& error);

}  // namespace wf::detail::prefs_file
