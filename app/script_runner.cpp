/*
 * Carries out the parsed script's events as game time reaches them. apply_due walks the list with
 * next_, which only moves forward, and hands each due event to apply, which dispatches on the
 * action's type. Device actions go to the engine's Input, while presses and calls look up their
 * object by path at that moment and act on it directly. A problem comes back as text, and
 * apply_due puts the script line in front.
 */
#include "script_runner.h"

#include "wf/core/log.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace wf::host {

namespace {
// Unlike to_string, this adds no quotes around names with spaces, because the result is also the
// lookup path for engine.find: {"Canvas", "MainMenu"} gives "/Canvas/MainMenu".
std::string path_text(const ObjectPath& path) {
  std::string out;
  for (const std::string& name : path.names) out += "/" + name;
  return out;
}

Object* find_object(Engine& engine, const ObjectPath& path) {
  return engine.find(path_text(path));
}

// Merges several lambdas into one object whose call operator is chosen by argument type, as
// std::visit needs.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

std::string ScriptRunner::apply_due(Engine& engine, double frame_end_time) {
  // The small tolerance covers rounding in summed frame times, so an event at 0.1 still runs in a
  // frame that ends a hair below it. The loop stops at the first event not yet due, so an event
  // listed behind a later one waits for it.
  while (next_ < script_.events.size() && script_.events[next_].time <= frame_end_time + 1e-9) {
    // next_ moves on before the event is applied, so a failing event is not tried again. The
    // events after it stay pending.
    const ScriptEvent& event = script_.events[next_++];
    std::string problem = apply(engine, event);
    if (!problem.empty()) return "input line " + std::to_string(event.line) + ": " + problem;
  }
  return {};
}

std::string ScriptRunner::apply(Engine& engine, const ScriptEvent& event) {
  Input& input = engine.input();
  // Each action type needs its own handler here; without one the visit does not compile.
  return std::visit(
      Overloaded{
          [&](const KeyAction& a) -> std::string {
            input.key_event(a.key, a.down);
            input.note_device(InputDevice::keyboard_mouse);
            return {};
          },
          [&](const AxisSet& a) -> std::string {
            input.set_axis_override(a.axis, a.value);
            return {};
          },
          [&](const AxisClear& a) -> std::string {
            input.clear_axis_override(a.axis);
            return {};
          },
          [&](const PointerMove& a) -> std::string {
            input.pointer_move(a.position);
            input.note_device(InputDevice::keyboard_mouse);
            return {};
          },
          [&](const PointerMotion& a) -> std::string {
            input.pointer_motion(a.delta);
            input.note_device(InputDevice::keyboard_mouse);
            return {};
          },
          [&](const TouchAction& a) -> std::string {
            if (a.phase == TouchPhase::down) input.touch_down(a.finger, a.position);
            if (a.phase == TouchPhase::move) input.touch_move(a.finger, a.position);
            if (a.phase == TouchPhase::up) input.touch_up(a.finger);
            return {};
          },
          [&](const PointerButton& a) -> std::string {
            input.pointer_button(a.button, a.down);
            input.note_device(InputDevice::keyboard_mouse);
            return {};
          },
          [&](const ScrollAction& a) -> std::string {
            input.scroll(a.notches);
            input.note_device(InputDevice::keyboard_mouse);
            return {};
          },
          [&](const PressAction& a) -> std::string {
            Object* target = find_object(engine, a.button);
            if (target == nullptr) return "no object at " + path_text(a.button);
            ui::Button* button = target->get_component<ui::Button>();
            if (button == nullptr) return path_text(a.button) + " has no Button";
            // The object must be active as well as have a Button, so a script cannot press
            // something on a hidden menu.
            if (!target->active_in_hierarchy()) return path_text(a.button) + " is not active";
            log::info("press {}", path_text(a.button));
            button->click();
            return {};
          },
          [&](const CallAction& a) -> std::string {
            Object* target = find_object(engine, a.target);
            if (target == nullptr) return "no object at " + path_text(a.target);
            // The component and method names are plain text from the script, so they are resolved
            // through the type registry, and each step that finds nothing gets its own message.
            const ComponentType* type = TypeRegistry::global().find(a.component);
            if (type == nullptr) return "unknown component type " + a.component;
            Component* component = target->get_component(*type);
            if (component == nullptr) return path_text(a.target) + " has no " + a.component;
            const MethodInfo* method = type->find_method(a.method);
            if (method == nullptr) return a.component + " has no entry point " + a.method;
            // Wraps the script's argument in the engine's Value type. No argument becomes an empty
            // Value, and a path is looked up now, not when the script was parsed.
            Value given = std::visit(
                Overloaded{
                    [](std::monostate) { return Value{}; }, [](int v) { return Value{v}; },
                    [](float v) { return Value{v}; }, [](bool v) { return Value{v}; },
                    [](const std::string& v) { return Value{v}; },
                    [&](const ObjectPath& p) { return Value{ObjectRef(find_object(engine, p))}; }},
                a.argument);
            Value argument;
            // Converts to the type the method declares; if that fails, the method is not called
            // and the message names the type it takes.
            if (!coerce_value(given, method->argument, argument)) {
              return a.component + "." + a.method + " takes " + to_string(method->argument);
            }
            log::info("call {} {}.{}", path_text(a.target), a.component, a.method);
            method->call(*component, argument);
            return {};
          },
      },
      event.action);
}

}  // namespace wf::host
