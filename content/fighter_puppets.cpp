// The six fighters as puppets for the fight: each animal's build (the sizes
// of its parts) and the pictures of its parts, drawn upright with the joint
// at the top and facing right: the portrait's head, a body with its coat's
// marks, arms ending in paws, hooves or wing tips, legs, and a tail.
#include <string>
#include <vector>

#include "content/animal_heads.h"
#include "wf/fight/puppet_build.h"
#include "wf/render/picture_art.h"

namespace game {

namespace {

using namespace wf;
using namespace wf::render;
using wf::fight::PuppetBuild;

constexpr float kPixelsPerUnit = 1.5f;  // pictures a little sharper than the canvas
constexpr Color kClaw{0.95f, 0.93f, 0.85f, 1};
constexpr Color kBlackMark{0.1f, 0.08f, 0.07f, 1};

enum class Marks { none, stripes, spots, ridge, feathers };
enum class Ends { paws, hooves, wings };
enum class Tail { bushy, tuft, black_tip, stub, fan, ringed };

struct Coat {
  Color fur;
  Color belly;
  Marks marks;
  Ends ends;
  Tail tail;
  Color legs;  // the shins' colour (the eagle's are yellow)
};

// The build goes to the fight and also sizes the pictures, while the coat is used for painting
// alone.
struct Animal {
  PuppetBuild build;
  Coat coat;
};

Color outline_of(Color c) {
  return shade(c, 0.45f);
}

Paint fur_paint(Color c, float top, float bottom) {
  return paint::vertical(top, shade(c, 1.1f), bottom, shade(c, 0.85f));
}

Shape box(float left, float top, float right, float bottom, float radius) {
  return shape::rounded_box({(left + right) / 2, (top + bottom) / 2},
                            {(right - left) / 2, (bottom - top) / 2}, radius);
}

// The picture size for a part drawn at `size` canvas units.
Pixmap canvas_for(vec2 size) {
  // Adding a half before the cast rounds to the nearest pixel: a width of 23 units gives 34.5 and
  // becomes 35.
  return Pixmap(static_cast<int>(size.x * kPixelsPerUnit + 0.5f),
                static_cast<int>(size.y * kPixelsPerUnit + 0.5f));
}

// Called last for each part, so that the line stays on top of the fur and its marks.
void outline(Pixmap& p, const Shape& s, Color fur) {
  p.fill(shape::ring(s, 2), paint::solid(outline_of(fur)));
}

// The picture keeps the full head square whatever the build's head size, because the drawing
// functions use fixed coordinates.
PictureArt head(const std::string& name, void (*draw)(Pixmap&)) {
  Pixmap p(kHeadSide, kHeadSide);
  draw(p);
  return {"puppets/" + name + "/head", std::move(p), {}};
}

PictureArt body(const std::string& name, vec2 size, const Coat& coat) {
  Pixmap p = canvas_for(size);
  const auto w = static_cast<float>(p.width());
  const auto h = static_cast<float>(p.height());
  // The upper ellipse covers 0 to 0.6 of the height and the lower one 0.3 to 0.98, so they overlap
  // into one torso. Everything here is a fraction of the picture, which lets one drawing serve
  // every build.
  const Shape torso = shape::unite(shape::ellipse({w * 0.5f, h * 0.3f}, {w * 0.48f, h * 0.3f}),
                                   shape::ellipse({w * 0.5f, h * 0.64f}, {w * 0.44f, h * 0.34f}));
  p.fill(torso, fur_paint(coat.fur, 0, h));
  // The belly patch sits right of the middle because the puppet faces right. Cutting it to the
  // torso keeps it off the clear ground.
  const Shape chest =
      shape::intersect(torso, shape::ellipse({w * 0.68f, h * 0.52f}, {w * 0.26f, h * 0.38f}));
  p.fill(chest, paint::vertical(0, coat.belly, h, shade(coat.belly, 0.85f)));
  switch (coat.marks) {
    case Marks::none:
      break;
    case Marks::stripes:
      for (int i = 0; i < 5; ++i) {
        // Five stripes from 0.16 to 0.8 of the height. They start at the back and end at 0.42 of
        // the width, where the belly patch begins.
        const float y = h * (0.16f + 0.16f * static_cast<float>(i));
        p.fill(shape::intersect(torso, shape::capsule({0, y}, {w * 0.42f, y + h * 0.04f}, 3.2f)),
               paint::solid(kBlackMark));
      }
      break;
    case Marks::spots:
      for (const vec2 at : {vec2{0.25f, 0.2f}, vec2{0.4f, 0.36f}, vec2{0.2f, 0.5f},
                            vec2{0.35f, 0.7f}, vec2{0.22f, 0.84f}, vec2{0.5f, 0.15f}}) {
        // Positions scale with both sides but the radius with the width alone, so the spots stay
        // round on a tall body.
        p.fill(shape::circle({w * at.x, h * at.y}, w * 0.05f),
               paint::solid(shade(coat.fur, 0.45f)));
      }
      break;
    case Marks::ridge: {
      std::vector<vec2> crest{{w * 0.2f, h * 0.05f}};
      // Nine points down the back alternate between the picture's left edge and a tenth of its
      // width, giving five bristles. Unlike the stripes, the crest is not cut to the torso, so the
      // bristles can stand out beyond it.
      for (int i = 0; i <= 8; ++i) {
        const float y = h * (0.05f + 0.1f * static_cast<float>(i));
        crest.push_back({(i % 2 == 0 ? 0.0f : w * 0.1f), y});
      }
      crest.push_back({w * 0.22f, h * 0.85f});
      p.fill(shape::polygon(std::move(crest)), paint::solid(shade(coat.fur, 0.5f)));
      break;
    }
    case Marks::feathers:
      for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 3; ++col) {
          const vec2 at{w * (0.22f + 0.2f * static_cast<float>(col)),
                        h * (0.2f + 0.12f * static_cast<float>(row))};
          // Rings cut to the torso leave scallops, 6 rows of 3, whose outer ones end at the body's
          // edge.
          p.fill(shape::intersect(torso, shape::ring(shape::circle(at, w * 0.09f), 1.2f)),
                 paint::solid(shade(coat.fur, 0.6f)));
        }
      }
      break;
  }
  outline(p, torso, coat.fur);
  return {"puppets/" + name + "/body", std::move(p), {}};
}

