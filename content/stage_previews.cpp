// The three stages: a pine forest by day, a red-rock canyon in the evening
// and a glacier under a pale sky. Each is drawn in layers, all in the
// preview's units (the ground line at y = 132 of 180): the sky with what is
// far away, the scenery near the ground (clear above it), and the ground.
// The preview ("stages/<name>") stacks the three on a 320 x 180 picture; the
// fight shows them as separate, wider pictures sliding at their own speeds:
// "stages/<name>/far", "/near" (from the top to the ground line) and
// "/ground" (the band below it).
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "wf/render/picture_art.h"

namespace game {

namespace {

using namespace wf;
using namespace wf::render;

constexpr float kWidth = 320;
constexpr float kHeight = 180;
constexpr float kGround = 132;
// The fight's layers, in preview units at `kSharpness` pixels each: wide
// enough for a 21:9 view of the widest stage at its layer's speed.
constexpr float kSharpness = 1.25f;
constexpr float kFarWidth = 450;
constexpr float kNearWidth = 512;
constexpr float kGroundWidth = 900;

// A picture in preview units: shapes and paints are given in those, and
// `top` is the preview's y at the picture's top edge.
class Layer {
 public:
  Layer(float width, float top, float bottom, float sharpness)
      : pixmap_(static_cast<int>(std::lround(width * sharpness)),
                static_cast<int>(std::lround((bottom - top) * sharpness))),
        width_(width),
        top_(top),
        sharpness_(sharpness) {}
  float width() const { return width_; }
  void fill(const Shape& shape, const Paint& paint) {
    const float k = sharpness_;
    const vec2 shift{0, top_};
    const auto inner = shape.distance;
    Shape scaled{[inner, k, shift](vec2 p) { return inner(p / k + shift) * k; },
                 (shape.low - shift) * k, (shape.high - shift) * k};
    pixmap_.fill(scaled, [paint, k, shift](vec2 p) { return paint(p / k + shift); });
  }
  Pixmap take() { return std::move(pixmap_); }

