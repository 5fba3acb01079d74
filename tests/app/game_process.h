#pragma once
// Running the wildfight executable from a test (no shell; SDL told to draw
// offscreen and to skip sound servers) and reading the screenshots it writes.

#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/math.h"

extern char** environ;

namespace wf::test {

// Runs wildfight with `args`; returns its exit code, or -1 when it did not exit.
inline int run_game(const std::vector<std::string>& args) {
  std::vector<std::string> text{WF_WILDFIGHT_EXE};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // No sound server either: the sanitizers' leak check at exit can trip over
  // the thread-local data of a sound-server library SDL loaded and unloaded.
  // The sanitizer keeps out of the dynamic thread-local blocks, too: those of
  // the GL driver's libraries, unloaded at exit, are stale and crash the leak
  // check's scan of the main thread.
  std::vector<std::string> env_text{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=alsa"};
  std::string sanitizer_options = "ASAN_OPTIONS=intercept_tls_get_addr=0";
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      sanitizer_options = std::string(entry) + ":intercept_tls_get_addr=0";
    } else if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
      env_text.emplace_back(*e);
    }
  }
  env_text.push_back(sanitizer_options);
  std::vector<char*> env;
  for (std::string& e : env_text) env.push_back(e.data());
  env.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  // Origin bottom left, y up, like the canvas and the framebuffer.
  glm::ivec3 at(glm::ivec2 p) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - p.y) * width + p.x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  std::size_t distinct_colours() const {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
      seen.insert(static_cast<std::uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]));
    }
    return seen.size();
  }
};

inline std::optional<Png> read_png(const std::filesystem::path& file) {
  Png png;
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(file.c_str(), &png.width, &png.height, &channels, 3), stbi_image_free);
  if (!pixels) return std::nullopt;
  png.rgb.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(png.width) * png.height * 3);
  return png;
}

}  // namespace wf::test
