// The window toolkit's skin: frame pieces of a slate window with a gold rim
// and a teal header ribbon, buttons, toggles, icons, the tooltip, the
// loading bar, table bands and a spinner sheet. The pieces' sizes are those
// the toolkit's frame and widgets are laid out for.
#include <cmath>
#include <string>

#include "wf/render/picture_art.h"

namespace game {

namespace {

using namespace wf;
using namespace wf::render;

constexpr Color kClear{0, 0, 0, 0};
// The window frame uses the flat kBody instead of this gradient pair, so corners, edges and middle
// meet without a step in color.
constexpr Color kBodyTop{0.2f, 0.24f, 0.31f, 0.97f};
constexpr Color kBodyBottom{0.13f, 0.15f, 0.2f, 0.97f};
constexpr Color kBody{0.16f, 0.19f, 0.25f, 0.97f};
constexpr Color kRim{0.86f, 0.68f, 0.3f, 1};
constexpr Color kRimDark{0.5f, 0.36f, 0.12f, 1};
constexpr Color kRibbon{0.09f, 0.4f, 0.46f, 1};
constexpr Color kRibbonDark{0.05f, 0.24f, 0.29f, 1};
constexpr Color kShadow{0, 0, 0, 0.45f};
constexpr Color kWhite{1, 1, 1, 1};

// The window's outline in a piece: the frame starts 21 pixels in from the
// sides, `top` pixels down and ends 6 pixels above the bottom of the window.
constexpr float kSide = 21;
// Corner pieces and edge tiles share this width, so their rims still meet at the seams when it
// changes.
constexpr float kRimWidth = 3;

// Starts a picture as fully transparent by filling a square-cornered box as large as the canvas.
// Painters whose first fill already covers the canvas skip this.
Pixmap blank(int w, int h) {
  Pixmap p(w, h);
  p.fill(shape::rounded_box({w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0), paint::solid(kClear));
  return p;
}

// A corner piece: the frame is a rounded box whose corner sits in this
// piece; `flip_x` mirrors it for the right side, `bottom` for the lower corners.
PictureArt corner(std::string name, int w, int h, float top, bool flip_x, bool bottom) {
  Pixmap p = blank(w, h);
  // The frame box, much larger than the piece, so only its corner shows.
  const float big = 400;
  // On a 64-wide right piece this is 64 - 21 - 800 = -757, which puts the box's right side at 43,
  // again 21 pixels in from the border.
  const float left = flip_x ? w - kSide - 2 * big : kSide;
  // On a 40-high bottom piece this is 40 - 6 - 800 = -766, so the lower side lies at 34. `top` has
  // no effect on bottom pieces.
  const float upper = bottom ? h - 6 - 2 * big : top;
  const vec2 center{left + big, upper + big};
  const Shape frame = shape::rounded_box(center, {big, big}, 14);
  // The shadow is grown by 2 so that it sticks out past the frame, and it goes first because the
  // body has to cover its middle.
  p.fill(shape::grow(frame, 2), paint::solid(kShadow), 6);
  p.fill(frame, paint::solid(kBody));
  // Pulling the outline in by half the rim's width, 1.5 pixels, keeps a ring centered on it from
  // spilling over the frame's edge.
  p.fill(shape::ring(shape::grow(frame, -kRimWidth / 2), kRimWidth), paint::solid(kRim));
  p.fill(shape::ring(shape::grow(frame, -kRimWidth - 1), 1.2f), paint::solid(kRimDark));
  if (!bottom) {
    // The rim under the top band, continued from the edge tiles.
    const float x0 = flip_x ? 0 : kSide + kRimWidth,
                x1 = flip_x ? w - kSide - kRimWidth : static_cast<float>(w);
    // On a 64-wide piece the bar runs from x = 24 to 64 on the left side and from 0 to 40 on the
    // right. It starts inside the side rim and reaches the border where the edge tile joins.
    p.fill(
        shape::rounded_box({(x0 + x1) / 2, h - kRimWidth / 2}, {(x1 - x0) / 2, kRimWidth / 2}, 0),
        paint::solid(kRim));
  }
  return {std::move(name), std::move(p), {}};
}

// Edge tiles: a rim at both ends, body between, so one tile serves both
// opposite edges (the frame shows the end it needs).
PictureArt horizontal_edge(std::string name, int w, int h) {
  Pixmap p(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The half width is the full fw, twice what is needed, so the box overruns the left and right
  // borders and no side edge shows where tiles join.
  p.fill(shape::rounded_box({fw / 2, fh / 2}, {fw, fh / 2}, 0), paint::solid(kBody));
  p.fill(shape::rounded_box({fw / 2, kRimWidth / 2}, {fw, kRimWidth / 2}, 0), paint::solid(kRim));
  // The dark line covers 3.0 to 4.2 pixels down, directly below the top rim. The lower rim has no
  // such line.
  p.fill(shape::rounded_box({fw / 2, kRimWidth + 0.6f}, {fw, 0.6f}, 0), paint::solid(kRimDark));
  p.fill(shape::rounded_box({fw / 2, fh - kRimWidth / 2}, {fw, kRimWidth / 2}, 0),
         paint::solid(kRim));
  return {std::move(name), std::move(p), {}};
}

// The horizontal tile turned on its side: boxes overrun the top and bottom borders instead, and
// the rims stand left and right, at 0 to 3 and 45 to 48 on a 48-wide tile.
PictureArt vertical_edge(std::string name, int w, int h) {
  Pixmap p(w, h);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  p.fill(shape::rounded_box({fw / 2, fh / 2}, {fw / 2, fh}, 0), paint::solid(kBody));
  p.fill(shape::rounded_box({kRimWidth / 2, fh / 2}, {kRimWidth / 2, fh}, 0), paint::solid(kRim));
  p.fill(shape::rounded_box({kRimWidth + 0.6f, fh / 2}, {0.6f, fh}, 0), paint::solid(kRimDark));
  p.fill(shape::rounded_box({fw - kRimWidth / 2, fh / 2}, {kRimWidth / 2, fh}, 0),
         paint::solid(kRim));
  return {std::move(name), std::move(p), {}};
}

// Fills the canvas to its borders with square corners, so pieces can be stretched or butted
// together. Passing one color twice gives an even fill.
PictureArt flat(std::string name, int w, int h, Color top, Color bottom) {
  Pixmap p(w, h);
  p.fill(shape::rounded_box({w / 2.0f, h / 2.0f}, {w / 2.0f, h / 2.0f}, 0),
         paint::vertical(0, top, static_cast<float>(h), bottom));
  return {std::move(name), std::move(p), {}};
}

// The header ribbon's ends: raised 17 pixels above the band between them.
PictureArt ribbon_end(std::string name, bool right) {
  Pixmap p = blank(40, 70);
  // The box is 52 wide on a 40-wide canvas: 0 to 52 for the left end, -12 to 40 for the right. The
  // inner side is therefore cut off straight where the band joins, and just the outer corners look
  // round.
  const Shape end = shape::rounded_box({right ? 14.0f : 26.0f, 35}, {26, 35}, 10);
  p.fill(end, paint::vertical(0, kRibbon, 70, kRibbonDark));
  p.fill(shape::ring(shape::grow(end, -1), 2), paint::solid(kRim));
  return {std::move(name), std::move(p), {}};
}

// Boxes twice as wide as the tile keep side edges out of sight. The gold lines take the top two
// and bottom two of its 53 rows.
PictureArt ribbon_band() {
  Pixmap p(8, 53);
  p.fill(shape::rounded_box({4, 26.5f}, {8, 26.5f}, 0),
         paint::vertical(0, kRibbon, 53, kRibbonDark));
  p.fill(shape::rounded_box({4, 1}, {8, 1}, 0), paint::solid(kRim));
  p.fill(shape::rounded_box({4, 52}, {8, 1}, 0), paint::solid(kRim));
  return {"kit/header_band", std::move(p), {}};
}

// A rounded, lit plate with a rim, for nine-slicing; `margin` pixels of
// transparent room around it (the widgets' hit rectangles leave them out).
PictureArt plate(std::string name, int w, int h, float margin, float radius, Color top,
                 Color bottom, Color rim, float border) {
  Pixmap p = blank(w, h);
  const vec2 c{w / 2.0f, h / 2.0f};
  // For the 220 by 96 button with a margin of 14 this is (96, 34), a body of 192 by 68 pixels.
  const vec2 half = c - vec2(margin, margin);
  const Shape body = shape::rounded_box(c, half, radius);
  // Shifted down by 3 so that the shadow shows below the body. With a margin of 1 most of that
  // strip falls off the canvas.
  p.fill(shape::rounded_box(c + vec2(0, 3), half, radius), paint::solid(kShadow), 5);
  p.fill(body, paint::vertical(margin, top, h - margin, bottom));
  // The highlight is a box over the upper nine tenths of the top half, cut to the body shrunk by 3
  // so it keeps clear of the rim and follows the round corners. On the button it runs from 14 to
  // 44.6, and its gradient is timed to end at the middle, 48.
  p.fill(shape::intersect(shape::grow(body, -3), shape::rounded_box({c.x, margin + half.y * 0.45f},
                                                                    {half.x, half.y * 0.45f}, 0)),
         paint::vertical(margin, {1, 1, 1, 0.35f}, c.y, {1, 1, 1, 0.02f}));
  // Drawn last so that neither the body nor the highlight covers the rim.
  p.fill(shape::ring(shape::grow(body, -1.25f), 2.5f), paint::solid(rim));
  // One border width serves all four sides. Nine-slicing keeps the corners inside it unstretched,
  // so it has to be weighed again when margin or radius changes.
  return {std::move(name), std::move(p), {border, border, border, border}};
}

// The radius equals the half height, which makes the ends half circles: 120 by 34 gives half sizes
// 59 and 16 with radius 16. A 64 by 64 gloss comes out as a circle.
PictureArt gloss(std::string name, int w, int h, float alpha) {
  Pixmap p = blank(w, h);
  p.fill(shape::rounded_box({w / 2.0f, h / 2.0f}, {w / 2.0f - 1, h / 2.0f - 1}, h / 2.0f - 1),
         paint::vertical(0, {1, 1, 1, alpha}, static_cast<float>(h), {1, 1, 1, 0}));
  return {std::move(name), std::move(p), {}};
}

// Two circles form the lobes and a triangle the point. Y grows downward, so the negative offsets
// lift the lobes. Each circle reaches 0.05 s past the middle, so the two overlap and leave no gap.
Shape heart(vec2 c, float s) {
  return shape::unite(shape::unite(shape::circle(c + vec2(-s * 0.5f, -s * 0.25f), s * 0.55f),
                                   shape::circle(c + vec2(s * 0.5f, -s * 0.25f), s * 0.55f)),
                      shape::polygon({c + vec2(-s * 1.02f, -s * 0.05f),
                                      c + vec2(s * 1.02f, -s * 0.05f), c + vec2(0, s * 1.05f)}));
}

// Two crossed bars, each 2 s long and 0.6 s thick: 26 by 7.8 pixels at s = 13. The corner radius
// stays 2 at every size.
Shape plus(vec2 c, float s) {
  return shape::unite(shape::rounded_box(c, {s, s * 0.3f}, 2),
                      shape::rounded_box(c, {s * 0.3f, s}, 2));
}

// Here s is the half side of the square whose diagonals are drawn. The rounded ends reach beyond
// it, so leave room: at s = 8 on a 28-pixel icon the strokes' end points are already at 6 and 22.
Shape cross(vec2 c, float s) {
  return shape::unite(shape::capsule(c - vec2(s, s), c + vec2(s, s), s * 0.28f),
                      shape::capsule(c + vec2(-s, s), c + vec2(s, -s), s * 0.28f));
}

// The short and long strokes share their elbow point, so the joint is closed. Around (14, 14) with
// s = 10 the path goes (4, 14), (11, 21), (24, 6).
Shape tick(vec2 c, float s) {
  return shape::unite(
      shape::capsule(c + vec2(-s, 0), c + vec2(-s * 0.3f, s * 0.7f), s * 0.26f),
      shape::capsule(c + vec2(-s * 0.3f, s * 0.7f), c + vec2(s, -s * 0.8f), s * 0.26f));
}

// The flap is a cut, not a second color: the outline of a triangle is taken out of the box, and
// whatever was painted beneath shows through as the fold line. The triangle's tip lies 0.15 s
// below the center.
Shape envelope(vec2 c, float s) {
  return shape::subtract(
      shape::rounded_box(c, {s, s * 0.7f}, 3),
      shape::ring(
          shape::polygon({c + vec2(-s, -s * 0.7f), c + vec2(s, -s * 0.7f), c + vec2(0, s * 0.15f)}),
          1.8f));
}

// The left dot b is the hub: links run from it to the upper and lower right dots, which are not
// joined to each other.
Shape share(vec2 c, float s) {
  const vec2 a = c + vec2(s * 0.6f, -s * 0.6f), b = c + vec2(-s * 0.6f, 0),
             d = c + vec2(s * 0.6f, s * 0.6f);
  return shape::unite(
      shape::unite(shape::circle(a, s * 0.3f), shape::circle(b, s * 0.3f)),
      shape::unite(shape::circle(d, s * 0.3f),
                   shape::unite(shape::capsule(a, b, s * 0.1f), shape::capsule(b, d, s * 0.1f))));
}

// The shadow is grown but not shifted, so it surrounds the mark like a soft outline. The gradient
// spans the whole picture, so a small mark shows just the middle part of it.
PictureArt icon(std::string name, int size, const Shape& mark, Color color) {
  Pixmap p = blank(size, size);
  p.fill(shape::grow(mark, 1.5f), paint::solid(kShadow), 3);
  p.fill(mark, paint::vertical(0, color, static_cast<float>(size), shade(color, 0.7f)));
  return {std::move(name), std::move(p), {}};
}

// A round button with a mark on it, in its normal, hovered or pressed look.
PictureArt round_button(std::string name, const Shape& mark, Color face, float light) {
  Pixmap p = blank(64, 64);
  // The center sits one pixel above the canvas middle to leave room for the shadow below, whose
  // circle reaches down to 34 + 26 = 60 of 64.
  const Shape body = shape::circle({32, 31}, 26);
  p.fill(shape::circle({32, 34}, 26), paint::solid(kShadow), 5);
  // The gradient's center lies up and to the left, so the button seems lit from there. `light`
  // scales both stops, 1.25 and 0.75, to 1.4375 and 0.8625 at 1.15, while the rim and the white
  // mark stay the same in each look.
  p.fill(body, paint::radial({26, 22}, 40, shade(face, 1.25f * light), shade(face, 0.75f * light)));
  p.fill(shape::ring(shape::grow(body, -1.25f), 2.5f), paint::solid(kRim));
  p.fill(mark, paint::solid(kWhite));
  return {std::move(name), std::move(p), {}};
}

PictureArt check_box(std::string name, bool on, float light) {
  Pixmap p = blank(40, 40);
  const Shape body = shape::rounded_box({20, 20}, {15, 15}, 5);
  p.fill(shape::rounded_box({20, 22}, {15, 15}, 5), paint::solid(kShadow), 4);
  // The gradient's ends, 5 and 35, are the box's top and bottom (20 - 15 and 20 + 15); move them
  // together with the box.
  p.fill(body, paint::vertical(5, shade({0.93f, 0.94f, 0.97f, 1}, light), 35,
                               shade({0.7f, 0.72f, 0.78f, 1}, light)));
  p.fill(shape::ring(shape::grow(body, -1), 2), paint::solid(kRimDark));
  // The mark is the sole difference between on and off, so the box does not shift when toggled.
  if (on) p.fill(tick({20, 20}, 9), paint::solid({0.1f, 0.55f, 0.3f, 1}));
  return {std::move(name), std::move(p), {}};
}

// Built like the check box, with a circle from 5 to 31. The dot's gradient starts up and to the
// left of its center and ends in the ribbon's teal.
PictureArt radio(std::string name, bool on, float light) {
  Pixmap p = blank(36, 36);
  const Shape body = shape::circle({18, 18}, 13);
  p.fill(shape::circle({18, 20}, 13), paint::solid(kShadow), 4);
  p.fill(body, paint::vertical(5, shade({0.93f, 0.94f, 0.97f, 1}, light), 31,
                               shade({0.7f, 0.72f, 0.78f, 1}, light)));
  p.fill(shape::ring(shape::grow(body, -1), 2), paint::solid(kRimDark));
  if (on)
    p.fill(shape::circle({18, 18}, 6),
           paint::radial({16, 15}, 8, {0.4f, 0.85f, 0.95f, 1}, kRibbon));
  return {std::move(name), std::move(p), {}};
}

// Just the sign of `direction` counts: negative points left, positive points right, and zero draws
// a round dot.
PictureArt arrow_button(std::string name, int direction) {
  Pixmap p = blank(64, 64);
  const Shape body = shape::rounded_box({32, 31}, {26, 24}, 10);
  p.fill(shape::rounded_box({32, 34}, {26, 24}, 10), paint::solid(kShadow), 5);
  p.fill(body, paint::vertical(7, {0.98f, 0.86f, 0.5f, 1}, 55, {0.8f, 0.55f, 0.16f, 1}));
  p.fill(shape::ring(shape::grow(body, -1.25f), 2.5f), paint::solid(kRimDark));
  const Shape mark = direction < 0   ? shape::polygon({{40, 18}, {40, 44}, {22, 31}})
                     : direction > 0 ? shape::polygon({{24, 18}, {42, 31}, {24, 44}})
                                     : shape::circle({32, 31}, 8);
  p.fill(mark, paint::solid({0.3f, 0.18f, 0.04f, 1}));
  return {std::move(name), std::move(p), {}};
}

// The tip points left and the flat side lies on the right border, to sit against a box. The color
// repeats the fill of kit/tooltip_box, so change both together.
PictureArt nib() {
  Pixmap p = blank(22, 14);
  p.fill(shape::polygon({{1, 7}, {22, 0}, {22, 14}}), paint::solid({0.07f, 0.09f, 0.13f, 0.94f}));
  return {"kit/tooltip_nib", std::move(p), {}};
}

PictureArt loading_background() {
  Pixmap p = blank(756, 88);
  const Shape body = shape::rounded_box({378, 44}, {370, 38}, 30);
  p.fill(shape::rounded_box({378, 47}, {370, 38}, 30), paint::solid(kShadow), 6);
  p.fill(body, paint::vertical(6, kBodyTop, 82, kBodyBottom));
  p.fill(shape::ring(shape::grow(body, -1.5f), 3), paint::solid(kRim));
  // The trough measures 704 by 34 with radius 16, the same as the loading_fill picture, which fits
  // when placed at (26, 27). Resize both together.
  p.fill(shape::rounded_box({378, 44}, {352, 17}, 16), paint::solid({0.04f, 0.05f, 0.08f, 1}));
  return {"kit/loading_back", std::move(p), {}};
}

PictureArt loading_fill() {
  Pixmap p = blank(704, 34);
  const Shape body = shape::rounded_box({352, 17}, {352, 17}, 16);
  p.fill(body, paint::vertical(0, {0.45f, 0.9f, 0.7f, 1}, 34, {0.06f, 0.5f, 0.42f, 1}));
  // The gloss covers rows 1 to 15 of the upper half and is cut to the bar's shape so it cannot
  // spill past the round ends.
  p.fill(shape::intersect(body, shape::rounded_box({352, 8}, {350, 7}, 7)),
         paint::vertical(0, {1, 1, 1, 0.55f}, 16, {1, 1, 1, 0.05f}));
  return {"kit/loading_fill", std::move(p), {}};
}

// Eight frames of a spinner, four to a row: a ring of dots with one lit.
PictureArt spinner() {
  Pixmap p = blank(256, 128);
  for (int frame = 0; frame < 8; ++frame) {
    // Column is frame % 4 and row is frame / 4, in cells of 64 pixels: frame 5 is centered at (96,
    // 96).
    const vec2 c{32.0f + 64.0f * static_cast<float>(frame % 4),
                 32.0f + 64.0f * static_cast<float>(frame / 4)};
    for (int dot = 0; dot < 8; ++dot) {
      const float angle = 6.2831853f * static_cast<float>(dot) / 8.0f;
      // With y growing downward, (sin, -cos) puts dot 0 at the top and goes clockwise, so dot 2 is
      // on the right.
      const vec2 at = c + vec2(std::sin(angle), -std::cos(angle)) * 21.0f;
      // Adding 8 keeps the remainder from going negative. In frame 0, dot 0 has age 0 and light 1,
      // while dot 1 has age 7 and light 0.125, so the bright dot moves clockwise with a fading
      // tail.
      const int age = (frame - dot + 8) % 8;
      const float light = 1.0f - static_cast<float>(age) / 8.0f;
      // The brightest dot has radius 6.5 and reaches 27.5 pixels from the center, within the
      // cell's 32, so frames do not run into each other.
      p.fill(shape::circle(at, 4.5f + 2.0f * light),
             paint::solid(mix({0.2f, 0.3f, 0.35f, 0.5f}, kRim, light)));
    }
  }
  return {"kit/spinner", std::move(p), {}};
}

// Paints the whole set afresh on each call and returns it by value; every picture is found by its
// name, so names must stay unique.
std::vector<PictureArt> kit_art() {
  std::vector<PictureArt> art;
  // Titled frame: the frame starts 16 down; its top band is 112 high, its bottom 40.
  art.push_back(corner("kit/frame_top_left", 64, 112, 16, false, false));
  art.push_back(corner("kit/frame_top_right", 64, 112, 16, true, false));
  art.push_back(corner("kit/frame_bottom_left", 64, 40, 16, false, true));
  art.push_back(corner("kit/frame_bottom_right", 64, 40, 16, true, true));
  // The height is the top band's 112 less the 16 pixels above the frame, so this tile's lower rim
  // lines up with the bar at the foot of the top corners.
  art.push_back(horizontal_edge("kit/frame_edge_h", 40, 96));
  art.push_back(vertical_edge("kit/frame_edge_v", 48, 40));
  // Plain frame: starts 6 down; top band 40, bottom 12.
  art.push_back(corner("kit/plain_top_left", 48, 40, 6, false, false));
  art.push_back(corner("kit/plain_top_right", 48, 40, 6, true, false));
  art.push_back(corner("kit/plain_bottom_left", 48, 12, 6, false, true));
  art.push_back(corner("kit/plain_bottom_right", 48, 12, 6, true, true));
  // The same sum for the plain frame: 40 - 6 = 34.
  art.push_back(horizontal_edge("kit/plain_edge_h", 40, 34));
  art.push_back(vertical_edge("kit/plain_edge_v", 32, 40));
  art.push_back(flat("kit/frame_middle", 8, 8, kBody, kBody));
  art.push_back(ribbon_end("kit/header_left", false));
  art.push_back(ribbon_end("kit/header_right", true));
  art.push_back(ribbon_band());
  art.push_back(plate("kit/title_plate", 96, 38, 1, 12, {0.98f, 0.85f, 0.48f, 1},
                      {0.78f, 0.52f, 0.15f, 1}, kRimDark, 0));
  art.push_back(gloss("kit/title_gloss", 64, 21, 0.45f));

  art.push_back(plate("kit/button", 220, 96, 14, 22, {0.98f, 0.8f, 0.36f, 1},
                      {0.82f, 0.48f, 0.1f, 1}, kRimDark, 34));
  art.push_back(plate("kit/button_hover", 220, 96, 14, 22, {1, 0.9f, 0.55f, 1},
                      {0.92f, 0.6f, 0.2f, 1}, kRimDark, 34));
  // Pressed looks put the darker color on top, the reverse of the normal look, so the button seems
  // pushed in. Size, margin and border match the other looks, so nothing moves.
  art.push_back(plate("kit/button_pressed", 220, 96, 14, 22, {0.78f, 0.48f, 0.1f, 1},
                      {0.9f, 0.66f, 0.3f, 1}, kRimDark, 34));
  art.push_back(gloss("kit/button_gloss", 120, 34, 0.28f));
  art.push_back(plate("kit/small_button", 120, 48, 3, 12, {0.35f, 0.75f, 0.82f, 1},
                      {0.08f, 0.4f, 0.48f, 1}, kRibbonDark, 16));
  art.push_back(plate("kit/small_button_hover", 120, 48, 3, 12, {0.5f, 0.86f, 0.92f, 1},
                      {0.12f, 0.5f, 0.58f, 1}, kRibbonDark, 16));
  art.push_back(plate("kit/small_button_pressed", 120, 48, 3, 12, {0.08f, 0.4f, 0.48f, 1},
                      {0.3f, 0.7f, 0.78f, 1}, kRibbonDark, 16));
  art.push_back(gloss("kit/small_button_gloss", 80, 20, 0.22f));
  art.push_back(plate("kit/tiny_button", 56, 56, 3, 12, {0.93f, 0.94f, 0.97f, 1},
                      {0.68f, 0.7f, 0.76f, 1}, kRimDark, 0));
  art.push_back(plate("kit/tiny_button_hover", 56, 56, 3, 12, {1, 1, 1, 1}, {0.8f, 0.82f, 0.88f, 1},
                      kRimDark, 0));
  art.push_back(plate("kit/tiny_button_pressed", 56, 56, 3, 12, {0.62f, 0.64f, 0.7f, 1},
                      {0.88f, 0.9f, 0.94f, 1}, kRimDark, 0));
  art.push_back(icon("kit/icon_accept", 28, tick({14, 14}, 10), {0.15f, 0.6f, 0.3f, 1}));
  art.push_back(icon("kit/icon_decline", 28, cross({14, 14}, 8), {0.78f, 0.18f, 0.15f, 1}));
  art.push_back(icon("kit/icon_social", 28, share({14, 14}, 11), {0.2f, 0.4f, 0.8f, 1}));
  art.push_back(icon("kit/icon_mail", 28, envelope({14, 15}, 11), {0.5f, 0.36f, 0.14f, 1}));
  // Each pass adds eight pictures in one look, 24 in all. The suffix is a plain C string and must
  // become a std::string before + can join it to a name.
  for (const auto& [suffix, light] : {std::pair{"", 1.0f}, {"_hover", 1.15f}, {"_pressed", 0.8f}}) {
    const std::string s(suffix);
    art.push_back(
        round_button("kit/heart_button" + s, heart({32, 30}, 11), {0.8f, 0.2f, 0.3f, 1}, light));
    art.push_back(
        round_button("kit/plus_button" + s, plus({32, 31}, 13), {0.2f, 0.6f, 0.3f, 1}, light));
    art.push_back(round_button("kit/decline_button" + s, cross({32, 31}, 10),
                               {0.7f, 0.22f, 0.16f, 1}, light));
    art.push_back(round_button("kit/star_button" + s, shape::star({32, 32}, 16, 7, 5),
                               {0.85f, 0.6f, 0.1f, 1}, light));
    art.push_back(check_box("kit/toggle_off" + s, false, light));
    art.push_back(check_box("kit/toggle_on" + s, true, light));
    art.push_back(radio("kit/radio_off" + s, false, light));
    art.push_back(radio("kit/radio_on" + s, true, light));
  }
  art.push_back(arrow_button("kit/arrow_left", -1));
  art.push_back(arrow_button("kit/arrow_middle", 0));
  art.push_back(arrow_button("kit/arrow_right", 1));
  art.push_back(flat("kit/separator", 16, 4, kRim, kRimDark));
  art.push_back(plate("kit/text_area", 64, 64, 1, 10, {0.1f, 0.12f, 0.17f, 0.9f},
                      {0.07f, 0.08f, 0.12f, 0.9f}, {0.3f, 0.33f, 0.4f, 1}, 16));
  art.push_back(plate("kit/image_box", 64, 64, 1, 10, {0.93f, 0.9f, 0.82f, 1},
                      {0.7f, 0.65f, 0.55f, 1}, kRimDark, 16));
  art.push_back(gloss("kit/image_gloss", 64, 64, 0.3f));
  art.push_back(plate("kit/tooltip_box", 48, 48, 1, 10, {0.07f, 0.09f, 0.13f, 0.94f},
                      {0.07f, 0.09f, 0.13f, 0.94f}, kRim, 14));
  art.push_back(nib());
  art.push_back(flat("kit/input_label", 333, 8, kRim, kRimDark));
  // Darker at the top than at the bottom, which makes the field look sunk. The focused one keeps
  // its size and border and changes just the colors.
  art.push_back(plate("kit/text_field", 64, 44, 1, 8, {0.86f, 0.88f, 0.92f, 1},
                      {0.98f, 0.98f, 1, 1}, {0.3f, 0.33f, 0.4f, 1}, 12));
  art.push_back(plate("kit/text_field_focus", 64, 44, 1, 8, {0.9f, 0.95f, 1, 1}, {1, 1, 1, 1},
                      {0.2f, 0.55f, 0.95f, 1}, 12));
  art.push_back(loading_background());
  art.push_back(loading_fill());
  art.push_back(flat("kit/table_header", 8, 40, kRibbon, kRibbonDark));
  // White at 3 percent opacity, so the window body shows through with a faint lift.
  art.push_back(flat("kit/table_row", 8, 8, {1, 1, 1, 0.03f}, {1, 1, 1, 0.03f}));
  art.push_back(
      flat("kit/table_row_hover", 8, 8, {0.95f, 0.75f, 0.3f, 0.3f}, {0.95f, 0.75f, 0.3f, 0.3f}));
  art.push_back(flat("kit/table_separator", 2, 8, {1, 1, 1, 0.18f}, {1, 1, 1, 0.18f}));
  art.push_back(spinner());
  return art;
}

// The painters have internal linkage, so this registration is how their pictures leave this source
// file.
WF_REGISTER_PICTURES(kit_art);

}  // namespace

}  // namespace game
