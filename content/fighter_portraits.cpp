// Head-and-shoulders portraits of the six fighters (a wolf, a boar, a lynx,
// a bear, an eagle and a tiger) in rounded frames.
#include <cmath>
#include <string>
#include <vector>

#include "content/animal_heads.h"
#include "wf/render/picture_art.h"

namespace game {

namespace {

using namespace wf;
using namespace wf::render;

// The heads are drawn for a square of kHeadSide, so this must stay equal to it.
constexpr int kSide = 192;
// A half-size of 95 about the centre leaves one clear pixel on each side.
Shape frame() {
  return shape::rounded_box({96, 96}, {95, 95}, 20);
}

// The background, a soft light behind the head, and the shoulders.
Pixmap backdrop(Color top, Color bottom, Color shoulders) {
  Pixmap p(kSide, kSide);
  p.fill(frame(), paint::vertical(0, top, kSide, bottom));
  // The light's circle reaches above the picture and past the rounded corners, so it is cut to the
  // frame.
  p.fill(shape::intersect(frame(), shape::circle({96, 84}, 92)),
         paint::radial({96, 84}, 92, {1, 1, 1, 0.35f}, {1, 1, 1, 0}));
  // The box spans y = 154 to 286. Only its rounded top shows, the rest falling below the picture.
  p.fill(shape::intersect(frame(), shape::rounded_box({96, 220}, {84, 66}, 56)),
         paint::vertical(160, shoulders, kSide, shade(shoulders, 0.65f)));
  return p;
}

// Must run after the head, so that the border lies over any fur reaching the edge. The dark line
// sits further in than the white one.
void finish(Pixmap& p) {
  p.fill(shape::ring(shape::grow(frame(), -2), 4), paint::solid({1, 1, 1, 0.9f}));
  p.fill(shape::ring(shape::grow(frame(), -5), 1.5f), paint::solid({0, 0, 0, 0.35f}));
}

struct Portrait {
  const char* name;
  Color top, bottom, shoulders;
  void (*head)(Pixmap&);
};

std::vector<PictureArt> fighter_portraits() {
  const Portrait portraits[] = {
      {"wolf", {0.25f, 0.35f, 0.7f, 1}, {0.05f, 0.08f, 0.22f, 1}, shade(kWolfFur, 0.8f), wolf_head},
      {"boar", {0.45f, 0.7f, 0.3f, 1}, {0.1f, 0.25f, 0.08f, 1}, shade(kBoarFur, 0.8f), boar_head},
      {"lynx", {0.6f, 0.35f, 0.8f, 1}, {0.18f, 0.06f, 0.3f, 1}, shade(kLynxFur, 0.8f), lynx_head},
      {"bear", {0.25f, 0.7f, 0.7f, 1}, {0.04f, 0.2f, 0.24f, 1}, shade(kBearFur, 0.85f), bear_head},
      {"eagle", {0.45f, 0.75f, 1, 1}, {0.1f, 0.3f, 0.6f, 1}, kEagleFur, eagle_head},
      {"tiger",
       {0.95f, 0.35f, 0.25f, 1},
       {0.35f, 0.06f, 0.05f, 1},
       shade(kTigerFur, 0.75f),
       tiger_head},
  };
  std::vector<PictureArt> art;
  // The pixmap is made afresh each time because its pixels are moved into the list at the end.
  for (const Portrait& portrait : portraits) {
    Pixmap p = backdrop(portrait.top, portrait.bottom, portrait.shoulders);
    portrait.head(p);
    finish(p);
    art.push_back({std::string("portraits/") + portrait.name, std::move(p), {}});
  }
  return art;
}

// The function is local to this file and nothing here calls it, so this registration is what makes
// the portraits available.
WF_REGISTER_PICTURES(fighter_portraits);

}  // namespace

}  // namespace game
