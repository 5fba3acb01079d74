#pragma once
// Glyphs of the game's two faces, rasterised by FreeType at the pixel sizes
// text is drawn at and kept in the atlas.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "wf/core/math.h"
#include "wf/render/atlas.h"

namespace wf::render {

enum class FontStyle { regular, bold };

struct FontFiles {
  std::filesystem::path regular;
  std::filesystem::path bold;
};

// DejaVu Sans and DejaVu Sans Bold in the data folder's fonts/, where the
// build copies them (the game reads no font from the system).
FontFiles font_files(const std::filesystem::path& data_folder);

struct Glyph {
  UvRect uv;
  ivec2 size{0, 0};     // bitmap pixels; zero for blanks
  ivec2 bearing{0, 0};  // the bitmap's top-left from the pen on the baseline, y up
  float advance = 0;    // pixels to the next pen position
};

// Pixels; the descent is the distance below the baseline.
struct LineMetrics {
  float ascent = 0;
  float descent = 0;
  float line_height = 0;
};

class GlyphCache {
 public:
  // Glyphs take the atlas room left free; what is already placed stays. Null,
  // with `problem` naming the file, when a face cannot be read.
  static std::unique_ptr<GlyphCache> open(const FontFiles& files, Atlas& atlas,
                                          std::string& problem);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Rasterised on first use. Null when the atlas has no room left for it.
  const Glyph* glyph(FontStyle style, int pixel_size, char32_t code);
  float kerning(FontStyle style, int pixel_size, char32_t left, char32_t right) const;
  LineMetrics line_metrics(FontStyle style, int pixel_size) const;

  // Forgets every glyph and gives their room in the atlas back.
  void clear();
  // Whether a glyph found no room since the last clear().
  bool ran_out_of_room() const { return ran_out_of_room_; }
  // Which set of glyphs this is: it changes on clear(), and no two caches
  // share one, so text laid out with an older set is known to be stale.
  std::uint64_t generation() const { return generation_; }
  std::size_t size() const { return glyphs_.size(); }

 private:
  struct Faces;
  GlyphCache(std::unique_ptr<Faces> faces, Atlas& atlas);

  std::unique_ptr<Faces> faces_;
  Atlas& atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  bool ran_out_of_room_ = false;
  std::uint64_t generation_;
};

}  // namespace wf::render
