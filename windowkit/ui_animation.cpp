/*
 * Turns game time into one cell of a sprite sheet and draws that cell. Update leaves the cell's
 * offset and size in fields that both forms of Draw read, so it has to run before the first draw.
 */
#include "windowkit/ui_animation.h"

#include <cmath>

namespace game {

namespace imgui = wf::imgui;

UIAnimation::UIAnimation(const imgui::Picture* tex, int TilesX, int TilesY)
    : TileX(TilesX), TileY(TilesY), texture(tex) {}

void UIAnimation::Update(double time) {
  // Whole frames, halves to even.
  const auto f = static_cast<long long>(std::nearbyint(time * FPS));
  TexSize_ = {1.0f / static_cast<float>(TileX), 1.0f / static_cast<float>(TileY)};
  const long long count = static_cast<long long>(TileX) * TileY;
  // The second modulo lifts a negative remainder into range: with 8 frames, frame -3 becomes 5.
  const long long i = ((f % count) + count) % count;
  // Offsets count up from the sheet's bottom edge: frame 5 of a 4 by 2 sheet is at (0.25, 0).
  TexOffset_ = {static_cast<float>(i % TileX) * TexSize_.x,
                1.0f - TexSize_.y - static_cast<float>(i / TileX) * TexSize_.y};
  if (time >= NPUT) {
    // Frame 7 of 8 is 87.5 and reports 88.
    Percentage = std::nearbyint(static_cast<float>(i) / static_cast<float>(count) * 100.0f);
    NPUT += PUT;
  }
}

imgui::Rect UIAnimation::Draw() {
  if (texture == nullptr) return {};
  // The empty style stretches in neither direction.
  const imgui::Rect rect =
      imgui::layout_rect(glm::vec2(static_cast<float>(texture->size.x / TileX),
                                   static_cast<float>(texture->size.y / TileY)),
                         imgui::empty_style());
  Draw(rect);
  return rect;
}

void UIAnimation::Draw(const imgui::Rect& rect) {
  if (texture == nullptr) return;
  imgui::draw_picture_part(rect, texture, {TexOffset_.x, TexOffset_.y, TexSize_.x, TexSize_.y});
}

}  // namespace game
