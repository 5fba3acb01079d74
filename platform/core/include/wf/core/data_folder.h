#pragma once
// The folder the game reads its scenes and assets from. Every path a data
// file names is resolved inside it; nothing can point outside.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wf {

class DataFolder {
 public:
  DataFolder() = default;
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  // The file for a relative name such as "scenes/splash.json", or nothing
  // with `problem` set when the name is absolute, climbs out with "..", or
  // leads (through links) outside the folder.
  std::optional<std::filesystem::path> resolve(std::string_view relative,
                                               std::string* problem = nullptr) const;
  // Reads a whole file; nothing with `problem` set when it cannot.
  std::optional<std::string> read(std::string_view relative, std::string* problem = nullptr) const;

 private:
  std::filesystem::path root_;
};

}  // namespace wf
