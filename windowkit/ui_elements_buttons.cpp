// The five button kinds and the two toggle kinds.
#include "windowkit/capitals.h"
#include "windowkit/ui_elements.h"

namespace game {

namespace imgui = wf::imgui;
using imgui::Rect;

namespace {

struct SkinnedButton {
  const char* frame;
  const char* text;
  const char* overlay;
  imgui::Edges hit;  // inset of the hit rectangle
  imgui::Edges overlay_inset;
};

constexpr SkinnedButton kButton{
    "button", "buttonText", "buttonTextOverlay", {16, 16, 15, 18}, {45, 45, 31, 31}};
constexpr SkinnedButton kSmallButton{
    "smallButton", "smallButtonText", "smallButtonTextOverlay", {4, 4, 4, 4}, {11, 11, 12, 12}};

// A control's layout rectangle is large enough that the part of it that
// takes the pointer, `hit` inside its edges, is a thumb's size.
imgui::Options thumb_sized(const imgui::Edges& hit = {}) {
  // Adding the insets makes up for what inset() later takes off: with 4 on every edge and a thumb
  // of 40 the layout is at least 48, and 48 - 8 leaves 40 to hit. The default, empty insets ask
  // for the bare thumb size.
  const float thumb = imgui::thumb_size();
  return {.min_width = hit.horizontal() + thumb, .min_height = hit.vertical() + thumb};
}

// A toggle's box is as wide as the skin draws it and a thumb high, so that
// it and its words take a finger; the box is drawn at its own height at the
// top, where its words sit.
imgui::Options thumb_high() {
  return {.min_height = imgui::thumb_size()};
}
imgui::Style drawn_at_top(const imgui::Style& box, const Rect& laid_out) {
  imgui::Style drawn = box;
  // A negative overflow pulls the drawn edge inward: a box 30 high laid out 44 high loses 14 at
  // the bottom and still looks 30. With no fixed height there is nothing to shrink to, so the
  // style stays as it was.
  if (box.fixed_height > 0) drawn.overflow.bottom -= laid_out.height - box.fixed_height;
  return drawn;
}

Rect inset(const Rect& r, const imgui::Edges& e) {
  return {r.x + e.left, r.y + e.top, r.width - e.horizontal(), r.height - e.vertical()};
}

// Lays the button out, tests the pointer, then paints frame, words and overlay in that order, so
// the overlay covers the words. The upper-case text is what gets measured, since that is what is
// drawn. The click comes from the inset rectangle, not from the whole layout.
bool skinned_button(const SkinnedButton& kind, std::string_view text, Align align) {
  const std::string shown = upper(text);
  UIElements::BeginAlign(align);
  const imgui::Style& frame = skin_style(kind.frame);
  const Rect R = imgui::layout_rect(shown, nullptr, frame, thumb_sized(kind.hit));
  const RectInteraction hit = RectInteraction::Get(inset(R, kind.hit), true);
  imgui::draw_style(R, frame, shown, nullptr, hit.IsHovered, hit.IsPressed, false, false);
  if (!shown.empty()) {
    const imgui::Style& words = skin_style(kind.text);
    // Pressed is tested first, so a button both pressed and hovered takes the active colours.
    const wf::Color& color = hit.IsPressed   ? words.active.text
                             : hit.IsHovered ? words.hover.text
                                             : words.normal.text;
    // The skin keeps the shadow colours in the text colours of the on_ states.
    const wf::Color& shadow = hit.IsPressed   ? words.on_active.text
                              : hit.IsHovered ? words.on_hover.text
                                              : words.on_normal.text;
    UIElements::TextWithShadow(R, {shown}, words, color, shadow, {1, 2});
  }
  imgui::draw_picture(inset(R, kind.overlay_inset), skin_picture(kind.overlay));
  UIElements::EndAlign(align);
  return hit.Click;
}

}  // namespace

bool UIElements::Button(std::string_view text, Align align) {
  return skinned_button(kButton, text, align);
}

bool UIElements::Button(const Rect& rect, std::string_view text) {
  imgui::begin_area(rect);
  const bool clicked = Button(text);
  imgui::end_area();
  return clicked;
}

bool UIElements::SmallButton(std::string_view text, Align align) {
  return skinned_button(kSmallButton, text, align);
}

bool UIElements::TinyButton(TinyButtons btn, Align align) {
  // Indexed by the enum's value, so the order must follow TinyButtons and a new enumerator needs
  // an entry here.
  static constexpr const char* kIcons[] = {"tinyButtonAccept", "tinyButtonDecline",
                                           "tinyButtonSocial", "tinyButtonMail"};
  const imgui::Style& icon_style = skin_style(kIcons[static_cast<int>(btn)]);
  const imgui::Picture* icon = icon_style.normal.background;
  BeginAlign(align);
  const imgui::Style& frame = skin_style("tinyButton");
  constexpr imgui::Edges kHit{4, 4, 4, 4};
  const Rect R = imgui::layout_rect("", icon, frame, thumb_sized(kHit));
  const RectInteraction hit = RectInteraction::Get(inset(R, kHit), true);
  imgui::draw_style(R, frame, "", nullptr, hit.IsHovered, hit.IsPressed, false, false);
  if (icon != nullptr) {
    const glm::vec2 size(icon->size);
    const glm::vec2 offset = icon_style.content_offset;
    // Centres the icon and then shifts it by the style's offset: 20 wide in a 48 wide button with
    // offset 2 starts at R.x + 14 + 2.
    imgui::draw_picture({offset.x + R.x + (R.width - size.x) / 2,
                         offset.y + R.y + (R.height - size.y) / 2, size.x, size.y},
                        icon);
  }
  EndAlign(align);
  return hit.Click;
}

bool UIElements::IconButton(IconButtons btn, Align align) {
  static constexpr const char* kStyles[] = {"HeartButton", "PlusButton", "DeclineButton",
                                            "StarButton"};
  BeginAlign(align);
  // imgui::button does its own drawing and pointer test, so there are no insets to add to the
  // thumb size.
  const bool clicked =
      imgui::button({""}, skin_style(kStyles[static_cast<int>(btn)]), thumb_sized());
  EndAlign(align);
  return clicked;
}

bool UIElements::ArrowButton(ArrowButtons type, Align align) {
  static constexpr const char* kStyles[] = {"arrowButtonLeft", "arrowButtonMiddle",
                                            "arrowButtonRight"};
  BeginAlign(align);
  const bool clicked =
      imgui::button({""}, skin_style(kStyles[static_cast<int>(type)]), thumb_sized());
  EndAlign(align);
  return clicked;
}

// Holds no state: it draws the value passed in and returns the value to pass next time, flipped on
// a click.
bool UIElements::Toggle(bool toggle, std::string_view text, Align align) {
  imgui::begin_horizontal();
  // Left gets a margin of 9 before the toggle, Right the same after it with the slack in front,
  // and Center has slack on both sides.
  if (align == Align::Left)
    imgui::space(9);
  else
    imgui::flexible_space();
  const imgui::Style& box = skin_style("Toggle");
  const imgui::Style& words = skin_style("toggleText");
  const Rect Bx = imgui::layout_rect("", nullptr, box, thumb_high());
  const Rect Tx = imgui::layout_rect(text, nullptr, words);
  // Box and words form one target: a box 30 wide with words 100 wide takes clicks across 130.
  const RectInteraction hit =
      RectInteraction::Get({Bx.x, Bx.y, Bx.width + Tx.width, Bx.height}, true);
  imgui::draw_style(Bx, drawn_at_top(box, Bx), "", nullptr, hit.IsHovered, hit.IsPressed, toggle,
                    false);
  TextWithShadow({Bx.x + Bx.width, Bx.y, Tx.width, Tx.height}, {text}, words, words.normal.text,
                 {0, 0, 0, 0.35f}, {1, 2});
  if (align == Align::Right)
    imgui::space(9);
  else if (align == Align::Center)
    imgui::flexible_space();
  imgui::end_horizontal();
  return hit.Click ? !toggle : toggle;
}

int UIElements::ToggleList(int selected, const std::vector<std::string>& items, float spacing) {
  // A negative index becomes 0 and one past the end becomes the last: with 3 items, 7 gives 2. For
  // an empty list the result is -1, or 0 if selected was negative.
  int selection = selected < 0 ? 0 : std::min(selected, static_cast<int>(items.size()) - 1);
  const imgui::Style& box = skin_style("radioToggle");
  const imgui::Style& words = skin_style("toggleText");
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (i > 0) imgui::space(spacing);
    imgui::begin_horizontal();
    imgui::space(14);
    const std::string& item = items[static_cast<std::size_t>(i)];
    const Rect Rb = imgui::layout_rect("", nullptr, box, thumb_high());
    const Rect Rt = imgui::layout_rect(item, nullptr, words);
    const RectInteraction hit =
        RectInteraction::Get({Rb.x, Rb.y, Rb.width + Rt.width, Rb.height}, true);
    imgui::draw_style(Rb, drawn_at_top(box, Rb), "", nullptr, hit.IsHovered, hit.IsPressed,
                      selection == i, false);
    TextWithShadow({Rb.x + Rb.width, Rt.y - 8, Rt.width, Rt.height}, {item}, words,
                   words.normal.text, {0, 0, 0, 0.35f}, {1, 2});
    imgui::end_horizontal();
    // Applied after this item is drawn, so the items below already compare with the new selection
    // in this pass.
    if (hit.Click) selection = i;
  }
  return selection;
}

}  // namespace game
