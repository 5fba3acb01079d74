#pragma once
// On-screen controls for a third-person game on a touch screen, laid out as
// canvas objects of the scene: a stick area on the left (a finger put down
// there moves the "Horizontal" and "Vertical" axes by how far it has slid
// from where it landed), a drag area on the right (a finger's movement turns
// the camera through "Mouse X" and "Mouse Y", as relative pointer motion),
// and buttons that hold a key while a finger that landed on them is on them
// (E, F and Space for "Jump"; the fight's walk, attack and block keys).
//
// Every finger is followed on its own, so one thumb can hold a walk button
// while the other attacks. A finger belongs to the control it landed on
// until it lifts; a button finger that slides off its button lets go of it,
// and one that slides onto another of the buttons holds that one instead. A
// button under something drawn over it (a dialogue, an advert) takes no
// finger. The first finger that landed on no control is the pointer, so
// canvas buttons still work.
// The objects listed in `touchOnly` show only while the player plays by
// touch (Input::last_device): a finger seen shows them in time for it to
// land on them, the keyboard, the mouse or a controller hides them.
// The host runs a TouchRouter after feeding the frame's events and before
// the frame, as it runs the PointerRouter. Only the most recently enabled
// TouchControls acts.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/input.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas_view.h"

namespace wf {
class Engine;
}

namespace wf::ui {

class TouchControls : public Component {
 public:
  WF_COMPONENT_TYPE(TouchControls)

  ObjectRef stickArea;               // canvas object; where the stick finger may land
  ObjectRef stickKnob;               // optional canvas object that follows the stick finger
  float stickRadius = 90;            // canvas units of slide for a full deflection
  ObjectRef dragArea;                // canvas object; where the camera finger may land
  float dragScale = 1;               // pointer units per canvas unit of finger movement
  std::vector<ObjectRef> buttons;    // canvas objects, each holding the key of the same place
  std::vector<std::string> keys;     // key names ("E", "F", "Space"), parallel to buttons
  std::vector<ObjectRef> touchOnly;  // shown while playing by touch, hidden otherwise

  void on_enable() override;
  void on_disable() override;

  // The live controls, or null.
  static TouchControls* active();
  // Whether a finger holds the button on `object` (drawn as pressed).
  bool holds(const Object& object) const;
  // Turns this frame's touches into axes, motion and keys. `claimed[i]` is
  // set for each touch of input.touches() that a control owns.
  void feed(Input& input, vec2 screen, std::array<bool, kMaxTouches>& claimed);

 private:
  enum class Role { stick, drag, button };
  struct Owned {
    int finger = 0;
    Role role = Role::stick;
    std::optional<std::size_t> button;  // the one it is on; none after sliding off
    vec2 origin{0, 0};                  // canvas units of the stick's canvas
  };

  // `touch` (pointer units) in the canvas units of `object`'s canvas.
  static std::optional<vec2> on_canvas(const Object& object, vec2 touch, vec2 screen);
  Owned* owner_of(int finger);
  // The point in `object`'s canvas units when `touch` is inside its rectangle.
  static std::optional<vec2> inside(const ObjectRef& ref, vec2 touch, vec2 screen);
  // The button under `touch` that nothing drawn above hides, if any.
  std::optional<std::size_t> button_under(vec2 touch, vec2 screen) const;
  void claim(const Touch& touch, vec2 screen);
  void release_keys(Input& input);
  // Shows or hides the touch-only objects when the device changes.
  void follow_device(const Input& input);
  void place_knob(vec2 offset);

  std::vector<Key> button_keys_;   // parsed from `keys` when enabled
  std::vector<bool> held_;         // per button: its key is held by us
  std::vector<bool> pressed_now_;  // per button: a finger is on it this frame
  std::array<Owned, kMaxTouches> owned_{};
  std::size_t owned_count_ = 0;
  vec2 knob_rest_{0, 0};
  bool knob_rest_known_ = false;
  std::optional<bool> touch_shown_;  // what the touch-only objects show; unknown until enabled
  Input* fed_ = nullptr;             // the input whose keys we hold
};

// The touch screen as the hosts see it: runs the live TouchControls, then
// makes the first finger no control owns the pointer (button 0).
class TouchRouter {
 public:
  // The screen's size in the units pointer positions were measured in.
  void set_screen_size(vec2 size) { screen_size_ = size; }
  void process(Engine& engine);

 private:
  vec2 screen_size_ = kPointerReference;
  std::optional<int> pointer_finger_;
};

}  // namespace wf::ui
