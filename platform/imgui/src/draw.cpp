// [SECTION] drawing: styles, pictures and text into the current layer,
// clipped by the current group; measuring for the layout.
#include <algorithm>
#include <cmath>

#include "context.h"
#include "text.h"

namespace wf::imgui {

namespace {

// Multiplies channel by channel, alpha too: a tint of {1, 1, 1, 1} changes nothing, and a tint
// alpha of 0.5 turns a colour's alpha of 0.5 into 0.25.
Color tinted(const Color& color) {
  const Color& t = ctx().tint;
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

// By value: the rectangle is made just before, and stays in registers.
bool visible(Rect screen_rect) {
  // The argument must already be in screen coordinates, as the clip is, so callers move it by the
  // origin first. A rectangle that merely touches the clip's edge, or has no area, counts as
  // hidden.
  const Rect cut = screen_rect.intersect(ctx().clip);
  const bool shown = cut.width > 0 && cut.height > 0;
  if (!shown) ++ctx().draw.clipped_away;
  return shown;
}

// `rect` is in the current group's coordinates, `part` in fractions of the picture, and a null
// `pic` makes a plain fill. The kind of pass is not checked here, which leaves that to the
// callers, as draw_style does.
void add_picture(const Rect& rect, const Picture* pic, const Rect& part, const Color& color,
                 bool nine_slice, const Edges& border) {
  Context& c = ctx();
  const Rect at = rect.moved(c.origin);
  if (!visible(at)) return;
  // Made in place in the layer, not copied there.
  DrawCommand& command = c.layer().emplace_back();
  command.kind = DrawCommand::Kind::picture;
  command.rect = at;
  // Clip and tint are taken as they stand now, so a later pop_origin or set_color does not reach
  // commands already in the layer.
  command.clip = c.clip;
  command.color = tinted(color);
  command.picture = pic;
  command.part = part;
  command.nine_slice = nine_slice;
  command.border = border;
}

// The rectangle the content takes inside `inner`, placed by the style's alignment.
Rect aligned(const Rect& inner, vec2 size, Alignment alignment) {
  // Relies on the enumerators' numbers running row by row, three to a row: value 5 gives column 2
  // and row 1, the right edge at half height.
  const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  const float x = column == 0   ? inner.x
                  : column == 1 ? inner.x + (inner.width - size.x) * 0.5f
                                : inner.x_max() - size.x;
  const float y = row == 0   ? inner.y
                  : row == 1 ? inner.y + (inner.height - size.y) * 0.5f
                             : inner.y_max() - size.y;
  // Only the position is rounded: 45 wide content centred in a box at x 10, 100 wide, lands on
  // 37.5 and moves to 38. Content larger than the box is not shrunk but overhangs it.
  return {std::round(x), std::round(y), size.x, size.y};
}

}  // namespace

// Asks current() and tests it for null, so a size comes back even without a context: the style's
// own, else the skin's, else 20.
int font_size_of(const Style& style) {
  if (style.font_size > 0) return style.font_size;
  const Context* c = current();
  return c != nullptr && c->skin != nullptr ? c->skin->font_size() : 20;
}

// Measures through the cache in the context. A `wrap_width` of 0 means unwrapped; empty text, or a
// host without metrics, gives a zero size that is not cached.
vec2 text_size(std::string_view text, const Style& style, float wrap_width) {
  Context& c = ctx();
  if (text.empty() || c.host.metrics == nullptr) return {0, 0};
  const int size = font_size_of(style);
  std::uint64_t key =
      mix(hash_text(text), static_cast<std::uint64_t>(size) * 2 + (style.bold ? 1 : 0));
  // Widths are keyed in quarter units, so tiny differences share one measurement: 100.3 and 100.2
  // both give 401. Zero stands for unwrapped text.
  const std::uint64_t wrap_key =
      wrap_width > 0 ? static_cast<std::uint64_t>(std::lround(wrap_width * 4)) : 0;
  key = mix(key, wrap_key * 2 + (style.rich_text ? 1 : 0));
  vec2 found;
  if (c.measures.find(key, found)) return found;
  const vec2 measured =
      measure_text(text, *c.host.metrics, size, style.bold, style.rich_text, wrap_width);
  c.measures.put(key, measured);
  return measured;
}

// Splits at blanks and line breaks and measures each piece unwrapped. Two separators in a row give
// an empty piece of width 0, which cannot win.
float longest_word(std::string_view text, const Style& style) {
  float longest = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find_first_of(" \n", begin);
    if (end == std::string_view::npos) end = text.size();
    longest = std::max(longest, text_size(text.substr(begin, end - begin), style, 0).x);
    begin = end + 1;
  }
  return longest;
}

void add_fill(const Rect& rect, const Color& color) {
  add_picture(rect, nullptr, {0, 0, 1, 1}, color, false, {});
}

void add_text(const Rect& rect, std::string_view text, const Style& style, const Color& color) {
  Context& c = ctx();
  if (text.empty()) return;
  const Rect at = rect.moved(c.origin);
  if (!visible(at)) return;
  DrawCommand& command = c.layer().emplace_back();
  command.kind = DrawCommand::Kind::text;
  command.rect = at;
  command.clip = c.clip;
  command.color = tinted(color);
  // The command refers to its text by offset, because the shared buffer may move when it grows.
  // The offset has to be read before the append below.
  command.text_begin = c.draw.text.size();
  command.text_size = text.size();
  c.draw.text.append(text);
  command.font_size = font_size_of(style);
  command.bold = style.bold;
  command.rich = style.rich_text;
  command.wrap = style.word_wrap;
  command.alignment = style.alignment;
}

void register_tooltip(const Rect& rect, std::string_view tooltip) {
  Context& c = ctx();
  if (tooltip.empty()) return;
  const vec2 p = c.local_pointer();
  // The clip is in screen coordinates, hence the origin added back to the local pointer. A later
  // element under the pointer replaces the tooltip of an earlier one.
  if (rect.contains(p) && c.clip.contains(p + c.origin)) c.pass_tooltip.assign(tooltip);
}

void set_color(const Color& tint) {
  ctx().tint = tint;
}
Color color() {
  return ctx().tint;
}

const Picture* picture(std::string_view path) {
  const Context& c = ctx();
  // Null when the host has no pictures or does not know the path; draw_picture and
  // draw_picture_part then draw nothing.
  return c.host.pictures != nullptr ? c.host.pictures->find(path) : nullptr;
}

void draw_picture(const Rect& rect, const Picture* pic, Scale scale) {
  if (!ctx().is_repaint() || pic == nullptr || pic->size.x <= 0 || pic->size.y <= 0) return;
  const float aspect = static_cast<float>(pic->size.x) / static_cast<float>(pic->size.y);
  // A box without height borrows the picture's own aspect, which avoids the division by zero and
  // leads into the stretch branch.
  const float box_aspect = rect.height > 0 ? rect.width / rect.height : aspect;
  if (scale == Scale::stretch || std::abs(aspect - box_aspect) < 1e-4f) {
    add_picture(rect, pic, {0, 0, 1, 1}, {1, 1, 1, 1}, false, {});
  } else if (scale == Scale::fit) {
    // A 200 by 100 picture in a 100 by 100 box has aspect 2 against 1, so the width decides: 100
    // by 50, centred 25 down.
    const vec2 size = aspect > box_aspect ? vec2(rect.width, rect.width / aspect)
                                          : vec2(rect.height * aspect, rect.height);
    add_picture(aligned(rect, size, Alignment::middle_center), pic, {0, 0, 1, 1}, {1, 1, 1, 1},
                false, {});
  } else {
    // Crop: fill the box, cutting the picture's overhanging sides evenly.
    const vec2 shown =
        aspect > box_aspect ? vec2(box_aspect / aspect, 1) : vec2(1, aspect / box_aspect);
    // The same 200 by 100 picture in a square box shows half its width: `shown` is {0.5, 1} and
    // the part becomes {0.25, 0, 0.5, 1}.
    add_picture(rect, pic, {(1 - shown.x) / 2, (1 - shown.y) / 2, shown.x, shown.y}, {1, 1, 1, 1},
                false, {});
  }
}

// Flips the part vertically: one with y 0 and height 0.25, the lowest quarter, becomes y 0.75 for
// the draw list.
void draw_picture_part(const Rect& rect, const Picture* pic, const Rect& part) {
  if (!ctx().is_repaint() || pic == nullptr) return;
  // Texture coordinates count from the bottom; the draw list counts from the top.
  add_picture(rect, pic, {part.x, 1 - part.y - part.height, part.width, part.height}, {1, 1, 1, 1},
              false, {});
}

namespace {

// The content's size from its text's measured size.
vec2 size_around(vec2 words, const Picture* pic, const Style& style) {
  // The picture stands beside the words, so widths add up and the larger height counts. Words of
  // 60 by 20, a 16 by 24 picture and padding of 4 on each side give 84 by 32. A fixed size
  // replaces the result, padding included.
  vec2 size = words;
  if (pic != nullptr) {
    size.x += static_cast<float>(pic->size.x);
    size.y = std::max(size.y, static_cast<float>(pic->size.y));
  }
  size += vec2(style.padding.horizontal(), style.padding.vertical());
  if (style.fixed_width > 0) size.x = style.fixed_width;
  if (style.fixed_height > 0) size.y = style.fixed_height;
  return size;
}

}  // namespace

vec2 calc_size(std::string_view text, const Picture* pic, const Style& style) {
  return size_around(text_size(text, style, 0), pic, style);
}

float calc_height(std::string_view text, const Style& style, float width) {
  // At least 1, because a wrap width of 0 would make text_size measure the text as a single
  // unwrapped run.
  const float inner = std::max(1.0f, width - style.padding.horizontal());
  const float h = text_size(text, style, style.word_wrap ? inner : 0).y + style.padding.vertical();
  return style.fixed_height > 0 ? style.fixed_height : h;
}

Rect layout_rect(std::string_view text, const Picture* pic, const Style& style,
                 const Options& options) {
  Context& c = ctx();
  // Outside the layout pass the rectangle comes from the recorded entry, so the natural size is
  // not needed and measuring is skipped.
  if (!c.is_layout()) return next_rect(LayoutEntry::Kind::element, style, options, {});
  const bool wraps = style.word_wrap && !text.empty();
  const bool by_longest_word = wraps && style.stretch_width && style.fixed_width <= 0;
  // The same text in the same face as the entry recorded here last time
  // measures the same: a steady frame measures nothing.
  MeasuredText measured;
  // Size times 8 leaves three low bits for the flags: size 20, bold and rich gives 166. The
  // longest-word flag belongs in the key because `words.x` then holds another width.
  measured.key = mix(hash_text(text), static_cast<std::uint64_t>(font_size_of(style)) * 8 +
                                          (style.bold ? 4 : 0) + (style.rich_text ? 2 : 0) +
                                          (by_longest_word ? 1 : 0));
  // `layout_count` is the index next_rect is about to fill, so this has to be read before that
  // call overwrites the entry.
  const LayoutEntry* before = c.layout_count < static_cast<int>(c.entries.size())
                                  ? &c.entries[static_cast<std::size_t>(c.layout_count)]
                                  : nullptr;
  if (before != nullptr && before->measured.key == measured.key) {
    measured = before->measured;
  } else {
    measured.words = text_size(text, style, 0);
    // Wrapped text that stretches asks only for its longest word: it takes
    // the width it is given and grows in height.
    if (by_longest_word) measured.words.x = longest_word(text, style);
  }
  vec2 natural = size_around(measured.words, pic, style);
  if (by_longest_word) {
    natural.x = measured.words.x + style.padding.horizontal() +
                (pic != nullptr ? static_cast<float>(pic->size.x) : 0);
  }
  // The text is handed on only when it wraps, since the height step measures it again at its final
  // width. `measured` is stored in the entry for the next layout pass to compare.
  return next_rect(LayoutEntry::Kind::element, style, options, natural,
                   wraps ? text : std::string_view{},
                   pic != nullptr ? static_cast<float>(pic->size.x) : 0, &measured);
}

Rect layout_rect(vec2 content_size, const Style& style, const Options& options) {
  const vec2 natural = content_size + vec2(style.padding.horizontal(), style.padding.vertical());
  return next_rect(LayoutEntry::Kind::element, style, options, natural);
}

// The background covers `rect` grown by the overflow, while picture and text share the space
// inside the padding. Focus without hover selects the same state as hover.
void draw_style(const Rect& rect, const Style& style, std::string_view text, const Picture* pic,
                bool hover, bool active, bool on, bool focus) {
  if (!ctx().is_repaint()) return;
  const Edges& o = style.overflow;
  const Rect outer{rect.x - o.left, rect.y - o.top, rect.width + o.horizontal(),
                   rect.height + o.vertical()};
  // Wholly outside the clip (scrolled away): nothing to measure or draw.
  if (!visible(outer.moved(ctx().origin))) return;
  const StyleState& state = style.state(hover || focus, active, on);
  if (state.background != nullptr) {
    const bool sliced = style.border.horizontal() > 0 || style.border.vertical() > 0;
    add_picture(outer, state.background, {0, 0, 1, 1}, {1, 1, 1, 1}, sliced, style.border);
  }
  if (text.empty() && pic == nullptr) return;
  const Edges& p = style.padding;
  const Rect inner{rect.x + p.left + style.content_offset.x,
                   rect.y + p.top + style.content_offset.y, rect.width - p.horizontal(),
                   rect.height - p.vertical()};
  const float picture_width = pic != nullptr ? static_cast<float>(pic->size.x) : 0;
  const vec2 words = text_size(text, style, style.word_wrap ? inner.width - picture_width : 0);
  const vec2 content{words.x + picture_width,
                     std::max(words.y, pic != nullptr ? static_cast<float>(pic->size.y) : 0)};
  // Picture and words are aligned as one block; inside it each is centred vertically on its own
  // height.
  const Rect placed = aligned(inner, content, style.alignment);
  // A zero offset leaves the origin alone and only narrows the clip. No return may come between
  // this and the pop_origin below, or the clip would stay narrowed.
  if (style.clip) push_origin({0, 0}, inner);
  if (pic != nullptr) {
    const float h = static_cast<float>(pic->size.y);
    add_picture({placed.x, placed.y + (content.y - h) / 2, picture_width, h}, pic, {0, 0, 1, 1},
                {1, 1, 1, 1}, false, {});
  }
  if (!text.empty()) {
    const Rect words_rect{placed.x + picture_width, placed.y + (content.y - words.y) / 2,
                          style.word_wrap ? inner.width - picture_width : words.x, words.y};
    add_text(words_rect, text, style, state.text);
  }
  if (style.clip) pop_origin();
}

}  // namespace wf::imgui

namespace wf::imgui {

void set_skin(const Skin* skin) {
  ctx().skin = skin;
}

const Skin& skin() {
  // Without a skin set, callers still get a valid reference, to one default skin that lives as
  // long as the program.
  static const Skin none;
  const Context& c = ctx();
  return c.skin != nullptr ? *c.skin : none;
}

const Style& style(std::string_view name) {
  return skin().style(name);
}

}  // namespace wf::imgui