// An upper limb, or with `end` a lower one: rounded, in fur, the coat's
// stripes across it, and its end.
PictureArt limb(const std::string& name, const char* part, vec2 size, Color colour,
                const Coat& coat, bool end) {
  Pixmap p = canvas_for(size);
  const auto w = static_cast<float>(p.width());
  const auto h = static_cast<float>(p.height());
  // The 1.5 pixels leave room at the edge for the outline. A wolf's upper arm is 30 by 93 pixels,
  // so r is 13.5 and the capsule's end centres lie at y = 15 and 78.
  const float r = w / 2 - 1.5f;
  const Shape shape = shape::capsule({w / 2, r + 1.5f}, {w / 2, h - r - 1.5f}, r);
  p.fill(shape, paint::vertical(0, shade(colour, 1.1f), h, shade(colour, 0.85f)));
  // Stripes go only on limbs in the coat's own colour. The test is exact equality, so shins given
  // even a slightly different colour would stay plain.
  if (coat.marks == Marks::stripes && colour == coat.fur) {
    for (const float y : {0.3f, 0.55f}) {
      p.fill(shape::intersect(shape, shape::capsule({0, h * y}, {w * 0.6f, h * y + 3}, 2.2f)),
             paint::solid(kBlackMark));
    }
  }
  if (end) {
    // The centre of the capsule's lower round end, which the paw is built around.
    const vec2 tip{w / 2, h - r - 1.5f};
    switch (coat.ends) {
      case Ends::paws:
        p.fill(shape::circle(tip, r * 1.05f), paint::solid(shade(colour, 0.9f)));
        for (const float dx : {-0.45f, 0.0f, 0.45f}) {
          // The three claws spread a little as they go down, since the lower end's offset is 1.2
          // times the upper one's.
          p.fill(shape::capsule(tip + vec2(dx * r, r * 0.4f), tip + vec2(dx * r * 1.2f, r * 1.05f),
                                1.2f),
                 paint::solid(kClaw));
        }
        break;
      case Ends::hooves:
        p.fill(shape::intersect(shape, box(0, h - r * 1.3f, w, h, 0)),
               paint::solid({0.2f, 0.15f, 0.12f, 1}));
        break;
      // Reached by the eagle's shins, which end plain. Its arms are drawn by wing instead.
      case Ends::wings:
        break;
    }
  }
  outline(p, shape, colour);
  return {"puppets/" + name + "/" + part, std::move(p), {}};
}

