#pragma once
// The transient on-screen message: a short text over every canvas, near the
// top or the bottom edge, that goes away by itself after one, two or three
// seconds. One message is on screen at a time; a new one replaces it.
//
//   engine.system<wf::TransientMessages>().show("Ad not loaded,Try Again!",
//       wf::MessagePosition::bottom, wf::MessageDuration::three_seconds);
//
// The message counts unscaled game time, so it also leaves while the game is
// paused; headless runs see the same durations.

#include <string>

#include "wf/core/ref.h"
#include "wf/core/system.h"

namespace wf {
class Engine;
}

namespace wf::ui {

class Label;

enum class MessagePosition { top, bottom };
enum class MessageDuration { one_second = 1, two_seconds = 2, three_seconds = 3 };

// Above the scenes' canvases and the adverts.
inline constexpr int kMessageCanvasOrder = 5000;
// From the screen edge to the message's nearer edge, in canvas units.
inline constexpr float kMessageEdgeDistance = 100;
inline constexpr float kMessageHeight = 64;
inline constexpr float kMessageFontSize = 28;

class TransientMessages : public System {
 public:
  explicit TransientMessages(Engine& engine) : engine_(engine) {}

  void show(std::string text, MessagePosition position, MessageDuration duration);
  // The root object of the message on screen; null when there is none.
  Object* on_screen() const { return root_.get(); }
  // The text on screen; empty when there is none.
  std::string text() const;

  // Removes the message once its time is up.
  void gui() override;

 private:
  Engine& engine_;
  ObjectRef root_;
  Ref<Label> label_;
  double ends_at_ = 0;
};

}  // namespace wf::ui
