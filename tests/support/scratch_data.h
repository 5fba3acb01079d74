#pragma once
// A throw-away data folder for tests that load scene files: scenes are
// written as text under a fresh temporary directory that is removed again.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wf::test {

class ScratchData {
 public:
  ScratchData() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "wf-data-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  ~ScratchData() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Writes `text` to `relative` inside the folder, making folders as needed.
  void write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  // scenes/build.json listing `scene_files` by build index.
  void write_build_list(std::initializer_list<std::string_view> scene_files) const {
    std::string list;
    for (std::string_view f : scene_files) {
      list += (list.empty() ? "\"" : ", \"") + std::string(f) + "\"";
    }
    write("scenes/build.json", "{\"scenes\": [" + list + "]}");
  }

 private:
  std::filesystem::path root_;
};

}  // namespace wf::test
