/*
 * Turns touches into key events, a stick value and pointer input. TouchRouter::process() first
 * lets the active TouchControls feed() on the touches and mark those it claims; one finger among
 * the rest then acts as the pointer. A finger is given a role by claim() when it lands and keeps
 * it in owned_ until it lifts. buttons, button_keys_, held_ and pressed_now_ share one index,
 * which on_enable() sets up.
 */
#include "wf/ui/touch_controls.h"

#include <algorithm>

#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/ui/canvas.h"
#include "wf/ui/pointer_router.h"

namespace wf::ui {

namespace {
Ref<TouchControls>& live_controls() {
  static Ref<TouchControls> live;
  return live;
}
}  // namespace

void TouchControls::describe(TypeBuilder<TouchControls>& t) {
  t.field("stickArea", &TouchControls::stickArea);
  t.field("stickKnob", &TouchControls::stickKnob);
  t.field("stickRadius", &TouchControls::stickRadius);
  t.field("dragArea", &TouchControls::dragArea);
  t.field("dragScale", &TouchControls::dragScale);
  t.field("buttons", &TouchControls::buttons);
  t.field("keys", &TouchControls::keys);
  t.field("touchOnly", &TouchControls::touchOnly);
}
WF_REGISTER_COMPONENT(TouchControls);

TouchControls* TouchControls::active() {
  return live_controls().get();
}

void TouchControls::on_enable() {
  button_keys_.clear();
  for (const std::string& name : keys) {
    const std::optional<Key> key = key_from_name(name);
    if (!key) log::warning("TouchControls on \"{}\": unknown key \"{}\"", object().path(), name);
    // An unknown name still takes a slot, so the keys after it stay paired with their buttons.
    button_keys_.push_back(key.value_or(Key::Space));
  }
  if (button_keys_.size() != buttons.size()) {
    log::warning("TouchControls on \"{}\": {} buttons but {} keys; the extra ones do nothing",
                 object().path(), buttons.size(), button_keys_.size());
  }
  // Cut to the shorter list, as the loops below index buttons by the size of button_keys_ or
  // held_. Three buttons and two keys leave two pairs.
  button_keys_.resize(std::min(button_keys_.size(), buttons.size()));
  held_.assign(button_keys_.size(), false);
  pressed_now_.assign(button_keys_.size(), false);
  owned_count_ = 0;
  // An empty touch_shown_ equals neither true nor false, so the next follow_device() sets the
  // touchOnly objects whatever the device is.
  touch_shown_.reset();
  follow_device(object().engine().input());
  live_controls() = this;
}

void TouchControls::follow_device(const Input& input) {
  const bool touch = input.last_device() == InputDevice::touch;
  if (touch_shown_ == touch) return;
  touch_shown_ = touch;
  for (const ObjectRef& o : touchOnly) {
    if (o) o->set_active(touch);
  }
}

// Lets go of the keys and the stick, as no later feed() of these controls would release them.
void TouchControls::on_disable() {
  if (fed_ != nullptr) release_keys(*fed_);
  if (fed_ != nullptr) fed_->set_stick({0, 0});
  place_knob({0, 0});
  owned_count_ = 0;
  // Other controls may have been enabled since and taken the slot; theirs must stay.
  if (live_controls().get() == this) live_controls() = nullptr;
}

// Touches arrive in kPointerReference units, so they go through real screen units to reach those
// of the object's canvas.
std::optional<vec2> TouchControls::on_canvas(const Object& object, vec2 touch, vec2 screen) {
  if (!object.active_in_hierarchy()) return std::nullopt;
  const Canvas* canvas = canvas_of(object);
  if (canvas == nullptr) return std::nullopt;
  const vec2 screen_point = fit_canvas(kPointerReference, screen).to_screen(touch);
  return fit_canvas(canvas->referenceResolution, screen).to_canvas(screen_point);
}

bool TouchControls::holds(const Object& object) const {
  for (std::size_t b = 0; b < held_.size(); ++b) {
    if (held_[b] && buttons[b].get() == &object) return true;
  }
  return false;
}

TouchControls::Owned* TouchControls::owner_of(int finger) {
  for (std::size_t i = 0; i < owned_count_; ++i) {
    if (owned_[i].finger == finger) return &owned_[i];
  }
  return nullptr;
}

std::optional<vec2> TouchControls::inside(const ObjectRef& ref, vec2 touch, vec2 screen) {
  const Object* object = ref.get();
  if (object == nullptr) return std::nullopt;
  const std::optional<vec2> point = on_canvas(*object, touch, screen);
  if (!point || !canvas_rect(*object).contains(*point)) return std::nullopt;
  return point;
}

std::optional<std::size_t> TouchControls::button_under(vec2 touch, vec2 screen) const {
  for (std::size_t b = 0; b < button_keys_.size(); ++b) {
    if (!inside(buttons[b], touch, screen)) continue;
    const Object* top = pointer_target(
        object().engine(), fit_canvas(kPointerReference, screen).to_screen(touch), screen);
    // The button counts as covered unless the topmost object is the button or lies beneath it in
    // the hierarchy. An icon inside the button does not cover it, but a separate panel in front
    // does. With nothing stopping the pointer there, it is not covered.
    bool covered = top != nullptr;
    for (const Object* o = top; o != nullptr && covered; o = o->parent()) {
      covered = o != buttons[b].get();
    }
    if (!covered) return b;
  }
  return std::nullopt;
}

// Buttons come first, then the stick area, then the drag area, so a button placed inside either
// area still works.
void TouchControls::claim(const Touch& touch, vec2 screen) {
  Owned owned{touch.finger, Role::stick, std::nullopt, {0, 0}};
  owned.button = button_under(touch.position, screen);
  bool taken = owned.button.has_value();
  if (taken) owned.role = Role::button;
  if (!taken) {
    if (const auto point = inside(stickArea, touch.position, screen)) {
      owned.role = Role::stick;
      // The stick is measured from where the finger landed, not from the centre of the area, so
      // touching down gives no deflection.
      owned.origin = *point;
      taken = true;
    } else if (inside(dragArea, touch.position, screen)) {
      owned.role = Role::drag;
      taken = true;
    }
  }
  // With owned_ full the touch stays unclaimed and is left to the pointer.
  if (taken && owned_count_ < owned_.size()) owned_[owned_count_++] = owned;
}

void TouchControls::release_keys(Input& input) {
  for (std::size_t b = 0; b < held_.size(); ++b) {
    if (held_[b]) input.key_event(button_keys_[b], false);
    held_[b] = false;
  }
}

void TouchControls::place_knob(vec2 offset) {
  Object* knob = stickKnob.get();
  UiRect* rect = knob != nullptr ? knob->get_component<UiRect>() : nullptr;
  if (rect == nullptr) return;
  // The rest position is read once, before the first move; reading it later would take a displaced
  // knob as its rest.
  if (!knob_rest_known_) {
    knob_rest_ = rect->anchoredPosition;
    knob_rest_known_ = true;
  }
  rect->anchoredPosition = knob_rest_ + offset;
}

void TouchControls::feed(Input& input, vec2 screen, std::array<bool, kMaxTouches>& claimed) {
  fed_ = &input;
  follow_device(input);
  const std::span<const Touch> touches = input.touches();
  for (const Touch& touch : touches) {
    // Only a touch that has just begun is claimed, so a finger that slides in from elsewhere does
    // not grab a control.
    if (touch.began && owner_of(touch.finger) == nullptr) claim(touch, screen);
  }
  vec2 stick{0, 0};
  bool stick_held = false;
  std::fill(pressed_now_.begin(), pressed_now_.end(), false);
  for (std::size_t t = 0; t < touches.size(); ++t) {
    const Touch& touch = touches[t];
    Owned* owned = owner_of(touch.finger);
    if (owned == nullptr) continue;
    claimed[t] = true;
    switch (owned->role) {
      case Role::stick: {
        const Object* area = stickArea.get();
        const std::optional<vec2> point =
            area != nullptr ? on_canvas(*area, touch.position, screen) : std::nullopt;
        // A lifted finger or a hidden stick area leaves the stick at zero, which also sends the
        // knob back to rest.
        if (!point || touch.ended) break;
        vec2 offset = *point - owned->origin;
        const float radius = std::max(stickRadius, 1.0f);
        // Example: with a radius of 100, an offset of (300, 400) is 500 long and shrinks to (60,
        // 80), giving a stick of (0.6, 0.8). The stick's length thus never passes 1.
        if (glm::length(offset) > radius) offset *= radius / glm::length(offset);
        stick = offset / radius;
        stick_held = true;
        break;
      }
      case Role::drag:
        input.pointer_motion(touch.delta * dragScale);
        break;
      case Role::button:
        // Sliding onto another button moves the press there, and sliding off lets go; the finger
        // keeps its button role throughout. A finger at rest is not tested again.
        if (touch.delta != vec2(0, 0)) owned->button = button_under(touch.position, screen);
        if (!touch.ended && owned->button) pressed_now_[*owned->button] = true;
        break;
    }
  }
  // Keys change only when the fingers do, so a key held on a keyboard too
  // is left alone.
  for (std::size_t b = 0; b < held_.size(); ++b) {
    if (pressed_now_[b] == held_[b]) continue;
    held_[b] = pressed_now_[b];
    input.key_event(button_keys_[b], held_[b]);
  }
  input.set_stick(stick);
  place_knob(stick_held ? stick * stickRadius : vec2(0, 0));
  // Lifted fingers let go of their controls.
  for (const Touch& touch : touches) {
    // Done after the main pass, so an ending touch is still claimed and does not fall through to
    // the pointer.
    if (!touch.ended) continue;
    for (std::size_t i = 0; i < owned_count_; ++i) {
      if (owned_[i].finger != touch.finger) continue;
      // The last entry fills the gap; the order of owned_ carries no meaning, as owner_of()
      // searches by finger.
      owned_[i] = owned_[--owned_count_];
      break;
    }
  }
}

void TouchRouter::process(Engine& engine) {
  Input& input = engine.input();
  std::array<bool, kMaxTouches> claimed{};
  if (TouchControls* controls = TouchControls::active()) {
    controls->feed(input, screen_size_, claimed);
  }
  const std::span<const Touch> touches = input.touches();
  for (std::size_t t = 0; t < touches.size(); ++t) {
    const Touch& touch = touches[t];
    if (claimed[t]) continue;
    // Only a fresh touch can become the pointer. Further unclaimed fingers are ignored until this
    // one lifts, even if they stay down.
    if (!pointer_finger_ && touch.began) pointer_finger_ = touch.finger;
    if (pointer_finger_ != touch.finger) continue;
    // The move comes before the button events, so a press or release happens where the finger is.
    input.pointer_move(touch.position);
    if (touch.began) input.pointer_button(0, true);
    if (touch.ended) {
      input.pointer_button(0, false);
      pointer_finger_.reset();
    }
  }
}

}  // namespace wf::ui
