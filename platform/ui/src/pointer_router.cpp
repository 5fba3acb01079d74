/*
 * Finds the topmost UI object under a point and turns presses, drags and releases into button
 * clicks and slider values. The search goes through the canvases front to back and through each
 * hierarchy from its last child. process() runs it for the live pointer, and reachable() runs it
 * at a button's centre, so focus and back actions use only buttons that a pointer could hit. The
 * hovered and pressed state that process() keeps is what button_look() reads to choose a look.
 */
#include "wf/ui/pointer_router.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/ui/canvas_order.h"
#include "wf/ui/canvas_parts.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/focus_navigator.h"
#include "wf/ui/layout_frame.h"
#include "wf/ui/touch_controls.h"

namespace wf::ui {

namespace {

// An enabled button or slider blocks even when it is not interactable, so a greyed-out button
// still covers what lies behind it. An image blocks only with raycastTarget set.
bool stops_pointer(const CanvasParts& parts) {
  if (parts.button != nullptr && parts.button->enabled()) return true;
  if (parts.slider != nullptr && parts.slider->enabled()) return true;
  return parts.image != nullptr && parts.image->enabled() && parts.image->raycastTarget;
}

// The topmost active object of `object`'s hierarchy that stops the pointer at
// `point`: later siblings and children before their parent. Each object is
// laid out once, inside its parent's frame.
Object* topmost_under(Object& object, vec2 point, const LayoutFrame* parent) {
  if (!object.active_in_hierarchy()) return nullptr;
  const CanvasParts parts = canvas_parts(object);
  const LayoutFrame frame = layout_frame(object, parts.rect, parts.canvas, parent);
  const std::vector<Transform*>& children = object.transform().children();
  for (auto c = children.rbegin(); c != children.rend(); ++c) {
    if (Object* found = topmost_under((*c)->object(), point, &frame)) return found;
  }
  // Reached only when no descendant was hit. The children are tried without checking this rect
  // first, so a child that overhangs its parent can still be hit.
  return stops_pointer(parts) && frame.rect.contains(point) ? &object : nullptr;
}

bool usable(const Button* button) {
  return button != nullptr && button->interactable && button->active_and_enabled();
}

}  // namespace

Object* pointer_target(const Engine& engine, vec2 screen_point, vec2 screen_size) {
  // Kept between calls, so that finding the target allocates nothing.
  thread_local std::vector<const Canvas*> canvases;
  canvases_back_to_front(engine, canvases);
  // Front to back. Reverse iterators rather than a reversed view: the
  // fuzzing build's clang cannot compile the standard library's views.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const Canvas* canvas = *c;
    // Each canvas has its own reference resolution, so the screen point is converted afresh for
    // each one.
    const vec2 point = fit_canvas(canvas->referenceResolution, screen_size).to_canvas(screen_point);
    if (Object* found = topmost_under(canvas->object(), point, nullptr)) return found;
  }
  return nullptr;
}

// Works at the fixed kPointerReference size, so the answer does not depend on the real window. The
// button's centre is taken to screen units, and pointer_target() brings it back through the same
// fit.
bool reachable(const Engine& engine, const Button& button) {
  if (!usable(&button)) return false;
  const Canvas* canvas = root_canvas_of(button.object());
  if (canvas == nullptr) return false;
  const vec2 screen = fit_canvas(canvas->referenceResolution, kPointerReference)
                          .to_screen(canvas_rect(button.object()).center());
  const Object* target = pointer_target(engine, screen, kPointerReference);
  // The hit may be a child of the button, such as its image, hence the search upwards. A panel
  // covering the centre gives another button or none, and the test fails.
  return target != nullptr && target->get_component_in_parent<Button>() == &button;
}

// The order of `targets` is their priority: at most one button is clicked, and entries that are
// empty, have no Button or are covered are passed over.
bool click_first_reachable(const Engine& engine, const std::vector<ObjectRef>& targets) {
  for (const ObjectRef& target : targets) {
    Button* button = target ? target->get_component<Button>() : nullptr;
    if (button != nullptr && reachable(engine, *button)) {
      button->click();
      return true;
    }
  }
  return false;
}