// A wing section: broad, with rows of feathers; the outer one ends in
// long primaries.
PictureArt wing(const std::string& name, const char* part, vec2 size, const Coat& coat,
                bool outer) {
  Pixmap p = canvas_for(size);
  const auto w = static_cast<float>(p.width());
  const auto h = static_cast<float>(p.height());
  std::vector<vec2> corners{{w * 0.1f, 0}, {w * 0.9f, 0}, {w, h * 0.5f}};
  if (outer) {
    // Going from right to left along the bottom, each step adds a feather tip at full height and a
    // notch at 0.82 of it. Tips fall at 1, 0.8, 0.6, 0.4 and 0.2 of the width, and the last notch
    // leads up to the left corner added below.
    for (int i = 0; i < 5; ++i) {
      const float x = w * (1 - 0.2f * static_cast<float>(i));
      corners.push_back({x, h});
      corners.push_back({x - w * 0.1f, h * 0.82f});
    }
  } else {
    corners.push_back({w * 0.5f, h});
  }
  corners.push_back({0, h * 0.5f});
  const Shape s = shape::polygon(std::move(corners));
  p.fill(s, paint::vertical(0, shade(coat.fur, 1.15f), h, shade(coat.fur, 0.8f)));
  for (int i = 1; i < 4; ++i) {
    // Three feather rows at 0.22, 0.44 and 0.66 of the height, each dipping slightly to the right
    // and cut to the wing.
    const float y = h * 0.22f * static_cast<float>(i);
    p.fill(shape::intersect(s, shape::capsule({0, y}, {w, y + h * 0.05f}, 1.1f)),
           paint::solid(shade(coat.fur, 0.6f)));
  }
  outline(p, s, coat.fur);
  return {"puppets/" + name + "/" + part, std::move(p), {}};
}

PictureArt tail(const std::string& name, vec2 size, const Coat& coat) {
  Pixmap p = canvas_for(size);
  const auto w = static_cast<float>(p.width());
  const auto h = static_cast<float>(p.height());
  // The shape for the tuft, black_tip and ringed tails, which the switch leaves as it is. It needs
  // a tail longer than it is wide, or the capsule's two ends would change places.
  Shape s = shape::capsule({w / 2, w / 2}, {w / 2, h - w / 2}, w / 2 - 1.5f);
  switch (coat.tail) {
    case Tail::bushy:
      s = shape::ellipse({w / 2, h * 0.55f}, {w / 2 - 1.5f, h * 0.45f - 1.5f});
      break;
    case Tail::fan:
      s = shape::polygon({{w * 0.35f, 0}, {w * 0.65f, 0}, {w, h}, {0, h}});
      break;
    case Tail::stub:
      s = shape::ellipse({w / 2, h / 2}, {w / 2 - 1.5f, h / 2 - 1.5f});
      break;
    default:
      break;
  }
  // A fan is near white whatever the coat, and its outline below follows this colour too.
  const Color colour = coat.tail == Tail::fan ? Color{0.96f, 0.96f, 0.94f, 1} : coat.fur;
  p.fill(s, paint::vertical(0, shade(colour, 1.1f), h, shade(colour, 0.85f)));
  switch (coat.tail) {
    case Tail::bushy:
      p.fill(shape::intersect(s, box(0, h * 0.8f, w, h, 0)), paint::solid(coat.belly));
      break;
    case Tail::tuft:
      p.fill(shape::circle({w / 2, h - w / 2}, w * 0.6f), paint::solid(shade(coat.fur, 0.5f)));
      break;
    case Tail::black_tip:
    case Tail::ringed:
      // The ringed tail shares this dark tip and adds bands above it. The tiger's picture is 27 by
      // 138 pixels, so bands about 9 tall start near 28, 52 and 77, clear of the tip at 99.
      p.fill(shape::intersect(s, box(0, h * 0.72f, w, h, 0)), paint::solid(kBlackMark));
      if (coat.tail == Tail::ringed) {
        for (const float y : {0.2f, 0.38f, 0.56f}) {
          p.fill(shape::intersect(s, box(0, h * y, w, h * y + w * 0.35f, 0)),
                 paint::solid(kBlackMark));
        }
      }
      break;
    default:
      break;
  }
  outline(p, s, colour);
  return {"puppets/" + name + "/tail", std::move(p), {}};
}

