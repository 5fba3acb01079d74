#pragma once
// Painting canvases without a graphics context: the registered pictures and
// the fonts (made once per test run), an engine to load scenes into, and the
// draw list of the last paint.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas_scene.h"
#include "engine_fixture.h"
#include "wf/render/canvas_painter.h"

namespace wf::test {

inline render::RenderAssets& shared_assets() {
  static const std::unique_ptr<render::RenderAssets> assets = [] {
    std::string problem;
    auto made = render::RenderAssets::create(render::font_files(WF_SOURCE_DIR), problem);
    EXPECT_NE(made, nullptr) << problem;
    return made;
  }();
  return *assets;
}

class PaintFixture : public EngineFixture {
 protected:
  void SetUp() override { start_engine(); }

  // Loads `roots` as a scene and paints it on a screen of `screen` pixels.
  const render::DrawList& paint_scene(const std::string& roots, vec2 screen = {1280, 720}) {
    load("scenes/paint.json", scene(roots));
    return paint(screen);
  }
  const render::DrawList& paint(vec2 screen = {1280, 720},
                                const ui::PointerRouter* router = nullptr) {
    painter.paint(*engine, screen, router, list);
    return list;
  }

  render::CanvasPainter painter{shared_assets()};
  render::DrawList list;
};

// An Image component with `fields` (a JSON object).
inline std::string image(std::string_view fields) {
  return std::string(R"({"type": "Image", "fields": )") + std::string(fields) + "}";
}

// The screen rectangle of quad `index` of `list`.
inline ui::Rect quad_rect(const render::DrawList& list, std::size_t index) {
  const auto& v = list.vertices();
  return {v[index * 4].position, v[index * 4 + 2].position};
}

inline render::UvRect quad_uv(const render::DrawList& list, std::size_t index) {
  const auto& v = list.vertices();
  // Corner 3 is the top-left, corner 1 the bottom-right.
  return {v[index * 4 + 3].uv, v[index * 4 + 1].uv};
}

inline render::Rgba8 quad_color(const render::DrawList& list, std::size_t index) {
  return list.vertices()[index * 4].color;
}

// Premultiplied RGBA of the atlas at a picture's pixel (x right, y down).
inline glm::vec4 atlas_pixel(const render::Atlas& atlas, const render::PictureInfo& picture, int x,
                             int y) {
  const glm::ivec2 origin(picture.uv.min * static_cast<float>(atlas.side()) + 0.5f);
  const std::size_t i = (static_cast<std::size_t>(origin.y + y) * atlas.side() + origin.x + x) * 4;
  const auto& p = atlas.pixels();
  return glm::vec4(p[i], p[i + 1], p[i + 2], p[i + 3]) / 255.0f;
}

// A picture has body in its middle (the empty star is half see-through) and
// nine-slices within its size.
inline void expect_picture_shows_something(render::RenderAssets& assets, const std::string& name) {
  const render::PictureInfo* picture = assets.pictures().find(name);
  ASSERT_NE(picture, nullptr) << name;
  const glm::vec4 middle =
      atlas_pixel(assets.atlas(), *picture, picture->size.x / 2, picture->size.y / 2);
  EXPECT_GT(middle.a, 0.6f) << name;
  const render::Border& b = picture->border;
  EXPECT_LT(b.left + b.right, picture->size.x) << name;
  EXPECT_LT(b.top + b.bottom, picture->size.y) << name;
}

}  // namespace wf::test
