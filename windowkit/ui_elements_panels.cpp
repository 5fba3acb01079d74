// Scroll views inside the skin's margins, tooltip boxes, labelled text
// fields and the loading bar.
#include <algorithm>

#include "windowkit/ui_elements.h"

namespace game {

namespace imgui = wf::imgui;
using imgui::Rect;

// Opens a row, a column and the scroll view, in that order, after leaving the style's left and top
// overflow free. EndScrollView must follow in the same pass. The returned position is the one to
// pass in next time, since nothing is stored here.
glm::vec2 UIElements::BeginScrollView(glm::vec2 scrollPosition, const imgui::Options& options) {
  const imgui::Edges& o = skin_style("scrollview").overflow;
  imgui::begin_horizontal();
  imgui::space(o.left);
  imgui::begin_vertical();
  imgui::space(o.top);
  return imgui::begin_scroll_view(scrollPosition, options);
}

// Closes the three groups from the inside out, with the bottom space still inside the column and
// the right space still inside the row.
void UIElements::EndScrollView() {
  const imgui::Edges& o = skin_style("scrollview").overflow;
  imgui::end_scroll_view();
  imgui::space(o.bottom);
  imgui::end_vertical();
  imgui::space(o.right);
  imgui::end_horizontal();
}

// The box gets the text so that the layout sizes it to the words; they are then drawn inside its
// padding in their own style, with the shadow colour taken from that style's on_normal text.
void UIElements::TooltipBox(std::string_view text, float maxWidth) {
  const imgui::Style& box = skin_style("tooltipBox");
  imgui::Options options;
  // Zero sets no limit, so the width is then left to the style and the surrounding layout.
  if (maxWidth > 0) options.max_width = maxWidth;
  imgui::box({text}, box, options);
  const Rect R = imgui::last_rect();
  imgui::draw_picture({R.x - 7, R.y + 16, 22, 14}, skin_picture("tooltipAnchor"));
  const imgui::Style& words = skin_style("tooltipBoxText");
  const imgui::Edges& p = box.padding;
  TextWithShadow({R.x + p.left, R.y + p.top, R.width - p.horizontal(), R.height - p.vertical()},
                 {text}, words, words.normal.text, words.on_normal.text, {0, 2});
}

void UIElements::TooltipBox(glm::vec2 position, std::string_view text, float maxWidth) {
  const imgui::Style& box = skin_style("tooltipBox");
  const float w = maxWidth > 0 ? maxWidth : defaultTooltipMaxWidth;
  const float h = imgui::calc_height(text, box, w);
  const imgui::Edges& o = box.overflow;
  // The area starts left of the asked position by the overflow, and the space inside gives it
  // back: with a left overflow of 10 and x at 100, the area starts at 90 and its content at 100.
  imgui::begin_area(
      {position.x - o.left, position.y - o.top, w + o.horizontal(), h + o.vertical()});
  imgui::begin_horizontal();
  imgui::space(o.left);
  TooltipBox(text, maxWidth);
  imgui::space(o.right);
  imgui::end_horizontal();
  imgui::end_area();
}

// The caption is drawn after the field because it is placed from the field's final rectangle; the
// 23 points left above make room for it.
std::string UIElements::LabeledTextField(std::string_view value, std::string_view label,
                                         const imgui::Options& options) {
  imgui::begin_horizontal();
  imgui::begin_vertical();
  imgui::space(23);
  imgui::Options field = options;  // a thumb high, to be tapped into
  // A larger minimum height from the caller is kept.
  field.min_height = std::max(field.min_height, imgui::thumb_size());
  std::string edited = imgui::text_field(value, skin_style("textfield"), field);
  const Rect F = imgui::last_rect();
  imgui::begin_group({F.x, F.y - 23, F.width, 34});
  imgui::Style caption = skin_style("label");
  caption.alignment = imgui::Alignment::upper_center;
  TextWithShadow({0, 0, F.width, 20}, {label}, caption, caption.normal.text, caption.on_normal.text,
                 {0, 2});
  // The bar is 333 wide and centred: a field 433 wide puts it at x 50. The group begins 23 above
  // the field, so y 25 is 2 points below the field's top edge.
  imgui::box({(F.width - 333) / 2, 25, 333, 8}, {""}, skin_style("InputLabelBackground"));
  imgui::end_group();
  imgui::end_vertical();
  imgui::end_horizontal();
  return edited;
}

// `percent` is a fraction from 0 to 1, not a number up to 100.
void UIElements::LoadingBar(glm::vec2 position, float percent) {
  imgui::begin_group({position.x, position.y, 756, 88});
  imgui::draw_picture({0, 0, 756, 88}, skin_picture("LoadingBarBackground"));
  const imgui::Picture* fill = skin_picture("LoadingBarFill");
  if (fill != nullptr) {
    const glm::vec2 size(fill->size);
    // The group's width cuts the fill while the picture keeps its full size, so it is revealed and
    // not squeezed: a fill 700 wide at 0.25 shows its left 175 points.
    imgui::begin_group({26, 27, size.x * percent, size.y});
    imgui::draw_picture({0, 0, size.x, size.y}, fill);
    imgui::end_group();
  }
  const imgui::Style& words = skin_style("LoadingBarText");
  TextWithShadow({0, 0, 756, 88}, {"Loading"}, words, words.normal.text, words.on_normal.text,
                 {0, 2});
  imgui::end_group();
}

}  // namespace game