// The one table behind both the pictures and the builds, so the sizes drawn and the sizes the
// fight receives agree. Each call makes a new copy.
std::vector<Animal> animals() {
  // For arm and leg, x is the width and y the length of the upper section; fore and shin are the
  // lengths of the lower ones. The arguments are positional, and swapping two of the same type
  // would still compile.
  const auto build = [](std::string name, vec2 head, vec2 body, vec2 arm, float fore, vec2 leg,
                        float shin, vec2 tail, bool wings = false) {
    PuppetBuild b;
    b.name = std::move(name);
    b.head = head;
    b.body = body;
    b.arm_width = arm.x;
    b.upper_arm = arm.y;
    b.fore_arm = fore;
    b.leg_width = leg.x;
    b.thigh = leg.y;
    b.shin = shin;
    b.tail = tail;
    b.wings = wings;
    return b;
  };
  constexpr Color kPaleGrey{0.88f, 0.89f, 0.91f, 1};
  constexpr Color kCream{0.97f, 0.94f, 0.86f, 1};
  return {
      {build("wolf", {120, 120}, {64, 100}, {20, 42}, 44, {24, 42}, 44, {26, 72}),
       {kWolfFur, kPaleGrey, Marks::none, Ends::paws, Tail::bushy, kWolfFur}},
      {build("boar", {128, 128}, {80, 94}, {23, 38}, 40, {28, 36}, 38, {10, 40}),
       {kBoarFur, {0.7f, 0.5f, 0.4f, 1}, Marks::ridge, Ends::hooves, Tail::tuft, kBoarFur}},
      {build("lynx", {112, 112}, {58, 96}, {18, 44}, 46, {22, 46}, 48, {18, 30}),
       {kLynxFur, kCream, Marks::spots, Ends::paws, Tail::black_tip, kLynxFur}},
      {build("bear", {136, 136}, {92, 112}, {28, 46}, 48, {32, 42}, 42, {20, 20}),
       {kBearFur, {0.62f, 0.45f, 0.32f, 1}, Marks::none, Ends::paws, Tail::stub, kBearFur}},
      {build("eagle", {118, 118}, {62, 98}, {36, 44}, 58, {18, 40}, 46, {44, 48}, true),
       {kEagleFur,
        {0.5f, 0.34f, 0.2f, 1},
        Marks::feathers,
        Ends::wings,
        Tail::fan,
        {1, 0.8f, 0.2f, 1}}},
      {build("tiger", {124, 124}, {70, 106}, {24, 46}, 48, {28, 46}, 46, {18, 92}),
       {kTigerFur, kCream, Marks::stripes, Ends::paws, Tail::ringed, kTigerFur}},
  };
}

// Returns a pointer to the drawing function. Any name not listed gets the tiger's head, so a new
// animal in the table needs its own line here.
void (*head_of(const std::string& name))(Pixmap&) {
  if (name == "wolf") return wolf_head;
  if (name == "boar") return boar_head;
  if (name == "lynx") return lynx_head;
  if (name == "bear") return bear_head;
  if (name == "eagle") return eagle_head;
  return tiger_head;
}

std::vector<PictureArt> puppet_pictures() {
  std::vector<PictureArt> art;
  for (const Animal& a : animals()) {
    const PuppetBuild& b = a.build;
    art.push_back(head(b.name, head_of(b.name)));
    art.push_back(body(b.name, b.body, a.coat));
    // The height is the bone's length plus one width, which leaves the centres of the two round
    // ends exactly one bone apart. The wolf's 20 by 62 picture has them at 10 and 52, its upper
    // arm's 42 units.
    const vec2 upper{b.arm_width, b.upper_arm + b.arm_width};
    // The lower section is a tenth narrower, and the same reduced width is added to its height to
    // keep that spacing.
    const vec2 fore{b.arm_width * 0.9f, b.fore_arm + b.arm_width * 0.9f};
    if (b.wings) {
      art.push_back(wing(b.name, "upper_arm", upper, a.coat, false));
      art.push_back(wing(b.name, "fore_arm", fore, a.coat, true));
    } else {
      art.push_back(limb(b.name, "upper_arm", upper, a.coat.fur, a.coat, false));
      art.push_back(limb(b.name, "fore_arm", fore, a.coat.fur, a.coat, true));
    }
    art.push_back(
        limb(b.name, "thigh", {b.leg_width, b.thigh + b.leg_width}, a.coat.fur, a.coat, false));
    // The only part that takes the coat's leg colour; the thigh above stays in fur.
    art.push_back(limb(b.name, "shin", {b.leg_width * 0.9f, b.shin + b.leg_width * 0.9f},
                       a.coat.legs, a.coat, true));
    art.push_back(tail(b.name, b.tail, a.coat));
  }
  return art;
}

std::vector<PuppetBuild> fighter_puppets() {
  std::vector<PuppetBuild> builds;
  // The builds can be moved out because the table is a temporary copy that lives until the loop
  // ends.
  for (Animal& a : animals()) builds.push_back(std::move(a.build));
  return builds;
}

// Pictures and builds are registered separately but must share names: the pictures are filed under
// puppets/, the build's name and the part.
WF_REGISTER_PICTURES(puppet_pictures);
WF_REGISTER_PUPPETS(fighter_puppets);

}  // namespace

}  // namespace game
