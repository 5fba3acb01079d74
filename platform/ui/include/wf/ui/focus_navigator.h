#pragma once
// Keyboard and game-controller control of a screen: the arrow keys move a
// highlight between the reachable buttons under this object, by where they
// lie on the canvas, Enter clicks the highlighted one and Escape clicks the
// first reachable back button. Space is no confirm key: a controller's south
// button sends Enter and Space, and Space is a jump in the fight and the
// world, so a jump still held as a menu appears clicks nothing. A press
// that began before the highlighted button came into reach (a dialogue
// opening in the frame the key went down) clicks nothing either. A button is reachable when the
// pointer could press it (see reachable()), so a dialogue drawn over the
// screen takes the highlight while it is open and gives it back after.
// There is always a highlight while a reachable button exists; the pointer
// keeps working beside it.

#include <vector>

#include "wf/ui/canvas.h"

namespace wf::ui {

class FocusNavigator : public Component {
 public:
  WF_COMPONENT_TYPE(FocusNavigator)
  // Highlighted first; when empty or unreachable, the top-left button.
  ObjectRef firstSelected;
  // Highlighted first while reachable, before firstSelected: each dialogue's
  // choice that loses nothing ("Later", "No"), so a stray Enter is harmless.
  std::vector<ObjectRef> dialogueFirst;
  // Escape clicks the first of these that is reachable: list a dialogue's
  // closing button before the screen's own back button.
  std::vector<ObjectRef> backButtons;
  // The ring drawn around the highlighted button.
  Color highlightColor{1, 0.85f, 0.2f, 1};

  void on_update() override;

  // The highlighted button: the last one moved to while it stays reachable,
  // else the first reachable one; null when none is.
  Button* focused() const;
  void focus(Button* button) { focused_ = button; }
  // Highlights the nearest reachable button lying in `direction` (canvas
  // units, y up) from the highlighted one, preferring buttons in line with
  // it; stays put when none lies that way.
  void move(vec2 direction);
  // Clicks the highlighted button.
  void confirm();
  // Clicks the first reachable back button; false when none is.
  bool back();

 private:
  // Reachable buttons under this object, in scene order.
  std::vector<Button*> reachable_buttons() const;
  Button* first_button() const;
  Ref<Button> focused_;
  // The highlighted button as the last update left it.
  Ref<Button> settled_;
};

}  // namespace wf::ui
