/*
 * Registers the canvas components and their fields under string names, and holds the behaviour
 * behind them: slider range handling, button clicks and the rectangle of a single object. A
 * rectangle is worked out afresh on each request, by climbing to the nearest canvas or the
 * hierarchy's root and applying layout_frame on the way back down.
 */
#include "wf/ui/canvas.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"
#include "wf/ui/canvas_view.h"
#include "wf/ui/layout_frame.h"

namespace wf::ui {

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("referenceResolution", &Canvas::referenceResolution);
  t.field("sortOrder", &Canvas::sortOrder);
}
WF_REGISTER_COMPONENT(Canvas);

void UiRect::describe(TypeBuilder<UiRect>& t) {
  t.field("anchorMin", &UiRect::anchorMin);
  t.field("anchorMax", &UiRect::anchorMax);
  t.field("pivot", &UiRect::pivot);
  t.field("anchoredPosition", &UiRect::anchoredPosition);
  t.field("sizeDelta", &UiRect::sizeDelta);
  t.field("fullScreen", &UiRect::fullScreen);
  t.field("minDp", &UiRect::minDp);
}
WF_REGISTER_COMPONENT(UiRect);

void Label::describe(TypeBuilder<Label>& t) {
  t.field("text", &Label::text);
  t.field("fontSize", &Label::fontSize);
  t.field("color", &Label::color);
  t.field("alignment", &Label::alignment);
  t.field("wrap", &Label::wrap);
}
WF_REGISTER_COMPONENT(Label);

void Image::describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color);
  t.field("picture", &Image::picture);
  t.field("kind", &Image::kind);
  t.field("fillAmount", &Image::fillAmount);
  t.field("fillOrigin", &Image::fillOrigin);
  t.field("rotation", &Image::rotation);
  t.field("mirrored", &Image::mirrored);
  t.field("raycastTarget", &Image::raycastTarget);
}
WF_REGISTER_COMPONENT(Image);

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("minValue", &Slider::minValue);
  t.field("maxValue", &Slider::maxValue);
  t.field("value", &Slider::value);
  t.field("interactable", &Slider::interactable);
  t.field("backgroundColor", &Slider::backgroundColor);
  t.field("fillColor", &Slider::fillColor);
  t.field("trackHeight", &Slider::trackHeight);
}
WF_REGISTER_COMPONENT(Slider);

void Slider::set_value(float v) {
  // The upper bound is never below minValue, because std::clamp is undefined when its bounds are
  // reversed. With minValue 5 and maxValue 2, every ordinary input gives 5.
  value = std::clamp(v, minValue, std::max(minValue, maxValue));
}

float Slider::normalized() const {
  // An empty or reversed range gives 0 instead of dividing by zero or a negative width. The clamp
  // matters because value is a public field that can be set without set_value: 25 in a range of 10
  // to 20 gives 1.5, returned as 1.
  return maxValue > minValue ? std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f)
                             : 0.0f;
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable);
  t.field("onClick", &Button::onClick);
  t.field("normalColor", &Button::normalColor);
  t.field("hoverColor", &Button::hoverColor);
  t.field("pressedColor", &Button::pressedColor);
  t.field("disabledColor", &Button::disabledColor);
  t.method("Press", &Button::Press);
}
WF_REGISTER_COMPONENT(Button);

void Button::click() {
  // A refused press leaves a log line and runs no callbacks.
  if (!interactable || !active_and_enabled()) {
    log::info("button \"{}\" is not interactable", object().path());
    return;
  }
  onClick.invoke();
}

void Outline::describe(TypeBuilder<Outline>& t) {
  t.field("effectColor", &Outline::effectColor);
  t.field("effectDistance", &Outline::effectDistance);
}
WF_REGISTER_COMPONENT(Outline);

Canvas* canvas_of(const Object& object) {
  return object.get_component_in_parent<Canvas>();
}

namespace {
LayoutFrame frame_of(const Object& object) {
  const Object* parent = object.parent();
  const Canvas* canvas = object.get_component<Canvas>();
  // The climb ends here: layout_frame gives a canvas or a root the whole screen, so a UiRect on
  // such an object has no effect.
  if (canvas != nullptr || parent == nullptr) return layout_frame(object, nullptr, canvas, nullptr);
  const LayoutFrame above = frame_of(*parent);
  // Inside a parent frame from (0, 0) to (1280, 720), a default UiRect has its pivot at (640, 360)
  // and spans (590, 310) to (690, 410).
  return layout_frame(object, object.get_component<UiRect>(), nullptr, &above);
}
}  // namespace

Rect canvas_rect(const Object& object) {
  return frame_of(object).rect;
}

}  // namespace wf::ui
