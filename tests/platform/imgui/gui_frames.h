/*
 * Drives the immediate-mode GUI from scripted input, so that tests can check what controls return
 * and what gets drawn. The builder functions make steps, frame() turns them into input events and
 * runs the draw callback once per pass, and the draw list is read from the context afterwards.
 * Input, context and clock last from frame to frame, so a press in one frame can be released in a
 * later one. Since a callback runs several times in a frame, it must gather its results with that
 * in mind.
 */
#pragma once
// A GUI without an engine: frames of input events run through the passes,
// text measured at a fixed width per character (half the font size).

#include <functional>
#include <string>
#include <vector>

#include "wf/core/input.h"
#include "wf/imgui/gui.h"

namespace wf::test {

// GUI coordinates of the 1280 x 720 screen (y down) as canvas coordinates (y up).
inline glm::vec2 canvas_at(glm::vec2 gui) {
  // Flips y about the screen height: GUI point (10, 20) becomes (10, 700).
  return {gui.x, 720.0f - gui.y};
}

// One input event. Which fields count depends on the kind; the builders below fill the rest with
// placeholders, such as Key::A in a pointer step.
struct Step {
  enum Kind { move, down, up, scroll, key_down, key_up, text } kind;
  glm::vec2 at{0, 0};
  float amount = 0;
  Key key = Key::A;
  std::string typed;
};
inline Step move_to(float x, float y) {
  return {Step::move, {x, y}, 0, Key::A, {}};
}
inline Step press_at(float x, float y) {
  return {Step::down, {x, y}, 0, Key::A, {}};
}
inline Step release_at(float x, float y) {
  return {Step::up, {x, y}, 0, Key::A, {}};
}
inline Step scroll_by(float notches) {
  return {Step::scroll, {}, notches, Key::A, {}};
}
inline Step key_down(Key key) {
  return {Step::key_down, {}, 0, key, {}};
}
inline Step key_up(Key key) {
  return {Step::key_up, {}, 0, key, {}};
}
inline Step type_text(std::string text) {
  return {Step::text, {}, 0, Key::A, std::move(text)};
}

class GuiFrames {
 public:
  GuiFrames() {
    // Pictures are registered before the context is made from the table's address. Tests look them
    // up by these names.
    pictures.add("frame", {40, 40});
    pictures.add("tile", {40, 20});
    context = imgui::make_context({&pictures, &metrics, {}, {}});
  }

  // One frame: the steps as that frame's input events, then every pass over `draw`.
  void frame(const std::vector<Step>& steps, const std::function<void()>& draw) {
    // Has to come before the events, which then belong to this frame.
    input.begin_frame();
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::move:
          input.pointer_move(canvas_at(s.at));
          break;
        case Step::down:
          // A press or release first moves the pointer to its place, so no separate move step is
          // needed.
          input.pointer_move(canvas_at(s.at));
          input.pointer_button(0, true);
          break;
        case Step::up:
          input.pointer_move(canvas_at(s.at));
          input.pointer_button(0, false);
          break;
        case Step::scroll:
          input.scroll(s.amount);
          break;
        case Step::key_down:
          input.key_event(s.key, true);
          break;
        case Step::key_up:
          input.key_event(s.key, false);
          break;
        case Step::text:
          input.text_input(s.typed);
          break;
      }
    }
    // The clock advances once per frame, not per pass, so passes of one frame share the same time.
    time += 1.0 / 60.0;
    imgui::run_passes(*context, input, time, [&] {
      // Set again at the start of each pass, ahead of the controls that use it.
      if (skin != nullptr) imgui::set_skin(skin);
      draw();
    });
    imgui::end_frame(*context);
  }

  const imgui::DrawData& drawn() const { return imgui::draw_data(*context); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : drawn().commands) {
      if (c.kind == imgui::DrawCommand::Kind::text) out.emplace_back(drawn().text_of(c));
    }
    return out;
  }
  // Returns the first match in drawing order, or null if nothing drew that text. The pointer leads
  // into the draw list, so look it up again after another frame.
  const imgui::DrawCommand* text_command(std::string_view text) const {
    for (const auto& c : drawn().commands) {
      if (c.kind == imgui::DrawCommand::Kind::text && drawn().text_of(c) == text) return &c;
    }
    return nullptr;
  }

  // Pictures and metrics are declared ahead of the context that is given their addresses, so they
  // are built before it and destroyed after it.
  imgui::PictureTable pictures;
  imgui::FixedMetrics metrics;
  const imgui::Skin* skin = nullptr;
  imgui::ContextPtr context;
  Input input;
  double time = 0;
};

}  // namespace wf::test