void PointerRouter::process(Engine& engine) {
  const Input& input = engine.input();
  // The pointer shows up once it moves or presses.
  if (input.pointer_position() != last_position_ || input.pointer_delta() != vec2(0, 0) ||
      input.pointer_down(0) || input.pointer_held(0) || input.pointer_up(0)) {
    // Stays set until pointer_left(). Before that first sign of life the target is null, so a
    // pointer resting at its initial position hovers nothing.
    present_ = true;
  }
  last_position_ = input.pointer_position();
  const vec2 screen_point =
      fit_canvas(kPointerReference, screen_size_).to_screen(input.pointer_position());
  Object* target = present_ ? pointer_target(engine, screen_point, screen_size_) : nullptr;
  Button* over = target != nullptr ? target->get_component_in_parent<Button>() : nullptr;
  hovered_ = usable(over) ? over : nullptr;

  if (input.pointer_down(0)) {
    // Null when the press lands on no usable button; the release then clicks nothing, even if it
    // happens over one.
    pressed_ = hovered_;
    Slider* slider = target != nullptr ? target->get_component<Slider>() : nullptr;
    dragged_ = slider != nullptr && slider->interactable ? slider : nullptr;
  }
  // Runs on the frame of the press too, so a tap alone sets the slider, and before the release is
  // handled, so the final position counts. The drag belongs to the press and goes on when the
  // pointer slides off the slider.
  if (Slider* slider = dragged_.get(); slider != nullptr && slider->active_and_enabled()) {
    drag(*slider, screen_point);
  }
  if (input.pointer_up(0)) {
    Button* released_on = pressed_.get();
    pressed_ = nullptr;
    dragged_ = nullptr;
    // Clicks only if the pointer is still over the button it went down on. The press is cleared
    // first, so whatever the click sets off sees no press in progress.
    if (released_on != nullptr && released_on == hovered_.get()) released_on->click();
  }
}

void PointerRouter::drag(Slider& slider, vec2 screen_point) const {
  const Canvas* canvas = root_canvas_of(slider.object());
  if (canvas == nullptr) return;
  const vec2 point = fit_canvas(canvas->referenceResolution, screen_size_).to_canvas(screen_point);
  const Rect rect = canvas_rect(slider.object());
  const float width = rect.size().x;
  // For a slider spanning x 100 to 300 with values 0 to 10, a point at x 150 gives share 0.25 and
  // value 2.5, and one at x 400 is clamped to 1 and gives 10. A rect of no width gives minValue.
  const float share = width > 0 ? std::clamp((point.x - rect.min.x) / width, 0.0f, 1.0f) : 0.0f;
  slider.set_value(slider.minValue + (slider.maxValue - slider.minValue) * share);
}

void PointerRouter::pointer_left() {
  present_ = false;
  hovered_ = nullptr;
}

// focused() may walk the navigator's whole hierarchy; a caller that already knows where the
// highlight is can use the overload below.
ButtonLook button_look(const Button& button, const PointerRouter* router) {
  const FocusNavigator* navigator = button.object().get_component_in_parent<FocusNavigator>();
  const bool highlighted =
      navigator != nullptr && navigator->active_and_enabled() && navigator->focused() == &button;
  return button_look(button, router, highlighted);
}

// The first rule that applies wins: not interactable, held by touch, pressed by the pointer,
// hovered, then highlighted by the navigator.
ButtonLook button_look(const Button& button, const PointerRouter* router, bool highlighted) {
  if (!button.interactable) return ButtonLook::disabled;
  if (const TouchControls* touch = TouchControls::active();
      touch != nullptr && touch->holds(button.object())) {
    return ButtonLook::pressed;
  }
  if (router != nullptr && router->pressed() != nullptr) {
    // While the pointer holds one button, the others look normal, even a highlighted one. The held
    // button also returns to normal when the pointer slides off it, where a release would not
    // click.
    const bool held_here = router->pressed() == &button && router->hovered() == &button;
    return held_here ? ButtonLook::pressed : ButtonLook::normal;
  }
  if (router != nullptr && router->hovered() == &button) return ButtonLook::hovered;
  return highlighted ? ButtonLook::hovered : ButtonLook::normal;
}

// The result refers to the button's own colour, so it must not be kept longer than the button.
const Color& look_color(const Button& button, ButtonLook look) {
  switch (look) {
    case ButtonLook::hovered:
      return button.hoverColor;
    case ButtonLook::pressed:
      return button.pressedColor;
    case ButtonLook::disabled:
      return button.disabledColor;
    case ButtonLook::normal:
      break;
  }
  return button.normalColor;
}

}  // namespace wf::ui
