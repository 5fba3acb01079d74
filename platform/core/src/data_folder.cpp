/*
 * Turns names relative to one root folder into file paths and reads those files whole as text. A
 * name passes through two checks: check_asset_name() judges its spelling alone, then resolve()
 * follows links on disk and compares the result with the root. read() builds on resolve() and
 * hands back the contents. A refusal at any stage comes back as an empty optional, with the reason
 * in `problem` when the caller gave one.
 */
#include "wf/core/data_folder.h"

#include <fmt/format.h>

#include "wf/core/asset.h"
#include "wf/core/file_read.h"

namespace wf {

namespace fs = std::filesystem;

DataFolder::DataFolder(fs::path root) {
  std::error_code ec;
  root_ = fs::weakly_canonical(fs::absolute(root), ec);
  // The absolute path stands in when the root cannot be made canonical.
  if (ec) root_ = fs::absolute(root);
}

std::string check_asset_name(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.front() == '/' || name.front() == '\\') return fmt::format("\"{}\" is absolute", name);
  if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) {
    return fmt::format("\"{}\" must use plain '/' separated names", name);
  }
  if (name.find('\0') != std::string_view::npos) return "a name with a NUL character";
  std::size_t start = 0;
  // `<=` lets a trailing slash be seen: for "a/" the second turn starts at 2, the size, and finds
  // an empty part.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") {
      return fmt::format("\"{}\" may not contain empty, '.' or '..' parts", name);
    }
    start = end + 1;
  }
  return {};
}

std::optional<fs::path> DataFolder::resolve(std::string_view relative, std::string* problem) const {
  std::string why = check_asset_name(relative);
  if (why.empty()) {
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(root_ / fs::path(std::string(relative)), ec);
    if (ec) {
      why = fmt::format("\"{}\" cannot be resolved: {}", relative, ec.message());
    } else {
      // A link inside the folder must not lead out of it.
      const auto [root_end, unused] =
          std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
      // Compared part by part, not as text: with root /data, the path /data2/x shares a text
      // prefix but differs in its first folder.
      if (root_end != root_.end()) {
        why = fmt::format("\"{}\" leads outside the data folder", relative);
      } else {
        return full;
      }
    }
  }
  if (problem != nullptr) *problem = why;
  return std::nullopt;
}

std::optional<std::string> DataFolder::read(std::string_view relative, std::string* problem) const {
  const auto path = resolve(relative, problem);
  if (!path) return std::nullopt;
  std::string text;
  std::string why;
  switch (read_regular_file(*path, kLargestDataFile, text, why)) {
    case FileRead::read:
      return text;
    case FileRead::missing:
      why = fmt::format("cannot open \"{}\": there is no such file", relative);
      break;
    case FileRead::failed:
    case FileRead::refused:
      break;
  }
  if (problem != nullptr) *problem = std::move(why);
  return std::nullopt;
}

}  // namespace wf
