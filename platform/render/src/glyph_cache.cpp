/*
 * Rasterises characters with FreeType on first use, stores their pixels in a shared atlas and
 * afterwards answers from a map. A lookup that finds no atlas room returns null and sets a flag;
 * clear() then empties the map, releases atlas space and starts a new generation, after which
 * glyphs are drawn again on demand. Kerning and line metrics are worked out from the font's own
 * units and leave the map and atlas alone.
 */
#include "wf/render/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "wf/core/file_read.h"

namespace wf::render {

namespace {
constexpr int kLargestPixelSize = 512;

// Packs the three parts into separate bits: the code in the low 32, the size from bit 32, the
// style from bit 52. Sizes stop at 512, so they cannot reach the style bits.
std::uint64_t key_of(FontStyle style, int pixel_size, char32_t code) {
  return (static_cast<std::uint64_t>(style) << 52) |
         (static_cast<std::uint64_t>(pixel_size) << 32) | code;
}
}  // namespace

FontFiles font_files(const std::filesystem::path& data_folder) {
  const std::filesystem::path folder = data_folder / "fonts";
  return {folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf"};
}

struct GlyphCache::Faces {
  struct Face {
    FT_Face face = nullptr;
    int pixel_size = 0;  // the size last set on the face
  };
  FT_Library library = nullptr;
  std::array<Face, 2> faces;
  // The font files' bytes, which the faces read from for as long as they live.
  std::array<std::string, 2> files;

  // Faces go before the library that made them. `files` is destroyed after this body has run, so
  // the bytes outlive the faces reading them.
  ~Faces() {
    for (Face& f : faces) {
      if (f.face != nullptr) FT_Done_Face(f.face);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }
  Face& operator[](FontStyle style) { return faces[static_cast<std::size_t>(style)]; }
  const Face& operator[](FontStyle style) const { return faces[static_cast<std::size_t>(style)]; }
  // Pixels per font unit: at 16 pixels and 2048 units per em, one unit is 1/128 of a pixel.
  float scale(FontStyle style, int pixel_size) const {
    return static_cast<float>(pixel_size) / (*this)[style].face->units_per_EM;
  }
};

std::unique_ptr<GlyphCache> GlyphCache::open(const FontFiles& files, Atlas& atlas,
                                             std::string& problem) {
  auto faces = std::make_unique<Faces>();
  if (FT_Init_FreeType(&faces->library) != 0) {
    problem = "FreeType could not start";
    return nullptr;
  }
  for (const auto& [style, path] :
       {std::pair{FontStyle::regular, files.regular}, std::pair{FontStyle::bold, files.bold}}) {
    // Read straight into the Faces object, which stays at one heap address when its unique_ptr
    // moves, so the pointer given to FreeType below stays good.
    std::string& bytes = faces->files[static_cast<std::size_t>(style)];
    std::string why;
    if (read_regular_file(path, kLargestDataFile, bytes, why) != FileRead::read) {
      problem = "cannot read the font " + (why.empty() ? path.string() : why);
      return nullptr;
    }
    if (FT_New_Memory_Face(faces->library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &(*faces)[style].face) != 0) {
      problem = "cannot read the font " + path.string();
      return nullptr;
    }
  }
  return std::unique_ptr<GlyphCache>(new GlyphCache(std::move(faces), atlas));
}

namespace {
// One counter serves all caches, so a generation number is never shared by two of them.
std::uint64_t next_generation() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

GlyphCache::GlyphCache(std::unique_ptr<Faces> faces, Atlas& atlas)
    : faces_(std::move(faces)), atlas_(atlas), generation_(next_generation()) {
  atlas_.keep_placed();
}

GlyphCache::~GlyphCache() = default;

// The result points into the map, so it must not be used after clear(). Null means only that the
// atlas had no room; that outcome is not stored, so a later call tries again.
const Glyph* GlyphCache::glyph(FontStyle style, int pixel_size, char32_t code) {
  // Clamped before the key is made, so sizes 0 and 1 share one entry.
  pixel_size = std::clamp(pixel_size, 1, kLargestPixelSize);
  const std::uint64_t key = key_of(style, pixel_size, code);
  if (const auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

  Faces::Face& face = (*faces_)[style];
  // Each style has one face for all its sizes, so the size is set again only when it differs from
  // the last one used.
  if (face.pixel_size != pixel_size) {
    FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixel_size));
    face.pixel_size = pixel_size;
  }
  Glyph glyph;
  // A code the face cannot load draws as nothing, with no advance.
  if (FT_Load_Char(face.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    // The empty glyph is stored too, so the failing load is not repeated at each lookup.
    return &glyphs_.emplace(key, glyph).first->second;
  }
  const FT_GlyphSlot slot = face.face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // FreeType counts advances in 64ths of a pixel: 640 means 10 pixels.
  glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
  glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
  glyph.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
  // A space has an advance but no bitmap, and so takes no atlas room.
  if (glyph.size.x > 0 && glyph.size.y > 0) {
    const std::optional<AtlasRegion> region = atlas_.allocate(glyph.size);
    if (!region) {
      ran_out_of_room_ = true;
      return nullptr;
    }
    // Coverage becomes premultiplied white.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(glyph.size.x) * glyph.size.y * 4);
    for (int y = 0; y < glyph.size.y; ++y) {
      // Rows are stepped by pitch, which may be larger than the width.
      const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
      for (int x = 0; x < glyph.size.x; ++x) {
        std::fill_n(&rgba[(static_cast<std::size_t>(y) * glyph.size.x + x) * 4], 4, row[x]);
      }
    }
    atlas_.write(*region, rgba);
    glyph.uv = atlas_.uv(*region);
  }
  return &glyphs_.emplace(key, glyph).first->second;
}

// Asks for unscaled units, so the size currently set on the face does not matter. At 16 pixels and
// 2048 units per em, -200 units is -1.56 and rounds to -2 pixels.
float GlyphCache::kerning(FontStyle style, int pixel_size, char32_t left, char32_t right) const {
  const FT_Face face = (*faces_)[style].face;
  if (!FT_HAS_KERNING(face)) return 0;
  FT_Vector delta{0, 0};
  FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                 FT_KERNING_UNSCALED, &delta);
  return std::round(static_cast<float>(delta.x) * faces_->scale(style, pixel_size));
}

// FreeType's descender is negative below the baseline, so it is negated into a depth. Rounding up
// keeps a line from being cut short: -483 units of 2048 at 16 pixels is 3.77, giving 4.
LineMetrics GlyphCache::line_metrics(FontStyle style, int pixel_size) const {
  const FT_Face face = (*faces_)[style].face;
  const float scale = faces_->scale(style, pixel_size);
  return {std::ceil(face->ascender * scale), std::ceil(-face->descender * scale),
          std::ceil(face->height * scale)};
}

void GlyphCache::clear() {
  glyphs_.clear();
  atlas_.release_unkept();
  ran_out_of_room_ = false;
  // Texture coordinates handed out earlier may now cover other glyphs; the new number lets their
  // holders notice.
  generation_ = next_generation();
}

}  // namespace wf::render
