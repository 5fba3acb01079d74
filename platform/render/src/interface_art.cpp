// Frames, buttons, bars and small marks. The tintable ones run from white to
// a light grey, so an Image's colour gives their hue and the grey gives depth.
#include "interface_art.h"

namespace wf::render {

namespace {

constexpr Color kShadow{0, 0, 0, 0.4f};
constexpr Color kWhite{1, 1, 1, 1};
// The star, the lock's body and the coin share these three: a fill from kGold down to kDeepGold,
// then a kGoldEdge outline.
constexpr Color kGold{1, 0.86f, 0.34f, 1};
constexpr Color kDeepGold{0.93f, 0.55f, 0.08f, 1};
constexpr Color kGoldEdge{0.55f, 0.3f, 0.02f, 1};

// A rounded frame: soft shadow, a lit-from-above body, a dark rim and a
// thin highlight just inside it.
Pixmap framed_box(glm::ivec2 size, float radius, float shadow_drop, Color top, Color bottom,
                  Color rim, float rim_width) {
  Pixmap p(size.x, size.y);
  const vec2 center = vec2(size) * 0.5f;
  // The body keeps 3 pixels clear at the sides and top, and the dropped shadow keeps 3 at the
  // bottom. For a 160 by 64 button with a drop of 3, the body spans 3 to 58 in height and its
  // shadow ends at 61.
  const vec2 half = center - vec2(3, 3 + shadow_drop * 0.5f);
  const vec2 body_center = center - vec2(0, shadow_drop * 0.5f);
  p.fill(shape::rounded_box(body_center + vec2(0, shadow_drop), half, radius),
         paint::solid(kShadow), 4);
  const Shape body = shape::rounded_box(body_center, half, radius);
  p.fill(body, paint::vertical(body_center.y - half.y, top, body_center.y + half.y, bottom));
  // The highlight sits just inside the rim: with a rim of 2.5 it covers 3.25 to 4.75 pixels in
  // from the straight sides.
  const Shape inner = shape::rounded_box(body_center, half - rim_width - 1.5f, radius - rim_width);
  p.fill(shape::ring(inner, 1.5f), paint::solid({1, 1, 1, 0.45f}));
  // A ring straddles the outline it is given, so the body is first shrunk by half the rim width;
  // that puts the rim inside the body's edge. It is drawn last to cover the edge of the fill.
  p.fill(shape::ring(shape::grow(body, -rim_width / 2), rim_width), paint::solid(rim));
  return p;
}

PictureArt button() {
  Pixmap p = framed_box({160, 64}, 18, 3, kWhite, {0.76f, 0.77f, 0.82f, 1},
                        {0.34f, 0.35f, 0.42f, 1}, 2.5f);
  // Gloss over the upper half.
  const Shape gloss = shape::intersect(shape::rounded_box({80, 30.5f}, {71, 23}, 14),
                                       shape::rounded_box({80, 14}, {80, 16}, 0));
  // The square box cuts the gloss off at y = 30, which is also where the gradient ends.
  p.fill(gloss, paint::vertical(6, {1, 1, 1, 0.55f}, 30, {1, 1, 1, 0.05f}));
  // The border must hold the whole rounded corner, or stretching would bend it. At the bottom that
  // is 6 pixels of margin and shadow plus the radius of 18, 24 in all.
  return {"button", std::move(p), {26, 26, 26, 26}};
}

PictureArt panel() {
  Pixmap p = framed_box({128, 128}, 26, 4, {0.64f, 0.66f, 0.72f, 0.97f},
                        {0.42f, 0.44f, 0.5f, 0.97f}, {0.95f, 0.96f, 1, 1}, 3);
  // An engraved line around the inside.
  p.fill(shape::ring(shape::rounded_box({64, 62}, {49, 49}, 18), 1.5f),
         paint::solid({0.1f, 0.1f, 0.15f, 0.35f}));
  // These slices also take in the corners of the engraved line, which end 33 pixels from the sides
  // and 35 from the bottom.
  return {"panel", std::move(p), {38, 38, 38, 38}};
}

PictureArt card() {
  Pixmap p = framed_box({128, 128}, 16, 3, {0.98f, 0.98f, 1, 1}, {0.7f, 0.72f, 0.78f, 1},
                        {0.3f, 0.32f, 0.4f, 1}, 3);
  return {"card", std::move(p), {30, 30, 30, 30}};
}

PictureArt bar() {
  Pixmap p(64, 32);
  // The radius equals half the height, so both ends are half circles; with the 1-pixel margin each
  // takes 16 of the 64 pixels of width.
  const Shape body = shape::rounded_box({32, 16}, {31, 15}, 15);
  p.fill(body, paint::vertical(1, kWhite, 31, {0.7f, 0.7f, 0.74f, 1}));
  p.fill(shape::intersect(shape::rounded_box({32, 11}, {26, 6}, 6), body),
         paint::vertical(5, {1, 1, 1, 0.6f}, 17, {1, 1, 1, 0}));
  return {"bar", std::move(p), {16, 15, 16, 15}};
}

PictureArt knob() {
  Pixmap p(48, 48);
  p.fill(shape::circle({24, 26}, 20), paint::solid(kShadow), 4);
  // The gradient's centre lies up and left of the disc's, so the light seems to come from there.
  p.fill(shape::circle({24, 23}, 19),
         paint::radial({19, 17}, 26, kWhite, {0.72f, 0.73f, 0.78f, 1}));
  p.fill(shape::ring(shape::circle({24, 23}, 18), 2), paint::solid({0.35f, 0.36f, 0.42f, 1}));
  return {"knob", std::move(p), {}};
}

PictureArt dot() {
  Pixmap p(64, 64);
  // The gradient centre is 10 pixels from the disc's, so the far edge is 10 + 30 = 40 away, just
  // where the grey is reached.
  p.fill(shape::circle({32, 32}, 30), paint::radial({26, 24}, 40, kWhite, {0.8f, 0.8f, 0.84f, 1}));
  return {"dot", std::move(p), {}};
}

// A soft halo to lay behind a title or a highlighted element, nine-sliced.
PictureArt glow() {
  Pixmap p(128, 128);
  // Softness 40 fades over 20 pixels on each side of the outline, so along the sides the glow is
  // gone 8 pixels from the picture's edge and full at 48, within the border of 56.
  p.fill(shape::rounded_box({64, 64}, {36, 36}, 20), paint::solid(kWhite), 40);
  return {"glow", std::move(p), {56, 56, 56, 56}};
}

PictureArt arrow() {
  Pixmap p(64, 64);
  // Growing a polygon also rounds its corners. The head then spans 9 to 55 in height, matching the
  // gradient below.
  const Shape head = shape::grow(shape::polygon({{20, 12}, {50, 32}, {20, 52}}), 3);
  p.fill(shape::grow(head, 1), paint::solid(kShadow), 3);
  p.fill(head, paint::vertical(9, kWhite, 55, {0.78f, 0.79f, 0.84f, 1}));
  return {"arrow", std::move(p), {}};
}

Shape star_shape() {
  // Both star pictures use this outline, so one can replace the other without a shift. The centre
  // is 2 pixels below the middle because a five-pointed star reaches further up than down.
  return shape::grow(shape::star({48, 50}, 38, 17, 5), 4);
}

PictureArt star() {
  Pixmap p(96, 96);
  const Shape body = star_shape();
  p.fill(shape::grow(body, 1), paint::solid(kShadow), 4);
  p.fill(body, paint::vertical(8, kGold, 90, kDeepGold));
  // Gloss fading out down the upper half.
  p.fill(shape::intersect(shape::grow(body, -6), shape::rounded_box({48, 26}, {48, 26}, 0)),
         paint::vertical(10, {1, 1, 0.92f, 0.6f}, 52, {1, 1, 0.92f, 0}));
  p.fill(shape::ring(shape::grow(body, -1.5f), 3), paint::solid(kGoldEdge));
  return {"star", std::move(p), {}};
}

PictureArt empty_star() {
  Pixmap p(96, 96);
  const Shape body = star_shape();
  p.fill(body, paint::solid({0.16f, 0.17f, 0.22f, 0.65f}));
  p.fill(shape::ring(shape::grow(body, -1.5f), 3), paint::solid({0.62f, 0.64f, 0.72f, 1}));
  return {"star_empty", std::move(p), {}};
}

PictureArt lock() {
  Pixmap p(96, 96);
  // The shackle: the top of a ring and two legs into the body.
  const Shape arc = shape::intersect(shape::ring(shape::circle({48, 38}, 19), 9),
                                     shape::rounded_box({48, 25}, {40, 14}, 0));
  // The legs stand at 48 - 19 and 48 + 19, and their radius of 4.5 is half the ring's width, so
  // they continue the arc without a step. Their lower ends pass behind the body, which starts at y
  // = 43 and is drawn later.
  const Shape shackle = shape::unite(arc, shape::unite(shape::capsule({29, 38}, {29, 52}, 4.5f),
                                                       shape::capsule({67, 38}, {67, 52}, 4.5f)));
  p.fill(shape::grow(shackle, 1), paint::solid(kShadow), 3);
  p.fill(shackle, paint::vertical(16, {0.92f, 0.93f, 0.96f, 1}, 56, {0.5f, 0.52f, 0.58f, 1}));
  const Shape body = shape::rounded_box({48, 66}, {31, 23}, 8);
  p.fill(shape::grow(body, 1), paint::solid(kShadow), 4);
  p.fill(body, paint::vertical(43, kGold, 89, kDeepGold));
  p.fill(shape::ring(shape::grow(body, -1.25f), 2.5f), paint::solid(kGoldEdge));
  const Shape keyhole = shape::unite(shape::circle({48, 62}, 6),
                                     shape::polygon({{44, 63}, {52, 63}, {50, 77}, {46, 77}}));
  p.fill(keyhole, paint::solid({0.25f, 0.14f, 0.03f, 1}));
  return {"lock", std::move(p), {}};
}

PictureArt coin() {
  Pixmap p(64, 64);
  p.fill(shape::circle({32, 34}, 28), paint::solid(kShadow), 3);
  p.fill(shape::circle({32, 32}, 28), paint::vertical(4, kGold, 60, kDeepGold));
  p.fill(shape::ring(shape::circle({32, 32}, 20), 2.5f), paint::solid({0.8f, 0.5f, 0.05f, 1}));
  p.fill(shape::ellipse({25, 20}, {9, 5}), paint::solid({1, 1, 0.92f, 0.55f}), 2);
  p.fill(shape::ring(shape::circle({32, 32}, 27), 2.5f), paint::solid(kGoldEdge));
  return {"coin", std::move(p), {}};
}

}  // namespace

std::vector<PictureArt> interface_art() {
  std::vector<PictureArt> art;
  // A new drawing must be listed here to reach the library, and its name must be unique, which
  // PictureLibrary asserts.
  for (auto draw :
       {button, panel, card, bar, knob, dot, glow, arrow, star, empty_star, lock, coin}) {
    art.push_back(draw());
  }
  return art;
}

}  // namespace wf::render
