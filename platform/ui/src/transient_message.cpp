/*
 * Shows one short message at a time on an overlay canvas of its own. show() replaces any message
 * still up, builds the panel and its text, and sets ends_at_; gui() destroys the canvas once that
 * time has come.
 */
#include "wf/ui/transient_message.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_layout.h"
#include "wf/ui/overlay_canvas.h"

namespace wf::ui {

WF_REGISTER_SYSTEM(TransientMessages, system_rank::transient_messages);

namespace {
// Characters, not bytes, of UTF-8 text.
std::size_t character_count(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é"
    // count as one character.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Wide enough for the text at the message's font size, without measuring
// glyphs: the canvas wraps what does not fit.
float panel_width(const std::string& text) {
  constexpr float kAverageAdvance = 0.55f;  // of the font size, for DejaVu Sans
  constexpr float kPadding = 56;
  const float wanted =
      static_cast<float>(character_count(text)) * kMessageFontSize * kAverageAdvance + kPadding;
  // Example: 20 characters at a font size of 30 want 20 * 30 * 0.55 + 56 = 386. Short texts still
  // get 240, and long ones stop at 1200.
  return std::clamp(wanted, 240.0f, 1200.0f);
}
}  // namespace

void TransientMessages::show(std::string text, MessagePosition position, MessageDuration duration) {
  if (Object* old = root_.get()) engine_.destroy_now(*old);

  Object& root = make_overlay_canvas(engine_, "TransientMessage", kMessageCanvasOrder);
  Object& panel = make_child(root, "Panel");
  const bool top = position == MessagePosition::top;
  // The edge distance is negative at the top, so that the panel moves inward from either edge.
  pin(panel, {0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f},
      {0, top ? -kMessageEdgeDistance : kMessageEdgeDistance}, {panel_width(text), kMessageHeight});
  Image& background = panel.add_component<Image>();
  background.picture.name = "pictures/panel";
  background.kind = ImageKind::sliced;
  background.color = {0.08f, 0.08f, 0.1f, 0.85f};
  background.raycastTarget = false;  // the game under it stays playable

  Object& text_object = make_child(panel, "Text");
  label_ = &add_text(text_object, std::move(text), kMessageFontSize, {1, 1, 1, 1});
  root_ = root.ref();
  // Unscaled time, so a paused or slowed game does not keep the message up longer.
  ends_at_ = engine_.time().unscaled_since_start() + static_cast<double>(duration);
}

std::string TransientMessages::text() const {
  const Label* label = label_.get();
  return label != nullptr ? label->text : std::string();
}

void TransientMessages::gui() {
  Object* root = root_.get();
  if (root == nullptr) return;
  if (engine_.time().unscaled_since_start() + kTimeTolerance < ends_at_) return;
  engine_.destroy_now(*root);
  root_.reset();
  label_.reset();
}

}  // namespace wf::ui
