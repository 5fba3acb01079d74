#pragma once
// File operations behind the preference store. Each returns false and fills
// `error` with a readable reason when it fails; none throws for I/O errors.

#include <filesystem>
#include <string>
#include <string_view>

namespace wf::prefs_file {

enum class ReadStatus { read, missing, failed };

// Reads the whole file into `bytes`; a file that does not exist is `missing`.
ReadStatus read_whole(const std::filesystem::path& file, std::string& bytes, std::string& error);

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old file or the new one whole: writes "<target>.tmp" in the same
// folder, flushes it to disk, renames it over `target`, then flushes the
// folder so the rename itself is durable. Creates the folder if needed.
bool write_atomically(const std::filesystem::path& target, std::string_view bytes,
                      std::string& error);

// Renames `file` to "<file>.corrupt-<UTC time>", adding "-1", "-2", ... if
// that name is taken, so that no earlier copy is overwritten.
bool move_aside(const std::filesystem::path& file, std::filesystem::path& moved_to,
                std::string& error);

}  // namespace wf::prefs_file
