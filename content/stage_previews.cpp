// Previews of the three stages: a pine forest by day, a red-rock canyon in
// the evening and a glacier under a pale sky. Full-bleed, so they also serve
// as backdrops.
#include <cmath>
#include <cstdint>
#include <vector>

#include "wf/render/picture_art.h"

namespace game {

namespace {

using namespace wf;
using namespace wf::render;

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr float kGround = 132;

// A scatter of points that shows no rows or diagonals.
vec2 scattered(int i, float width, float height) {
  const auto hash = [](std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    return static_cast<float>((v ^ (v >> 16)) % 10000) / 10000.0f;
  };
  const auto n = static_cast<std::uint32_t>(i);
  return {hash(n * 2 + 1) * width, hash(n * 2 + 2) * height};
}

Shape box(float left, float top, float right, float bottom) {
  return shape::rounded_box({(left + right) / 2, (top + bottom) / 2},
                            {(right - left) / 2, (bottom - top) / 2}, 0);
}

Shape whole() {
  return box(0, 0, kWidth, kHeight);
}
Shape band(float top, float bottom) {
  return box(0, top, kWidth, bottom);
}

// A ridge line through `peaks` (x, y), closed along the bottom at `base`.
Shape ridge(std::vector<vec2> peaks, float base) {
  peaks.insert(peaks.begin(), {peaks.front().x, base});
  peaks.push_back({peaks.back().x, base});
  return shape::polygon(std::move(peaks));
}

Shape pine(float x, float base, float height) {
  const float w = height * 0.36f;
  Shape tree = shape::polygon(
      {{x - w, base - height * 0.1f}, {x, base - height}, {x + w, base - height * 0.1f}});
  tree = shape::unite(tree, shape::polygon({{x - w * 0.8f, base - height * 0.45f},
                                            {x, base - height * 1.15f},
                                            {x + w * 0.8f, base - height * 0.45f}}));
  return shape::unite(tree, box(x - 2.5f, base - height * 0.12f, x + 2.5f, base));
}

Shape cloud(vec2 c) {
  return shape::unite(shape::unite(shape::circle(c, 14), shape::circle(c + vec2(16, 4), 11)),
                      shape::unite(shape::circle(c - vec2(16, -5), 10),
                                   shape::rounded_box(c + vec2(0, 8), {28, 6}, 6)));
}

PictureArt forest() {
  Pixmap p(kWidth, kHeight);
  p.fill(whole(), paint::vertical(0, {0.42f, 0.72f, 0.95f, 1}, 130, {0.86f, 0.95f, 0.92f, 1}));
  for (const vec2 c : {vec2{70, 36}, vec2{236, 26}}) {
    p.fill(cloud(c),
           paint::vertical(c.y - 14, {1, 1, 1, 0.95f}, c.y + 14, {0.85f, 0.9f, 0.95f, 0.95f}));
  }
  p.fill(ridge({{-10, 104}, {70, 84}, {160, 100}, {250, 80}, {330, 98}}, kGround),
         paint::solid({0.55f, 0.72f, 0.66f, 1}));
  for (int i = 0; i < 12; ++i) {
    const float x = 10.0f + i * 28 + (i % 3) * 5;
    p.fill(pine(x, kGround, 40.0f + (i * 7 % 13)), paint::solid({0.3f, 0.55f, 0.42f, 1}));
  }
  for (int i = 0; i < 6; ++i) {
    const float x = 18.0f + i * 58 + (i % 2) * 12;
    const float h = 70.0f + (i * 11 % 23);
    p.fill(pine(x, kGround + 4, h), paint::vertical(kGround - h, {0.16f, 0.48f, 0.25f, 1}, kGround,
                                                    {0.08f, 0.3f, 0.16f, 1}));
  }
  p.fill(band(kGround, kHeight),
         paint::vertical(kGround, {0.45f, 0.75f, 0.3f, 1}, kHeight, {0.22f, 0.45f, 0.16f, 1}));
  p.fill(band(kGround, kGround + 3), paint::solid({0.7f, 0.9f, 0.45f, 0.8f}));
  return {"stages/forest", std::move(p), {}};
}

// A flat-topped mesa with sloping sides and a lighter cap band.
void mesa(Pixmap& p, float left, float right, float top, Color rock) {
  const float slope = (right - left) * 0.12f;
  const Shape body = shape::polygon(
      {{left, kGround}, {left + slope, top}, {right - slope, top}, {right, kGround}});
  p.fill(body, paint::vertical(top, rock, kGround, shade(rock, 0.7f)));
  p.fill(shape::intersect(body, band(top, top + 6)), paint::solid(shade(rock, 1.25f)));
  p.fill(shape::intersect(body, band(top + 22, top + 25)), paint::solid(shade(rock, 0.8f)));
}

PictureArt canyon() {
  Pixmap p(kWidth, kHeight);
  p.fill(whole(), paint::vertical(0, {0.98f, 0.55f, 0.3f, 1}, 120, {1, 0.86f, 0.55f, 1}));
  p.fill(shape::circle({70, 70}, 60),
         paint::radial({70, 70}, 60, {1, 0.95f, 0.7f, 0.7f}, {1, 0.9f, 0.6f, 0}));
  p.fill(shape::circle({70, 70}, 20), paint::solid({1, 0.97f, 0.82f, 1}));
  p.fill(ridge({{-10, 112}, {60, 100}, {150, 108}, {240, 96}, {330, 106}}, kGround),
         paint::solid({0.86f, 0.5f, 0.38f, 1}));
  mesa(p, 120, 210, 62, {0.78f, 0.32f, 0.18f, 1});
  mesa(p, 228, 330, 78, {0.7f, 0.28f, 0.16f, 1});
  mesa(p, -20, 70, 84, {0.72f, 0.3f, 0.17f, 1});
  p.fill(band(kGround, kHeight),
         paint::vertical(kGround, {0.93f, 0.72f, 0.45f, 1}, kHeight, {0.75f, 0.5f, 0.3f, 1}));
  // Cracks in the dry ground.
  for (int i = 0; i < 7; ++i) {
    const float x = 20.0f + i * 45;
    const float y = kGround + 12 + (i % 3) * 11;
    p.fill(shape::capsule({x, y}, {x + 16, y + 4}, 0.8f),
           paint::solid({0.55f, 0.33f, 0.18f, 0.7f}));
    p.fill(shape::capsule({x + 16, y + 4}, {x + 24, y + 1}, 0.8f),
           paint::solid({0.55f, 0.33f, 0.18f, 0.7f}));
  }
  p.fill(band(kGround, kGround + 2), paint::solid({1, 0.85f, 0.6f, 0.8f}));
  return {"stages/canyon", std::move(p), {}};
}

// A snowy peak: dark rock below, a white cap above `snow_line`.
void peak(Pixmap& p, float left, float tip_x, float tip_y, float right, float base, Color rock) {
  const Shape mountain = shape::polygon({{left, base}, {tip_x, tip_y}, {right, base}});
  p.fill(mountain, paint::vertical(tip_y, shade(rock, 1.15f), base, shade(rock, 0.8f)));
  // The lit left face.
  p.fill(
      shape::intersect(mountain, shape::polygon({{left, base}, {tip_x, tip_y}, {tip_x - 4, base}})),
      paint::solid({1, 1, 1, 0.18f}));
  const float snow = tip_y + (base - tip_y) * 0.35f;
  const float half = (snow - tip_y) / (base - tip_y);
  std::vector<vec2> cap{{tip_x, tip_y}, {tip_x + (right - tip_x) * half, snow}};
  for (int i = 4; i >= 0; --i) {
    const float t = i / 4.0f;
    const float x = tip_x - (tip_x - left) * half + (right - left) * half * t;
    cap.push_back({x, snow + (i % 2 == 0 ? 0.0f : 6.0f)});
  }
  p.fill(shape::polygon(std::move(cap)),
         paint::vertical(tip_y, {1, 1, 1, 1}, snow, {0.86f, 0.92f, 1, 1}));
}

PictureArt glacier() {
  Pixmap p(kWidth, kHeight);
  p.fill(whole(), paint::vertical(0, {0.55f, 0.75f, 0.95f, 1}, 125, {0.92f, 0.96f, 1, 1}));
  peak(p, -40, 60, 40, 170, kGround, {0.45f, 0.55f, 0.7f, 1});
  peak(p, 120, 230, 24, 350, kGround, {0.4f, 0.5f, 0.66f, 1});
  peak(p, 60, 150, 70, 250, kGround, {0.55f, 0.66f, 0.8f, 1});
  p.fill(band(kGround, kHeight),
         paint::vertical(kGround, {0.88f, 0.96f, 1, 1}, kHeight, {0.6f, 0.8f, 0.92f, 1}));
  // Glints on the ice, and falling snow.
  for (int i = 0; i < 6; ++i) {
    const float x = 15.0f + i * 52;
    const float y = kGround + 14 + (i % 3) * 10;
    p.fill(shape::capsule({x, y}, {x + 22, y}, 1), paint::solid({1, 1, 1, 0.85f}));
  }
  for (int i = 0; i < 36; ++i) {
    p.fill(shape::circle(scattered(i, kWidth, 128), 1 + (i % 3) * 0.4f),
           paint::solid({1, 1, 1, 0.9f}));
  }
  p.fill(band(kGround, kGround + 2), paint::solid({1, 1, 1, 0.9f}));
  return {"stages/glacier", std::move(p), {}};
}

std::vector<PictureArt> stage_previews() {
  std::vector<PictureArt> art;
  for (auto draw : {forest, canyon, glacier}) art.push_back(draw());
  return art;
}

WF_REGISTER_PICTURES(stage_previews);

}  // namespace

}  // namespace game
