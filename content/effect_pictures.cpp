// The fight's sparks, light so that an image's colour tints them: a
// many-pointed burst for a landed blow and a bright ring for a blocked one,
// each in a soft halo.
#include <vector>

#include "wf/render/picture_art.h"

namespace game {

namespace {

using namespace wf;
using namespace wf::render;

constexpr int kSide = 96;
constexpr vec2 kCentre{48, 48};

PictureArt halo(const char* name) {
  Pixmap p(kSide, kSide);
  p.fill(shape::circle(kCentre, 46), paint::radial(kCentre, 46, {1, 1, 1, 0.55f}, {1, 1, 1, 0}));
  return {name, std::move(p), {}};
}

std::vector<PictureArt> effect_pictures() {
  PictureArt hit = halo("effects/hit_spark");
  hit.pixels.fill(shape::star(kCentre, 46, 9, 8),
                  paint::radial(kCentre, 46, {1, 1, 1, 1}, {1, 0.9f, 0.6f, 0.7f}));
  hit.pixels.fill(shape::star(kCentre, 30, 7, 5), paint::solid({1, 1, 1, 1}));
  hit.pixels.fill(shape::circle(kCentre, 9), paint::solid({1, 1, 1, 1}));
  PictureArt block = halo("effects/block_spark");
  block.pixels.fill(shape::ring(shape::circle(kCentre, 32), 7),
                    paint::radial(kCentre, 40, {1, 1, 1, 1}, {0.8f, 0.9f, 1, 0.6f}));
  block.pixels.fill(shape::circle(kCentre, 18),
                    paint::radial(kCentre, 18, {1, 1, 1, 0.9f}, {1, 1, 1, 0.4f}));
  std::vector<PictureArt> art;
  art.push_back(std::move(hit));
  art.push_back(std::move(block));
  return art;
}

WF_REGISTER_PICTURES(effect_pictures);

}  // namespace

}  // namespace game