 private:
  Pixmap pixmap_;
  float width_;
  float top_;
  float sharpness_;
};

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

Shape band(const Layer& l, float top, float bottom) {
  return box(-1, top, l.width() + 1, bottom);
}

// A ridge across the layer: `peaks` (x, y) repeated every `period`.
Shape ridge(const Layer& l, const std::vector<vec2>& peaks, float period, float base) {
  std::vector<vec2> line{{-10, base}};
  for (float from = 0; from < l.width() + period; from += period) {
    for (const vec2 p : peaks) line.push_back({from + p.x, p.y});
  }
  line.push_back({line.back().x, base});
  return shape::polygon(std::move(line));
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

// --- Forest -------------------------------------------------------------------

void forest_far(Layer& l) {
  l.fill(band(l, 0, kGround + 2),
         paint::vertical(0, {0.42f, 0.72f, 0.95f, 1}, 130, {0.86f, 0.95f, 0.92f, 1}));
  int n = 0;
  for (float x = 70; x < l.width() + 40; x += 166, ++n) {
    const vec2 c{x, n % 2 == 0 ? 36.0f : 26.0f};
    l.fill(cloud(c),
           paint::vertical(c.y - 14, {1, 1, 1, 0.95f}, c.y + 14, {0.85f, 0.9f, 0.95f, 0.95f}));
  }
  l.fill(ridge(l, {{0, 104}, {70, 84}, {160, 100}, {250, 80}}, 340, kGround + 2),
         paint::solid({0.55f, 0.72f, 0.66f, 1}));
  int i = 0;
  for (float x = 10; x < l.width() + 20; x += 28, ++i) {
    l.fill(pine(x + static_cast<float>(i % 3) * 5, kGround + 2,
                40.0f + static_cast<float>(i * 7 % 13)),
           paint::solid({0.3f, 0.55f, 0.42f, 1}));
  }
}

void forest_near(Layer& l) {
  int i = 0;
  for (float x = 18; x < l.width() + 40; x += 58, ++i) {
    const float h = 70.0f + static_cast<float>(i * 11 % 23);
    l.fill(
        pine(x + static_cast<float>(i % 2) * 12, kGround + 4, h),
        paint::vertical(kGround - h, {0.16f, 0.48f, 0.25f, 1}, kGround, {0.08f, 0.3f, 0.16f, 1}));
  }
}

void forest_ground(Layer& l) {
  l.fill(band(l, kGround, kHeight),
         paint::vertical(kGround, {0.45f, 0.75f, 0.3f, 1}, kHeight, {0.22f, 0.45f, 0.16f, 1}));
  for (int i = 0; i < static_cast<int>(l.width() / 9); ++i) {
    const vec2 at = scattered(i, l.width(), kHeight - kGround - 8) + vec2(0, kGround + 6);
    l.fill(shape::capsule(at, at + vec2(2, -4), 0.8f), paint::solid({0.18f, 0.4f, 0.12f, 0.8f}));
  }
  l.fill(band(l, kGround, kGround + 3), paint::solid({0.7f, 0.9f, 0.45f, 0.8f}));
}

// --- Canyon -------------------------------------------------------------------

// A flat-topped mesa with sloping sides and a lighter cap band.
void mesa(Layer& l, float left, float right, float top, Color rock) {
  const float slope = (right - left) * 0.12f;
  const Shape body = shape::polygon(
      {{left, kGround + 2}, {left + slope, top}, {right - slope, top}, {right, kGround + 2}});
  l.fill(body, paint::vertical(top, rock, kGround, shade(rock, 0.7f)));
  l.fill(shape::intersect(body, band(l, top, top + 6)), paint::solid(shade(rock, 1.25f)));
  l.fill(shape::intersect(body, band(l, top + 22, top + 25)), paint::solid(shade(rock, 0.8f)));
}

void canyon_far(Layer& l) {
  l.fill(band(l, 0, kGround + 2),
         paint::vertical(0, {0.98f, 0.55f, 0.3f, 1}, 120, {1, 0.86f, 0.55f, 1}));
  l.fill(shape::circle({70, 70}, 60),
         paint::radial({70, 70}, 60, {1, 0.95f, 0.7f, 0.7f}, {1, 0.9f, 0.6f, 0}));
  l.fill(shape::circle({70, 70}, 20), paint::solid({1, 0.97f, 0.82f, 1}));
  l.fill(ridge(l, {{0, 112}, {60, 100}, {150, 108}, {240, 96}}, 340, kGround + 2),
         paint::solid({0.86f, 0.5f, 0.38f, 1}));
}

void canyon_near(Layer& l) {
  for (float from = 0; from < l.width() + 20; from += 340) {
    mesa(l, from + 120, from + 210, 62, {0.78f, 0.32f, 0.18f, 1});
    mesa(l, from + 228, from + 330, 78, {0.7f, 0.28f, 0.16f, 1});
    mesa(l, from - 20, from + 70, 84, {0.72f, 0.3f, 0.17f, 1});
  }
}

void canyon_ground(Layer& l) {
  l.fill(band(l, kGround, kHeight),
         paint::vertical(kGround, {0.93f, 0.72f, 0.45f, 1}, kHeight, {0.75f, 0.5f, 0.3f, 1}));
  // Cracks in the dry ground.
  for (int i = 0; i < static_cast<int>(l.width() / 45); ++i) {
    const float x = 20.0f + static_cast<float>(i) * 45;
    const float y = kGround + 12 + static_cast<float>(i % 3) * 11;
    l.fill(shape::capsule({x, y}, {x + 16, y + 4}, 0.8f),
           paint::solid({0.55f, 0.33f, 0.18f, 0.7f}));
    l.fill(shape::capsule({x + 16, y + 4}, {x + 24, y + 1}, 0.8f),
           paint::solid({0.55f, 0.33f, 0.18f, 0.7f}));
  }
  l.fill(band(l, kGround, kGround + 2), paint::solid({1, 0.85f, 0.6f, 0.8f}));
}

// --- Glacier ------------------------------------------------------------------

// A snowy peak: dark rock below, a white cap above its snow line.
void peak(Layer& l, float left, float tip_x, float tip_y, float right, float base, Color rock) {
  const Shape mountain = shape::polygon({{left, base}, {tip_x, tip_y}, {right, base}});
  l.fill(mountain, paint::vertical(tip_y, shade(rock, 1.15f), base, shade(rock, 0.8f)));
  // The lit left face.
  l.fill(
      shape::intersect(mountain, shape::polygon({{left, base}, {tip_x, tip_y}, {tip_x - 4, base}})),
      paint::solid({1, 1, 1, 0.18f}));
  const float snow = tip_y + (base - tip_y) * 0.35f;
  const float half = (snow - tip_y) / (base - tip_y);
  std::vector<vec2> cap{{tip_x, tip_y}, {tip_x + (right - tip_x) * half, snow}};
  for (int i = 4; i >= 0; --i) {
    const float t = static_cast<float>(i) / 4.0f;
    const float x = tip_x - (tip_x - left) * half + (right - left) * half * t;
    cap.push_back({x, snow + (i % 2 == 0 ? 0.0f : 6.0f)});
  }
  l.fill(shape::polygon(std::move(cap)),
         paint::vertical(tip_y, {1, 1, 1, 1}, snow, {0.86f, 0.92f, 1, 1}));
}

void glacier_far(Layer& l) {
  l.fill(band(l, 0, kGround + 2),
         paint::vertical(0, {0.55f, 0.75f, 0.95f, 1}, 125, {0.92f, 0.96f, 1, 1}));
  for (float from = 0; from < l.width() + 40; from += 340) {
    peak(l, from - 40, from + 60, 40, from + 170, kGround + 2, {0.45f, 0.55f, 0.7f, 1});
    peak(l, from + 120, from + 230, 24, from + 350, kGround + 2, {0.4f, 0.5f, 0.66f, 1});
  }
}

void glacier_near(Layer& l) {
  for (float from = 0; from < l.width() + 40; from += 340) {
    peak(l, from + 60, from + 150, 70, from + 250, kGround + 2, {0.55f, 0.66f, 0.8f, 1});
  }
  // Falling snow, in front of the mountains.
  for (int i = 0; i < static_cast<int>(l.width() / 9); ++i) {
    l.fill(shape::circle(scattered(i, l.width(), 128), 1 + static_cast<float>(i % 3) * 0.4f),
           paint::solid({1, 1, 1, 0.9f}));
  }
}

void glacier_ground(Layer& l) {
  l.fill(band(l, kGround, kHeight),
         paint::vertical(kGround, {0.88f, 0.96f, 1, 1}, kHeight, {0.6f, 0.8f, 0.92f, 1}));
  // Glints on the ice.
  for (int i = 0; i < static_cast<int>(l.width() / 52); ++i) {
    const float x = 15.0f + static_cast<float>(i) * 52;
    const float y = kGround + 14 + static_cast<float>(i % 3) * 10;
    l.fill(shape::capsule({x, y}, {x + 22, y}, 1), paint::solid({1, 1, 1, 0.85f}));
  }
  l.fill(band(l, kGround, kGround + 2), paint::solid({1, 1, 1, 0.9f}));
}

// --- The list -----------------------------------------------------------------

struct Stage {
  const char* name;
  void (*far)(Layer&);
  void (*near)(Layer&);
  void (*ground)(Layer&);
};

std::vector<PictureArt> stage_pictures() {
  const Stage stages[] = {{"forest", forest_far, forest_near, forest_ground},
                          {"canyon", canyon_far, canyon_near, canyon_ground},
                          {"glacier", glacier_far, glacier_near, glacier_ground}};
  std::vector<PictureArt> art;
  for (const Stage& s : stages) {
    const std::string name = std::string("stages/") + s.name;
    Layer preview(kWidth, 0, kHeight, 1);
    s.far(preview);
    s.near(preview);
    s.ground(preview);
    art.push_back({name, preview.take(), {}});
    Layer far(kFarWidth, 0, kGround, kSharpness);
    s.far(far);
    art.push_back({name + "/far", far.take(), {}});
    Layer near(kNearWidth, 0, kGround, kSharpness);
    s.near(near);
    art.push_back({name + "/near", near.take(), {}});
    Layer ground(kGroundWidth, kGround, kHeight, kSharpness);
    s.ground(ground);
    art.push_back({name + "/ground", ground.take(), {}});
  }
  return art;
}

WF_REGISTER_PICTURES(stage_pictures);

}  // namespace

}  // namespace game
