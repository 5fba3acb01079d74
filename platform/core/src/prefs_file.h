#pragma once
// File operations behind the preference store. Each returns false and fills
// `error` with a readable reason when it fails; none throws for I/O errors.

#include <filesystem>
#include <string>
#include <string_view>

namespace wf::detail::prefs_file {

// Where a save through `file` must land: the final target when `file` is a
// symbolic link (a chain of them is followed), else `file` itself.
std::filesystem::path link_target(const std::filesystem::path& file);

// "<file><suffix>" in the same folder. When the whole name would pass the
// file system's name limit, the file's own name is cut short and a hash of
// all of it added, so that two long names never share a sibling.
std::filesystem::path sibling(const std::filesystem::path& file, std::string_view suffix);

// Whether `name`, in the folder of `target`, is `target`'s own name or that
// of one of its siblings: the lock, a kept copy or a temporary file.
bool names_file_or_sibling(const std::filesystem::path& target, std::string_view name);

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old file or the new one whole: writes a temporary file of a name no
// one else uses in the same folder, flushes it to disk, renames it over
// `target`, then flushes the folder so the rename itself is durable.
// Creates the folder if needed. A folder flush that fails once the file is
// replaced is no failure of the save; `warning` then says so.
bool write_atomically(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error, std::string& warning);

// Leftovers of saves that were killed before their rename: only names of
// the exact form write_atomically gives its temporary files.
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
