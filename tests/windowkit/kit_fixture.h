/*
 * Lets a test run GUI code inside a real engine frame and then inspect the draw commands it
 * produced. SetUp starts the engine, registers the pictures, hands them to the GUI system, builds
 * the skin from them and attaches a probe, in that order because the later steps look up what the
 * earlier ones made. A test then calls frame(), which feeds the pointer steps to the input, puts
 * the drawing code into the probe and advances the engine once. Afterwards drawn() and the filters
 * built on it read the result of that latest frame, by picture name or by text.
 */
#pragma once
// An engine whose GUI measures text at half the font size per character,
// with a small skin of plain pictures, and a probe component whose GUI step
// runs the test's drawing code through every pass of a frame.

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/imgui/gui_system.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window.h"

namespace wf::test {

// The drawing code may run more than once per engine frame, so whatever it captures must bear
// repetition: a plain assignment keeps the last pass's value, while a push_back gathers one entry
// per pass.
class GuiProbe : public Component {
 public:
  WF_COMPONENT_TYPE(GuiProbe)
  std::function<void()> draw;
  void on_gui() override {
    if (draw) imgui::run(engine(), draw);
  }
};

// GUI coordinates (y down) of the 1280 x 720 screen as the input's canvas coordinates.
inline vec2 canvas_of(vec2 gui) {
  // The input counts y upwards, so a GUI point (100, 660) becomes (100, 60). The height is fixed
  // at 720 and has to match the test engine's screen.
  return {gui.x, 720.0f - gui.y};
}

// One pointer step in GUI coordinates. A down or up step also carries the pointer to `at` first,
// so no separate move is needed before a press.
struct Pointer {
  enum Kind { move, down, up } kind;
  vec2 at;
};
inline Pointer move_to(float x, float y) {
  return {Pointer::move, {x, y}};
}
inline Pointer press_at(float x, float y) {
  return {Pointer::down, {x, y}};
}
inline Pointer release_at(float x, float y) {
  return {Pointer::up, {x, y}};
}

class KitFixture : public EngineFixture {
 protected:
  void SetUp() override {
    start_engine();
    // The sizes matter to the tests, which derive expected rectangles from them: tiles of "hz" 40
    // wide, for example, fill a 200-wide gap with five. Changing one here means recomputing those
    // numbers.
    for (const auto& [name, size] :
         std::vector<std::pair<std::string, glm::ivec2>>{{"tl", {50, 60}},
                                                         {"tr", {50, 60}},
                                                         {"bl", {50, 40}},
                                                         {"br", {50, 40}},
                                                         {"hz", {40, 30}},
                                                         {"vt", {30, 40}},
                                                         {"tl2", {48, 40}},
                                                         {"bl2", {48, 12}},
                                                         {"hz2", {40, 34}},
                                                         {"mid", {8, 8}},
                                                         {"hl", {40, 70}},
                                                         {"hrep", {8, 53}},
                                                         {"plate", {96, 38}},
                                                         {"gloss", {64, 21}},
                                                         {"frame", {64, 64}},
                                                         {"fill", {704, 34}},
                                                         {"back", {756, 88}},
                                                         {"nib", {22, 14}},
                                                         {"sheet", {256, 128}}}) {
      pictures.add(name, size);
    }
    // The host gets the addresses of these members, not copies, so they must stay in place while
    // the engine draws.
    engine->system<imgui::GuiSystem>().set_host({&pictures, &metrics, {}, {}});
    build_skin();
    probe = &engine->create_object("Probe").add_component<GuiProbe>();
  }

