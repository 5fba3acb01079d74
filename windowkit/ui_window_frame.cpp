// The window frame: a nine-slice of corner, edge and middle pictures with
// an optional header band, and the centred title plate. Offsets are pixels
// of the skin's pictures.
#include <algorithm>
#include <cmath>
#include <string>

#include "windowkit/capitals.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window.h"

namespace game {

namespace imgui = wf::imgui;
using imgui::Rect;

namespace {

// A null picture measures zero, so a piece the skin lacks takes no room in the sums of
// DrawBackground.
float width_of(const imgui::Picture* p) {
  return p != nullptr ? static_cast<float>(p->size.x) : 0;
}
float height_of(const imgui::Picture* p) {
  return p != nullptr ? static_cast<float>(p->size.y) : 0;
}

// n + 1 tiles from the left; the group clips the last. The x of the offset is unused.
void RepeatHorizontal(const Rect& r, const imgui::Picture* tex, glm::vec2 texOffset) {
  // Also keeps the division below from a zero width.
  if (tex == nullptr || tex->size.x <= 0) return;
  imgui::begin_group(r);
  // A strip 250 wide with tiles of 100 gives n = 2: tiles at 0, 100 and 200, the last cut at 250.
  // A negative width, from a window narrower than its corners, gives n below zero and draws
  // nothing.
  const int n = static_cast<int>(std::floor(r.width / width_of(tex)));
  for (int i = 0; i <= n; ++i) {
    imgui::draw_picture(
        {static_cast<float>(i) * width_of(tex), texOffset.y, width_of(tex), height_of(tex)}, tex);
  }
  imgui::end_group();
}

// The same down the height; here the y of the offset is unused.
void RepeatVertical(const Rect& r, const imgui::Picture* tex, glm::vec2 texOffset) {
  if (tex == nullptr || tex->size.y <= 0) return;
  imgui::begin_group(r);
  const int n = static_cast<int>(std::floor(r.height / height_of(tex)));
  for (int i = 0; i <= n; ++i) {
    imgui::draw_picture(
        {texOffset.x, static_cast<float>(i) * height_of(tex), width_of(tex), height_of(tex)}, tex);
  }
  imgui::end_group();
}

}  // namespace

void UIWindow::DrawBackground(const Rect& rect, bool withHeader) {
  // The frame takes no part in layout or input, so other passes leave before the picture lookups.
  if (!imgui::repainting()) return;
  // The pieces' style names, spelled out: built each pass, they were
  // strings made on the heap in every frame.
  struct Pieces {
    std::string_view top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
  };
  static constexpr Pieces kTitled{
      "WindowBackgroundBodyTopLeft",      "WindowBackgroundBodyTopRight",
      "WindowBackgroundBodyBottomLeft",   "WindowBackgroundBodyBottomRight",
      "WindowBackgroundHorizontalRepeat", "WindowBackgroundVerticalRepeat"};
  static constexpr Pieces kPlain{
      "WindowBackground2BodyTopLeft",      "WindowBackground2BodyTopRight",
      "WindowBackground2BodyBottomLeft",   "WindowBackground2BodyBottomRight",
      "WindowBackground2HorizontalRepeat", "WindowBackground2VerticalRepeat"};
  const Pieces& names = withHeader ? kTitled : kPlain;
  const imgui::Picture* TL = skin_picture(names.top_left);
  const imgui::Picture* TR = skin_picture(names.top_right);
  const imgui::Picture* BL = skin_picture(names.bottom_left);
  const imgui::Picture* BR = skin_picture(names.bottom_right);
  const imgui::Picture* HZ = skin_picture(names.horizontal);
  const imgui::Picture* VT = skin_picture(names.vertical);
  const imgui::Picture* MID = skin_picture("WindowBackgroundMiddleRepeat");
  const imgui::Picture* HL = skin_picture("WindowBackgroundHeaderLeft");
  const imgui::Picture* HR = skin_picture("WindowBackgroundHeaderRight");
  const imgui::Picture* HREP = skin_picture("WindowBackgroundHeaderRepeat");
  const float W = rect.width, H = rect.height;
  // The left corners set the height for both sides; the right ones are drawn to match.
  const float T = height_of(TL), B = height_of(BL);

  imgui::begin_group(rect);
  imgui::draw_picture({0, 0, width_of(TL), T}, TL);
  imgui::draw_picture({W - width_of(TR), 0, width_of(TR), T}, TR);
  imgui::draw_picture({0, H - B, width_of(BL), B}, BL);
  imgui::draw_picture({W - width_of(BR), H - B, width_of(BR), B}, BR);
  // The top edge starts M below the window's top and ends level with the corners: with T = 100, a
  // titled window's strip runs from 16 to 100.
  const float M = withHeader ? 16 : 6;
  RepeatHorizontal({width_of(TL), M, W - width_of(TL) - width_of(TR), T - M}, HZ, {0, 0});
  // Lifts the tile so that its lower end stands 6 above the window's bottom: for a tile 80 high
  // and B = 60 the offset is -26, and the tile spans -26 to 54.
  RepeatHorizontal({width_of(BL), H - B, W - width_of(BL) - width_of(BR), B}, HZ,
                   {0, -(height_of(HZ) - (B - 6))});
  RepeatVertical({21, T, width_of(TL) - 21, H - T - B}, VT, {0, 0});
  // Lines the tile up with the strip's right end, 21 inside the window: for a corner 60 wide and a
  // tile of 50, the strip is 39 wide and the offset -11.
  RepeatVertical({W - width_of(TR), T, width_of(TR) - 21, H - T - B}, VT,
                 {-(width_of(VT) - (width_of(TR) - 21)), 0});
  imgui::draw_picture(
      {width_of(TL), T, W - width_of(TL) - width_of(TR), H - height_of(TL) - height_of(BL)}, MID);
  if (withHeader) {
    imgui::draw_picture({24, 24, width_of(HL), height_of(HL)}, HL);
    imgui::draw_picture({W - width_of(HR) - 23, 24, width_of(HR), height_of(HR)}, HR);
    // Overlaps each end piece by one pixel, which leaves no gap at the joins.
    RepeatHorizontal(
        {width_of(HL) + 23, 41, W - (width_of(HL) + 23) - (width_of(HR) + 22), height_of(HREP)},
        HREP, {0, 0});
  }
  imgui::end_group();
}

// Only rect.x and the width place the title. The heights are fixed, so it suits a rectangle whose
// top is 0, such as the one OnCallback passes.
void UIWindow::DrawTitle(const Rect& rect, std::string_view text) {
  const std::string title = upper(text);
  const imgui::Style& style = skin_style("WindowTitle");
  // Taken from the capitals that are drawn, since plate and overlay grow with it. In a width of
  // 400, a text 100 wide gets a plate of 126 at x 137, starts at 150 itself, and has an overlay of
  // 114 at 143.
  const glm::vec2 S = imgui::calc_size(title, nullptr, style);
  const float W = rect.width;
  imgui::draw_picture({rect.x + (W - (S.x + 26)) / 2, 58, S.x + 26, 38},
                      skin_picture("WindowTitleBackground"));
  UIElements::TextWithShadow({rect.x + (W - S.x) / 2, 66, S.x, S.y}, {title}, style,
                             style.normal.text, {0, 0, 0, 0.5f}, {0, 2});
  imgui::draw_picture({rect.x + (W - (S.x + 14)) / 2, 65, S.x + 14, 21},
                      skin_picture("WindowTitleOverlay"));
}

}  // namespace game
