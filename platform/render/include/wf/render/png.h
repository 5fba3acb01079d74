#pragma once
// Saving a framebuffer as a PNG picture.

#include <cstdint>
#include <filesystem>
#include <span>

#include "wf/core/math.h"

namespace wf::render {

// `rgba` holds size.x * size.y pixels, bottom row first, as OpenGL reads
// them; the file is written top row first, without alpha. False when the
// file cannot be written.
bool write_png(const std::filesystem::path& file, ivec2 size, std::span<const std::uint8_t> rgba);

}  // namespace wf::render
