#pragma once
// The same run drawn on an OpenGL ES 3.0 context, as phones have: its
// screenshots must agree with the ones the default context drew.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game_process.h"

namespace wf::test {

// Both contexts run on the same rasteriser; what may differ is the shaders'
// arithmetic: the canvas's fragments are mediump on ES, which moves a colour
// by a rounding step or two (2 at most when measured; the 3D pass, highp on
// both, came out identical). Anything wrong on one profile (a shader that
// does not compile, a missing pass, a misplaced quad) is far past this.
inline constexpr int kProfileTolerance = 3;

// `file` with "-gles" before its extension.
inline std::string gles_twin(const std::string& file) {
  std::filesystem::path path(file);
  const std::string extension = path.extension().string();
  path.replace_extension();
  return path.string() + "-gles" + extension;
}

// Runs the game with `args` plus --gles, every screenshot and the preference
// file renamed to their twins, and expects each screenshot to agree with the
// one the first run (with `args` as given) already wrote.
inline void expect_same_pictures_on_gles(std::vector<std::string> args) {
  std::vector<std::pair<std::string, std::string>> pictures;
  std::string log;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    std::string& value = args[i + 1];
    if (args[i] == "--screenshot-at") {
      const std::size_t colon = value.find(':');
      const std::string file = value.substr(colon + 1);
      pictures.emplace_back(file, gles_twin(file));
      value = value.substr(0, colon + 1) + gles_twin(file);
    } else if (args[i] == "--prefs") {
      value = gles_twin(value);
      log = value + ".log";
    }
  }
  ASSERT_FALSE(pictures.empty());
  ASSERT_FALSE(log.empty()) << "the run needs its own --prefs";
  args.insert(args.end(), {"--gles", "--log", log});
  ASSERT_EQ(run_game(args), 0);
  std::stringstream log_text;
  log_text << std::ifstream(log).rdbuf();
  EXPECT_NE(log_text.str().find("drawing with OpenGL ES 3"), std::string::npos) << log_text.str();

  for (const auto& [file, twin] : pictures) {
    const std::optional<Png> core = read_png(file);
    const std::optional<Png> es = read_png(twin);
    ASSERT_TRUE(core && es) << file;
    ASSERT_EQ(core->rgb.size(), es->rgb.size()) << file;
    std::size_t off = 0;
    int worst = 0;
    for (std::size_t i = 0; i < core->rgb.size(); ++i) {
      const int d = std::abs(core->rgb[i] - es->rgb[i]);
      worst = std::max(worst, d);
      if (d > kProfileTolerance) ++off;
    }
    EXPECT_EQ(off, 0u) << file << ": channels further apart than " << kProfileTolerance
                       << " on the two contexts; the worst is " << worst << " apart";
  }
}

}  // namespace wf::test