  void holder(const char* style, const char* picture) {
    imgui::Style s;
    s.name = style;
    s.normal.background = pictures.find(picture);
    skin.add(s);
  }
  // Takes the style by value, so the caller can register one style under several names, as
  // build_skin does with `text` and `toggle`.
  void add(const char* name, imgui::Style s) {
    s.name = name;
    skin.add(s);
  }
  void build_skin() {
    for (const char* prefix : {"WindowBackground", "WindowBackground2"}) {
      // The titled frame has four different corner pictures, while the untitled one uses "tl2" for
      // both top corners and "bl2" for both bottom ones. A test can thus tell from the picture
      // names which frame was drawn.
      const bool titled = std::string(prefix) == "WindowBackground";
      const std::string p(prefix);
      holder((p + "BodyTopLeft").c_str(), titled ? "tl" : "tl2");
      holder((p + "BodyTopRight").c_str(), titled ? "tr" : "tl2");
      holder((p + "BodyBottomLeft").c_str(), titled ? "bl" : "bl2");
      holder((p + "BodyBottomRight").c_str(), titled ? "br" : "bl2");
      holder((p + "HorizontalRepeat").c_str(), titled ? "hz" : "hz2");
      holder((p + "VerticalRepeat").c_str(), "vt");
    }
    holder("WindowBackgroundMiddleRepeat", "mid");
    holder("WindowBackgroundHeaderLeft", "hl");
    holder("WindowBackgroundHeaderRight", "hl");
    holder("WindowBackgroundHeaderRepeat", "hrep");
    holder("WindowTitleBackground", "plate");
    holder("WindowTitleOverlay", "gloss");
    holder("tooltipAnchor", "nib");
    holder("LoadingBarBackground", "back");
    holder("LoadingBarFill", "fill");
    holder("buttonTextOverlay", "gloss");
    holder("smallButtonTextOverlay", "gloss");
    imgui::Style text;
    text.font_size = 20;  // 10 units per character, 24 per line
    text.normal.text = {1, 1, 1, 1};
    text.on_normal.text = {0, 0, 0, 1};
    add("WindowTitle", text);
    add("label", text);
    add("toggleText", text);
    add("tableText", text);
    add("tableHeaderText", text);
    add("LoadingBarText", text);
    // A different colour for each state except normal and on_normal's base pair would be lost if
    // these were shared, so a drawn text's colour reveals the state it was drawn in.
    imgui::Style words = text;
    words.normal.text = {1, 1, 1, 1};
    words.hover.text = {1, 1, 0, 1};
    words.active.text = {1, 0, 0, 1};
    words.on_normal.text = {0, 0, 0, 1};
    words.on_hover.text = {0, 0, 1, 1};
    words.on_active.text = {0, 1, 0, 1};
    add("buttonText", words);
    imgui::Style framed;
    framed.normal.background = pictures.find("frame");
    imgui::Style button = framed;
    button.fixed_height = 90;
    button.padding = {50, 50, 0, 0};
    add("button", button);
    imgui::Style window;
    window.padding = {30, 30, 100, 20};
    add("window", window);
    imgui::Style toggle = framed;
    toggle.fixed_width = toggle.fixed_height = 40;
    add("Toggle", toggle);
    add("radioToggle", toggle);
    imgui::Style box = framed;
    // With 12 at either side, a text 600 wide needs a box of 624. The overflow of 8 at either side
    // then draws the picture 16 wider than the box.
    box.padding = {12, 12, 8, 8};
    box.overflow = {8, 8, 4, 4};
    box.word_wrap = true;
    box.font_size = 20;
    add("tooltipBox", box);
    imgui::Style wrapped = text;
    wrapped.word_wrap = true;
    add("tooltipBoxText", wrapped);
    imgui::Style row;
    // Plain and hovered rows use different pictures, so counting "mid" finds only rows that are
    // not hovered.
    row.normal.background = pictures.find("mid");
    row.hover.background = pictures.find("frame");
    add("tableRow", row);
    imgui::Style separator;
    separator.fixed_width = 2;
    separator.stretch_height = true;
    add("tableSeparator", separator);
    add("tableHeaderSeparator", separator);
    imgui::Style scroll;
    scroll.stretch_width = true;
    add("tableScrollView", scroll);
  }

  // One frame: the pointer steps as its events, then the engine's frame with `draw` as the GUI.
  void frame(const std::vector<Pointer>& steps, std::function<void()> draw,
             float dt = 1.0f / 60.0f) {
    // The input's frame has to begin before the steps are fed, so that they count as this frame's
    // events. Moving ahead of the button change makes the press land at the step's own point. A
    // press and a release in one list give a click within a single frame.
    Input& input = engine->input();
    input.begin_frame();
    for (const Pointer& s : steps) {
      input.pointer_move(canvas_of(s.at));
      if (s.kind != Pointer::move) input.pointer_button(0, s.kind == Pointer::down);
    }
    // The skin is set again on each run, so the drawing code finds this fixture's styles. The
    // closure stays in the probe until the next call replaces it, and references it captured must
    // live as long as frames are run with it.
    probe->draw = [this, draw = std::move(draw)] {
      imgui::set_skin(&skin);
      draw();
    };
    engine->frame(dt);
  }

  const imgui::DrawData& drawn() const { return engine->system<imgui::GuiSystem>().draw_data(); }
  // What was drawn, less the keyboard highlight's ring.
  std::vector<const imgui::DrawCommand*> drawn_but_ring() const {
    std::vector<const imgui::DrawCommand*> out;
    for (const auto& c : drawn().commands) {
      // A command is left out only if it has no picture, is not text and has the highlight colour.
      // Other plain quads, such as a scroll bar's track, stay in. The pointers lead into the GUI
      // system's own draw data, so use them before running another frame.
      if (c.picture != nullptr || c.kind == imgui::DrawCommand::Kind::text ||
          c.color != imgui::kHighlightColor)
        out.push_back(&c);
    }
    return out;
  }
  // Returns copies in drawing order. The rectangles are those before clipping: a half-full loading
  // bar still reports its fill as 704 wide, and only the command's clip is narrower.
  std::vector<imgui::Rect> pictures_named(std::string_view name) const {
    std::vector<imgui::Rect> out;
    for (const auto& c : drawn().commands) {
      if (c.picture != nullptr && c.picture->name == name) out.push_back(c.rect);
    }
    return out;
  }
  // Matches the whole text exactly. A text drawn with a shadow is found twice, the shadow first.
  std::vector<const imgui::DrawCommand*> texts(std::string_view text) const {
    std::vector<const imgui::DrawCommand*> out;
    for (const auto& c : drawn().commands) {
      if (c.kind == imgui::DrawCommand::Kind::text && drawn().text_of(c) == text) out.push_back(&c);
    }
    return out;
  }

  imgui::PictureTable pictures;
  imgui::FixedMetrics metrics;
  imgui::Skin skin;
  GuiProbe* probe = nullptr;
};

}  // namespace wf::test
