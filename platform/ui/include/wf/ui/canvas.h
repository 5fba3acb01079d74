#pragma once
// The canvas user interface, as scene data: a canvas with a reference
// resolution, rectangles laid out by anchors, and the elements drawn in
// them. The window host draws it and hit-tests the pointer against it.
//
// The canvas's vocabulary stays in this one header: the painter, the
// pointer router and the scene files treat these as one set, and the
// rectangle rule (canvas_rect) needs the canvas and the rectangle together.
//   Canvas, UiRect, Rect, canvas_rect, canvas_of  the layout
//   Label, Image (Picture), Slider, Button, Outline  the elements
// All are registered and described in platform/ui/src/canvas.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "wf/core/asset.h"
#include "wf/core/callback_list.h"
#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf::ui {

// Asset kind tag: images for the canvas, from the picture library.
struct Picture {
  static constexpr std::string_view kAssetKind = "picture";
};

// The root of a canvas: its children are laid out in reference units and
// scaled to the screen (see canvas_view.h). The root's rectangle is the
// whole screen; its children are laid out in the display's safe area, clear
// of notches and rounded corners, unless they ask for the whole screen.
class Canvas final : public Component {
 public:
  WF_COMPONENT_TYPE(Canvas)
  vec2 referenceResolution{1280, 720};
  int sortOrder = 0;
};

// Canvases sorted at or above this go over the immediate-mode GUI's windows
// too: adverts and the transient messages.
inline constexpr int kAboveGuiSortOrder = 1000;

// The smallest comfortable touch target on a phone or tablet, in
// density-independent pixels (the phone platforms' guideline).
inline constexpr float kThumbDp = 48;

// A rectangle relative to its parent's: anchors are fractions of the
// parent's rectangle, the pivot a fraction of this one, and the anchored
// position the pivot's offset from the anchor point.
class UiRect final : public Component {
 public:
  WF_COMPONENT_TYPE(UiRect)
  vec2 anchorMin{0.5f, 0.5f};
  vec2 anchorMax{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 anchoredPosition{0, 0};
  vec2 sizeDelta{100, 100};
  // On a child of the canvas root: laid out on the whole screen instead of
  // its safe area (backgrounds, the stage, panels dimming what is behind).
  bool fullScreen = false;
  // When above zero: the rectangle is at least this many density-independent
  // pixels wide and high on the display, growing about its pivot where the
  // canvas's units are too small for that (a button sized for a thumb).
  float minDp = 0;
};

struct Rect {
  vec2 min{0, 0};
  vec2 max{0, 0};
  vec2 size() const { return max - min; }
  vec2 center() const { return (min + max) * 0.5f; }
  bool contains(vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The rectangle of `object` in its canvas's units, y up from the screen's
// bottom-left corner, on the engine's display. Objects without a UiRect
// fill their parent (a child of the root: the safe area). A walk over a
// hierarchy lays each object out once with layout_frame.h instead.
Rect canvas_rect(const Object& object);
Canvas* canvas_of(const Object& object);

enum class TextAlignment { left, center, right };
WF_ENUM_NAMES(TextAlignment, "left", "center", "right");

// One glyph of a laid-out label, in screen pixels (y up).
struct LaidOutGlyph {
  float pen_x = 0;     // pen position from the box's left edge, before rounding
  float drop = 0;      // its line's distance below the first line's baseline
  vec2 bearing{0, 0};  // bitmap top-left from the pen on the baseline
  vec2 size{0, 0};     // bitmap size
  vec2 uv_min{0, 0};   // atlas corners: top-left, bottom-right
  vec2 uv_max{0, 0};
};

// A label's text as the painter last laid it out, kept on the label so that
// text is laid out again only when something the layout depends on changes.
struct LabelLayout {
  // What it was laid out with.
  std::string text;
  int face = -1;
  int pixel_size = 0;
  float box_width = 0;
  bool wrap = false;
  TextAlignment alignment = TextAlignment::left;
  std::uint64_t glyph_set = 0;  // which rasterised glyphs the atlas places come from
  // The glyphs with a bitmap, and where the block of lines sits.
  std::vector<LaidOutGlyph> glyphs;
  float ascent = 0;  // the first line's, pixels
  float block = 0;   // from the first line's ascent to the last line's descent
  std::uint64_t times_laid_out = 0;
};

class Label final : public Component {
 public:
  WF_COMPONENT_TYPE(Label)
  std::string text;
  float fontSize = 24;
  Color color{1, 1, 1, 1};
  TextAlignment alignment = TextAlignment::center;
  bool wrap = true;

  // Drawing's cache; not scene data.
  LabelLayout& layout() const { return layout_; }

 private:
  mutable LabelLayout layout_;
};

enum class ImageKind { simple, sliced, filled };
WF_ENUM_NAMES(ImageKind, "simple", "sliced", "filled");

// The edge a filled image grows from.
enum class FillOrigin { left, right };
WF_ENUM_NAMES(FillOrigin, "left", "right");

class Image final : public Component {
 public:
  WF_COMPONENT_TYPE(Image)
  Color color{1, 1, 1, 1};
  Asset<Picture> picture;
  ImageKind kind = ImageKind::simple;
  // For filled images: the share shown, 0 to 1, from `fillOrigin`.
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::left;
  // For simple images: degrees turned counter-clockwise about the
  // rectangle's centre, and the picture flipped left to right. The pointer
  // still sees the unturned rectangle.
  float rotation = 0;
  bool mirrored = false;
  // Whether the pointer stops here (a panel over buttons blocks them).
  bool raycastTarget = true;
};

class Slider final : public Component {
 public:
  WF_COMPONENT_TYPE(Slider)
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool interactable = true;
  Color backgroundColor{0.15f, 0.15f, 0.2f, 1};
  Color fillColor{0.3f, 0.8f, 0.4f, 1};
  // The bar's height in canvas units, drawn across the middle of the
  // rectangle; 0 fills it. With a thinner bar the whole rectangle still takes
  // the finger, and the handle is sized to the rectangle rather than the bar.
  float trackHeight = 0;
  // Clamped into [minValue, maxValue].
  void set_value(float v);
  float normalized() const;
};

class Button final : public Component {
 public:
  WF_COMPONENT_TYPE(Button)
  bool interactable = true;
  CallbackList onClick;
  Color normalColor{1, 1, 1, 1};
  Color hoverColor{0.92f, 0.92f, 0.92f, 1};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  // A press by the player or a script: runs onClick when interactable and live.
  void click();
  void Press() { click(); }
};

// A highlight drawn around the object's rectangle while enabled.
class Outline final : public Component {
 public:
  WF_COMPONENT_TYPE(Outline)
  Color effectColor{1, 0.85f, 0.2f, 1};
  vec2 effectDistance{4, -4};
};

}  // namespace wf::ui
