// Text with a drop shadow, labels, boxed texts, separators and image boxes.
#include "windowkit/ui_elements.h"
#include "windowkit/window_kit_state.h"

namespace game {

namespace imgui = wf::imgui;
using imgui::Rect;

const imgui::Style& skin_style(std::string_view name) {
  return imgui::style(name);
}

// The result can be null when the style has no background, which callers that need its size must
// check.
const imgui::Picture* skin_picture(std::string_view style_name) {
  return imgui::style(style_name).normal.background;
}

// Right needs one stretching space before the content, and Center a second one after it, which
// EndAlign adds. Left opens no group at all, so both calls must get the same value or the groups
// no longer pair up.
void UIElements::BeginAlign(Align align) {
  if (align == Align::Left) return;
  imgui::begin_horizontal();
  imgui::flexible_space();
}

void UIElements::EndAlign(Align align) {
  if (align == Align::Left) return;
  if (align == Align::Center) imgui::flexible_space();
  imgui::end_horizontal();
}

namespace {

// "<color=#" up to the nearest ">", or "</color>", dropped into `out`.
void strip_color_tags_into(std::string_view source, std::string& out) {
  out.clear();
  std::size_t i = 0;
  while (i < source.size()) {
    const std::string_view rest = source.substr(i);
    if (rest.starts_with("</color>")) {
      i += 8;
      continue;
    }
    if (rest.starts_with("<color=#")) {
      // The search starts behind the 8 characters of the prefix. In "<color=#ff0000>Hi</color>"
      // the bracket is at 14, so copying resumes at 15 and the result is "Hi". Without a closing
      // bracket the text is no tag and is copied as it stands.
      const std::size_t close = rest.find('>', 8);
      if (close != std::string_view::npos) {
        i += close + 1;
        continue;
      }
    }
    out.push_back(source[i++]);
  }
}

}  // namespace

std::string UIElements::StripColorTag(std::string_view source) {
  std::string out;
  // Stripping only removes characters, so the source's length is enough room.
  out.reserve(source.size());
  strip_color_tags_into(source, out);
  return out;
}

// Only the shadow label takes part in the layout; the text is then drawn at the same rectangle.
// Two laid-out labels would stand one after the other instead of overlapping.
void UIElements::Text(std::string_view text, TextStyle textStyle) {
  const imgui::Style& style = skin_style(textStyle == TextStyle::Two ? "TextStyle2" : "TextStyle1");
  imgui::Style shadow = style;
  shadow.content_offset = {1, 2};
  shadow.normal.text = {0, 0, 0, 0.35f};
  imgui::label({text}, shadow);
  imgui::label(imgui::last_rect(), {text}, style);
}

void UIElements::Text(const Rect& rect, std::string_view text, TextStyle textStyle) {
  imgui::begin_area(rect);
  Text(text, textStyle);
  imgui::end_area();
}

// Draws the text twice, the shadow first so that the words cover it. The shadow loses its colour
// tags, which would otherwise override the shadow colour, while the words keep theirs. A picture
// in `content` gets no shadow.
void UIElements::TextWithShadow(const Rect& rect, const Content& content, const Style& style,
                                const wf::Color& txtColor, const wf::Color& shadowColor,
                                glm::vec2 direction) {
  imgui::Style copy = style;
  copy.normal.text = shadowColor;
  std::string_view plain = content.text;
  if (plain.find('<') != std::string_view::npos) {
    // `plain` then points into this shared buffer, which the next call overwrites, so it must not
    // be kept beyond this one.
    std::string& stripped = window_kit().shadow_text;  // its room is kept between calls
    strip_color_tags_into(content.text, stripped);
    plain = stripped;
  }
  imgui::label(rect.moved(direction), {plain}, copy);
  copy.normal.text = txtColor;
  imgui::label(rect, content, copy);
}

// Reserves a single rectangle from the layout for both drawings; the shadow's shift adds nothing
// to it.
void UIElements::TextWithShadow(const Content& content, const Style& style,
                                const wf::Color& txtColor, const wf::Color& shadowColor,
                                glm::vec2 direction) {
  const Rect rect = imgui::layout_rect(content.text, content.picture, style);
  TextWithShadow(rect, content, style, txtColor, shadowColor, direction);
}

// The skin keeps the shadow colour in the style's on_normal text colour.
void UIElements::Label(std::string_view text) {
  const imgui::Style& style = skin_style("label");
  TextWithShadow({text}, style, style.normal.text, style.on_normal.text, {0, 2});
}

void UIElements::BeginBox(const imgui::Options& options) {
  imgui::begin_horizontal(skin_style("textArea"), options);
  imgui::begin_vertical();
}

void UIElements::EndBox() {
  imgui::end_vertical();
  imgui::end_horizontal();
}

// Here and in BoxText the shadow colour comes from the style's hover text, not from on_normal as
// in Label.
void UIElements::BoxTitle(std::string_view text) {
  const imgui::Style& style = skin_style("textContainerTitle");
  TextWithShadow({text}, style, style.normal.text, style.hover.text, {0, 2});
}

void UIElements::BoxText(std::string_view text) {
  const imgui::Style& style = skin_style("textContainerText");
  TextWithShadow({text}, style, style.normal.text, style.hover.text, {0, 2});
}

void UIElements::Separator(Align align) {
  BeginAlign(align);
  imgui::box({""}, skin_style("Separator"));
  EndAlign(align);
}

void UIElements::Separator(glm::vec2 position) {
  const imgui::Style& style = skin_style("Separator");
  // The area takes its size from the style's fixed width and height, so a style without them gives
  // the separator no room.
  imgui::begin_area({position.x, position.y, style.fixed_width, style.fixed_height});
  Separator();
  imgui::end_area();
}

void UIElements::ImageBox(const imgui::Picture* imageTexture) {
  const imgui::Style& background = skin_style("ImageBoxBackground");
  imgui::box({"", imageTexture}, background);
  // Read before the overlay is drawn, since the overlay is placed from the background's rectangle.
  // With a padding of 5 on each side, a box 100 wide gets an overlay 90 wide, starting 5 in.
  const Rect r = imgui::last_rect();
  const imgui::Edges& p = background.padding;
  imgui::box({r.x + p.left, r.y + p.top, r.width - p.horizontal(), r.height - p.vertical()}, {""},
             skin_style("ImageBoxOverlay"));
}

void UIElements::ImageBox(std::string_view textureResource) {
  // A name with no picture draws nothing and takes no space in the layout.
  if (const imgui::Picture* picture = imgui::picture(textureResource)) ImageBox(picture);
}

}  // namespace game
