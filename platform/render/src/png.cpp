/*
 * Writes an RGBA picture as an RGB PNG, dropping the alpha and turning the rows over.
 */
#include "wf/render/png.h"

#include <stb_image_write.h>

#include <vector>

namespace wf::render {

bool write_png(const std::filesystem::path& file, glm::ivec2 size,
               std::span<const std::uint8_t> rgba) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.x) * size.y * 3);
  for (int y = 0; y < size.y; ++y) {
    // Source rows run from the bottom up and PNG rows from the top down: with size.y 3, output row
    // 0 reads source row 2.
    const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(size.y - 1 - y) * size.x * 4;
    std::uint8_t* to = rgb.data() + static_cast<std::size_t>(y) * size.x * 3;
    for (int x = 0; x < size.x; ++x) {
      to[x * 3 + 0] = from[x * 4 + 0];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  return stbi_write_png(file.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) != 0;
}

}  // namespace wf::render
