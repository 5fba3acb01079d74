/*
 * Paints six animal heads onto a pixmap the caller owns, using fixed pixel coordinates with x = 96
 * as the middle and y growing downwards. Each head is a stack of fills in which later ones cover
 * earlier ones, so the order of the calls is part of the drawing: ears or crest come first, then
 * the skull that hides their roots, then markings, eyes, nose and mouth. Helpers supply the shaded
 * fur, the mirrored eyes and the pointed ears, while the rest is drawn in place. Nothing is
 * cleared first, so whatever the pixmap already holds stays visible around the head.
 */
#include "content/animal_heads.h"

#include <cmath>
#include <vector>

namespace game {

using namespace wf;
using namespace wf::render;

namespace {

constexpr Color kBlack{0.08f, 0.07f, 0.07f, 1};
constexpr Color kWhite{0.97f, 0.97f, 0.95f, 1};

// The gradient runs between two absolute heights in the picture, not over the shape being filled.
// Small parts therefore pass their own range, as the bear's ears do with 36 to 74.
Paint fur(Color colour, float top = 40, float bottom = 160) {
  return paint::vertical(top, shade(colour, 1.12f), bottom, shade(colour, 0.82f));
}

// A pair of eyes, mirrored about the middle: iris, pupil (round or a
// slit), a glint, and a frowning brow.
void eyes(Pixmap& p, float spread, float y, vec2 size, Color iris, bool slit, Color brow) {
  // A side of -1 gives the left eye and 1 the right. For the wolf, spread 24 puts the centres at x
  // = 72 and 120.
  for (const float side : {-1.0f, 1.0f}) {
    const vec2 c{96 + side * spread, y};
    p.fill(shape::ellipse(c, size), paint::solid(iris));
    // The slit is narrow and nearly as tall as the iris: the lynx's 9 by 7 eye gets about 2 by 6.
    // A round pupil takes its radius from the height alone, so it fits inside a flat eye.
    const Shape pupil = slit ? shape::ellipse(c, {size.x * 0.22f, size.y * 0.85f})
                             : shape::circle(c, size.y * 0.55f);
    p.fill(pupil, paint::solid(kBlack));
    // The offset is not multiplied by side, so both glints sit up and to the left, as if lit by
    // one lamp.
    p.fill(shape::circle(c + vec2(-size.x * 0.3f, -size.y * 0.35f), 1.6f), paint::solid(kWhite));
    p.fill(shape::ring(shape::ellipse(c, size), 1.5f), paint::solid(kBlack));
    // The brow's inner end lies 5 pixels lower than its outer end, which makes the frown. The
    // wolf's right brow runs from (111, 85) up to (131, 80).
    const vec2 inner{96 + side * (spread - size.x), y - size.y - 3};
    const vec2 outer{96 + side * (spread + size.x + 2), y - size.y - 8};
    p.fill(shape::capsule(inner, outer, 2.6f), paint::solid(brow));
  }
}

// Ears as triangles, mirrored, with a darker inside.
void pointed_ears(Pixmap& p, vec2 base_inner, vec2 base_outer, vec2 tip, Color outside,
                  Color inside) {
  for (const float side : {-1.0f, 1.0f}) {
    // Callers give the left ear's points. A side of 1 keeps them and -1 mirrors them, so x = 66
    // becomes 126.
    const auto at = [&](vec2 v) { return vec2(96 + side * (v.x - 96), v.y); };
    p.fill(shape::grow(shape::polygon({at(base_inner), at(tip), at(base_outer)}), 2),
           paint::solid(outside));
    // The inside is the same triangle drawn in towards the middle of its base: the corners move
    // 35% of the way and the tip 25%. The wolf's tip at (46, 24) gives an inner tip at (48.25,
    // 37.75).
    const vec2 mid = (base_inner + base_outer) * 0.5f;
    p.fill(shape::polygon({at(glm::mix(base_inner, mid, 0.35f)), at(glm::mix(tip, mid, 0.25f)),
                           at(glm::mix(base_outer, mid, 0.35f))}),
           paint::solid(inside));
  }
}

}  // namespace

void wolf_head(Pixmap& p) {
  const Color pale{0.88f, 0.89f, 0.91f, 1};
  pointed_ears(p, {66, 70}, {44, 88}, {46, 24}, shade(kWolfFur, 0.8f), {0.3f, 0.22f, 0.24f, 1});
  // Cheek ruffs flare out below the eyes.
  const Shape head = shape::unite(
      shape::ellipse({96, 96}, {50, 46}),
      shape::polygon(
          {{46, 96}, {30, 132}, {62, 128}, {96, 150}, {130, 128}, {162, 132}, {146, 96}}));
  p.fill(head, fur(kWolfFur));
  // A dark blaze down the forehead. The pale muzzle filled next reaches up to y = 94 and covers
  // its lower end, so the two must stay in this order.
  p.fill(shape::polygon({{96, 56}, {84, 92}, {96, 104}, {108, 92}}),
         paint::solid(shade(kWolfFur, 0.7f)));
  p.fill(shape::unite(shape::ellipse({96, 130}, {28, 22}), shape::ellipse({96, 112}, {16, 18})),
         paint::vertical(95, pale, 150, shade(pale, 0.85f)));
  eyes(p, 24, 94, {9, 6}, {1, 0.75f, 0.2f, 1}, false, shade(kWolfFur, 0.45f));
  p.fill(shape::grow(shape::polygon({{86, 114}, {106, 114}, {96, 124}}), 3), paint::solid(kBlack));
  p.fill(shape::capsule({96, 126}, {96, 134}, 1.5f), paint::solid(kBlack));
  // Both halves of the mouth start from the foot of the line under the nose and end 4 pixels
  // lower, which turns the corners down.
  p.fill(shape::capsule({84, 138}, {96, 134}, 1.8f), paint::solid(kBlack));
  p.fill(shape::capsule({108, 138}, {96, 134}, 1.8f), paint::solid(kBlack));
}

void boar_head(Pixmap& p) {
  pointed_ears(p, {64, 64}, {42, 80}, {34, 40}, shade(kBoarFur, 0.75f), {0.7f, 0.45f, 0.42f, 1});
  // A bristly crest over a broad head.
  std::vector<vec2> crest{{66, 66}};
  // Seven points 9 pixels apart, from x = 70 to 124, alternate between y = 30 and 42. An odd count
  // makes the crest begin and end on a tall bristle.
  for (int i = 0; i < 7; ++i) {
    crest.push_back({70.0f + i * 9, i % 2 == 0 ? 30.0f : 42.0f});
  }
  // These points close the crest along its base. They lie below the top edge of the head ellipse
  // filled next, so the base is hidden and only the bristles show.
  crest.insert(crest.end(), {{126, 66}, {96, 76}});
  p.fill(shape::polygon(std::move(crest)), paint::solid(shade(kBoarFur, 0.55f)));
  p.fill(shape::ellipse({96, 104}, {54, 50}), fur(kBoarFur, 50, 160));
  eyes(p, 26, 94, {6, 5}, {0.55f, 0.15f, 0.1f, 1}, false, shade(kBoarFur, 0.4f));
  const Shape snout = shape::rounded_box({96, 132}, {26, 18}, 14);
  // The gradient's 114 to 150 is the snout's own extent, 18 pixels either side of y = 132. Move
  // both together.
  p.fill(snout, paint::vertical(114, {0.86f, 0.6f, 0.55f, 1}, 150, {0.7f, 0.45f, 0.42f, 1}));
  p.fill(shape::ring(snout, 2), paint::solid(shade(kBoarFur, 0.5f)));
  for (const float x : {86.0f, 106.0f}) {
    p.fill(shape::ellipse({x, 132}, {4, 6}), paint::solid({0.3f, 0.15f, 0.12f, 1}));
  }
  // Tusks curving up from the snout's corners.
  for (const float side : {-1.0f, 1.0f}) {
    const auto at = [&](float x, float y) { return vec2(96 + side * x, y); };
    // The root begins 24 pixels from the middle, inside the snout's half-width of 26, so the tusk
    // overlaps it, and the tip rises to y = 112.
    p.fill(shape::polygon({at(24, 142), at(34, 112), at(30, 140), at(28, 148)}),
           paint::solid({0.98f, 0.95f, 0.85f, 1}));
  }
}

void lynx_head(Pixmap& p) {
  pointed_ears(p, {70, 66}, {46, 82}, {50, 28}, shade(kLynxFur, 0.85f), {0.25f, 0.18f, 0.15f, 1});
  for (const float side : {-1.0f, 1.0f}) {  // ear tufts
    // Each tuft starts 6 pixels below the ear's tip at (50, 28) or its mirror image, so it grows
    // out of the ear without a gap. Moving the ears means moving these too.
    p.fill(shape::capsule({96 + side * 46, 34}, {96 + side * 50, 12}, 2.2f), paint::solid(kBlack));
  }
  // Filled before the face, which covers its middle and leaves only the pointed cheeks and chin
  // showing around the fur.
  const Shape ruff = shape::polygon(
      {{48, 92}, {26, 146}, {58, 136}, {96, 156}, {134, 136}, {166, 146}, {144, 92}});
  p.fill(ruff, paint::vertical(100, kWhite, 150, {0.8f, 0.78f, 0.74f, 1}));
  p.fill(shape::ellipse({96, 96}, {46, 44}), fur(kLynxFur));
  // Three mirrored pairs: the two x values of a pair add up to 192, twice the middle.
  for (const vec2 spot : {vec2{64, 118}, vec2{128, 118}, vec2{70, 76}, vec2{122, 76}, vec2{58, 100},
                          vec2{134, 100}}) {
    p.fill(shape::circle(spot, 3), paint::solid(shade(kLynxFur, 0.45f)));
  }
  for (const float x : {88.0f, 96.0f, 104.0f}) {
    p.fill(shape::capsule({x, 56}, {x, 72}, 2), paint::solid(shade(kLynxFur, 0.5f)));
  }
  p.fill(shape::ellipse({96, 124}, {24, 18}), paint::solid(kWhite));
  eyes(p, 22, 96, {9, 7}, {0.55f, 0.85f, 0.3f, 1}, true, shade(kLynxFur, 0.4f));
  p.fill(shape::grow(shape::polygon({{89, 114}, {103, 114}, {96, 121}}), 2),
         paint::solid({0.85f, 0.45f, 0.5f, 1}));
  p.fill(shape::capsule({88, 130}, {96, 125}, 1.6f), paint::solid(kBlack));
  p.fill(shape::capsule({104, 130}, {96, 125}, 1.6f), paint::solid(kBlack));
}

void bear_head(Pixmap& p) {
  for (const float side : {-1.0f, 1.0f}) {
    // Drawn before the skull, which then overlaps the ears' lower inner edge and seats them on the
    // head.
    p.fill(shape::circle({96 + side * 46, 56}, 18), fur(kBearFur, 36, 74));
    p.fill(shape::circle({96 + side * 46, 57}, 9), paint::solid({0.55f, 0.38f, 0.28f, 1}));
  }
  p.fill(shape::ellipse({96, 106}, {58, 52}), fur(kBearFur, 50, 160));
  const Shape muzzle = shape::ellipse({96, 130}, {30, 23});
  p.fill(muzzle, paint::vertical(108, {0.72f, 0.55f, 0.4f, 1}, 152, {0.58f, 0.42f, 0.3f, 1}));
  eyes(p, 25, 96, {6, 6}, {0.25f, 0.15f, 0.08f, 1}, false, shade(kBearFur, 0.45f));
  p.fill(shape::rounded_box({96, 120}, {12, 8}, 7), paint::solid(kBlack));
  // Half-transparent white, so the black nose shows through as a soft shine.
  p.fill(shape::ellipse({92, 117}, {4, 2}), paint::solid({1, 1, 1, 0.5f}), 2);
  p.fill(shape::capsule({96, 128}, {96, 136}, 1.8f), paint::solid(kBlack));
  p.fill(shape::capsule({84, 140}, {96, 136}, 2), paint::solid(kBlack));
  p.fill(shape::capsule({108, 140}, {96, 136}, 2), paint::solid(kBlack));
}

void eagle_head(Pixmap& p) {
  // A white head whose kEagleFur end in points over the brown neck.
  std::vector<vec2> head{{50, 110}, {52, 70}, {70, 46}, {96, 38}, {122, 46}, {140, 70}, {142, 110}};
  // The outline came over the crown from left to right, so the lower edge must run back from right
  // to left or the polygon would cross itself. Nine steps of 11.5 go from x = 142 to 50, with five
  // feather points at y = 150 and four notches at 134.
  for (int i = 0; i <= 8; ++i) {
    const float x = 142 - i * 11.5f;
    head.push_back({x, i % 2 == 0 ? 150.0f : 134.0f});
  }
  p.fill(shape::grow(shape::polygon(std::move(head)), 2),
         paint::vertical(40, kWhite, 150, {0.82f, 0.82f, 0.84f, 1}));
  eyes(p, 26, 90, {8, 7}, {1, 0.82f, 0.15f, 1}, false, {0.3f, 0.3f, 0.32f, 1});
  // The hooked beak.
  const Shape beak = shape::polygon({{78, 98},
                                     {114, 98},
                                     {119, 112},
                                     {113, 130},
                                     {101, 146},
                                     {93, 150},
                                     {96, 137},
                                     {90, 125},
                                     {80, 115}});
  p.fill(shape::grow(beak, 1.5f),
         paint::vertical(96, {1, 0.86f, 0.32f, 1}, 150, {0.95f, 0.6f, 0.1f, 1}));
  // Cutting the circle with the same grown beak keeps the darker tip inside the beak's edge.
  p.fill(shape::intersect(shape::grow(beak, 1.5f), shape::circle({100, 150}, 14)),
         paint::solid({0.75f, 0.45f, 0.08f, 1}));
  p.fill(shape::capsule({82, 116}, {98, 127}, 1.4f), paint::solid({0.55f, 0.35f, 0.05f, 1}));
  p.fill(shape::ellipse({104, 106}, {3, 2}), paint::solid({0.45f, 0.28f, 0.05f, 1}));
}

void tiger_head(Pixmap& p) {
  for (const float side : {-1.0f, 1.0f}) {
    p.fill(shape::circle({96 + side * 44, 54}, 16), fur(kTigerFur, 38, 70));
    p.fill(shape::ring(shape::circle({96 + side * 44, 54}, 14.5f), 3), paint::solid(kBlack));
    p.fill(shape::circle({96 + side * 44, 56}, 6), paint::solid(kWhite));
  }
  const Shape head =
      shape::unite(shape::ellipse({96, 100}, {52, 48}),
                   shape::polygon({{46, 100}, {34, 134}, {96, 152}, {158, 134}, {146, 100}}));
  p.fill(head, fur(kTigerFur));
  // Stripes: on the brow, and from the cheeks inwards.
  for (const float x : {-12.0f, 0.0f, 12.0f}) {
    // The outer stripes lean in and stop short: x = 12 runs from (108, 56) to (103.2, 68), while
    // the middle one goes straight down to y = 74.
    p.fill(shape::capsule({96 + x, 56}, {96 + x * 0.6f, 74 - std::abs(x) * 0.5f}, 2.8f),
           paint::solid(kBlack));
  }
  for (const float side : {-1.0f, 1.0f}) {
    for (const float y : {104.0f, 118.0f, 132.0f}) {
      // Each stripe drops 6 pixels on its way in, from 58 to 36 pixels off the middle.
      p.fill(shape::capsule({96 + side * 58, y - 4}, {96 + side * 36, y + 2}, 2.6f),
             paint::solid(kBlack));
    }
  }
  p.fill(shape::unite(shape::ellipse({82, 130}, {18, 14}), shape::ellipse({110, 130}, {18, 14})),
         paint::solid(kWhite));
  eyes(p, 24, 96, {9, 6}, {0.85f, 0.85f, 0.2f, 1}, false, kBlack);
  p.fill(shape::grow(shape::polygon({{86, 114}, {106, 114}, {96, 124}}), 2.5f),
         paint::solid({0.9f, 0.5f, 0.5f, 1}));
  p.fill(shape::capsule({96, 124}, {96, 132}, 1.5f), paint::solid(kBlack));
  p.fill(shape::capsule({84, 138}, {96, 132}, 1.8f), paint::solid(kBlack));
  p.fill(shape::capsule({108, 138}, {96, 132}, 1.8f), paint::solid(kBlack));
}

}  // namespace game
