#pragma once
// Keyboard control of a screen: the arrow keys move a highlight between the
// usable buttons under this object, by where they lie on the canvas, and
// Enter or Space clicks the highlighted one. The highlight shows from the
// first key press on; the pointer keeps working beside it.

#include <vector>

#include "wf/ui/canvas.h"

namespace wf {

class FocusNavigator : public Component {
 public:
  WF_COMPONENT_TYPE(FocusNavigator)
  // Highlighted first; when empty or unusable, the top-left button.
  ObjectRef firstSelected;
  // The ring drawn around the highlighted button.
  Color highlightColor{1, 0.85f, 0.2f, 1};

  void on_update() override;

  // Null until a key asks for the highlight, and when the highlighted button
  // is gone or no longer usable.
  Button* focused() const;
  void focus(Button* button) { focused_ = button; }
  // Highlights the nearest usable button lying in `direction` (canvas units,
  // y up) from the highlighted one, preferring buttons in line with it; stays
  // put when none lies that way. Without a highlight, highlights the first.
  void move(vec2 direction);
  // Clicks the highlighted button; without a highlight, highlights the first.
  void confirm();

 private:
  // Interactable buttons on live objects under this one, in scene order.
  std::vector<Button*> usable_buttons() const;
  Button* first_button() const;
  Ref<Button> focused_;
};

}  // namespace wf
