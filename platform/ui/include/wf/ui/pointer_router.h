#pragma once
// The pointer on the canvases: the element it is over, button presses and
// clicks, and slider drags. A touch is the pointer with button 0.
//
// A button clicks when the pointer is released over it after being pressed
// over it; pressing elsewhere, or sliding off before the release, clicks
// nothing.

#include <vector>

#include "wf/core/ref.h"
#include "wf/ui/canvas.h"
#include "wf/ui/canvas_view.h"

namespace wf {
class Engine;
}

namespace wf::ui {

// The topmost element at `screen_point` that stops the pointer: an active
// object with an enabled Button, Slider, or raycast-target Image. Elements of
// canvases drawn later lie above those drawn earlier. Null over empty space.
Object* pointer_target(const Engine& engine, vec2 screen_point, vec2 screen_size);

// Whether the keyboard or a game controller may use `button`: it is
// interactable, live, and the pointer at its centre would meet it, so a
// dialogue drawn over a screen keeps the buttons under it out of reach.
bool reachable(const Engine& engine, const Button& button);
// Clicks the button of the first reachable object of `targets` (a
// dialogue's closing button listed before the screen's back button); false
// when none is reachable.
bool click_first_reachable(const Engine& engine, const std::vector<ObjectRef>& targets);

enum class ButtonLook { normal, hovered, pressed, disabled };

class PointerRouter {
 public:
  // The screen's size in the units the host measured pointer positions in
  // (window points); 1280 x 720 until set.
  void set_screen_size(vec2 size) { screen_size_ = size; }
  // Reads this frame's pointer from the engine's input, after the host has
  // fed the frame's events and before the frame runs.
  void process(Engine& engine);
  // Nothing is hovered until the pointer moves or presses again: it left the
  // window, or the finger lifted.
  void pointer_left();

  Button* hovered() const { return hovered_.get(); }
  Button* pressed() const { return pressed_.get(); }

 private:
  void drag(Slider& slider, vec2 screen_point) const;

  vec2 screen_size_ = kPointerReference;
  bool present_ = false;
  vec2 last_position_{0, 0};
  Ref<Button> hovered_;
  Ref<Button> pressed_;
  Ref<Slider> dragged_;
};

// How `button` is drawn: disabled when not interactable, pressed while held
// down under the pointer, hovered under the pointer or under a focus
// navigator's highlight. `router` may be null (nothing under the pointer).
ButtonLook button_look(const Button& button, const PointerRouter* router);
// The same with the highlight known: whether a focus navigator's highlight
// is on the button.
ButtonLook button_look(const Button& button, const PointerRouter* router, bool highlighted);
const Color& look_color(const Button& button, ButtonLook look);

}  // namespace wf::ui
