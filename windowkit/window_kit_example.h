#pragma once
// The toolkit's example screen: windows anchored to the screen's edges and
// corners, draggable windows, fades with their callbacks, every button and
// toggle kind, a toggle list, scroll views with long content, tooltips, a
// text field, the loading bar driven by a routine, a sprite-sheet animation
// and a table of the campaign's fighters. Back (or Escape) goes back to the
// Options screen of `closeScene`; a keyboard highlight sits on one control
// from the start, the arrows move it and Enter clicks it.
//
// Every control is a thumb's size at the display's density, so the windows
// are laid out for the screen they are on: the loading bar along the bottom,
// the screen's own controls beside it (or along the top where the screen is
// too narrow), and the other windows side by side in the space left, over as
// many pages as they need without covering one another; the More button
// shows the next page. They are laid out again when the screen's shape or
// density changes.
//
// It owns the toolkit's windows: they are made at start and forgotten when
// the screen goes.

#include <fmt/format.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/imgui/style.h"
#include "windowkit/ui_animation.h"

namespace game {

class WindowKitExample : public wf::Component {
 public:
  WF_COMPONENT_TYPE(WindowKitExample)

  std::string skinFile = "scenes/windowkit_skin.json";
  int closeScene = 1;
  float loadingSeconds = 4;  // one sweep of the loading bar

  void on_start() override;
  void on_update() override;
  void on_gui() override;
  void on_destroy() override;

  // Entry points for buttons and scripts.
  void Back();
  void ToggleFade();  // fades the page's windows out, or back in
  void NextPage();

  // What the screen shows, for tests and the dump.
  struct Shown {
    bool sound = true, music = false;
    int difficulty = 1;
    std::string playerName = "Wildfighter";
    std::string lastPressed;
    int opened = 0, closed = 0;
    int clickedRow = -1;
    float progress = 0;
  };
  const Shown& shown() const { return shown_; }
  // The windows of each page, as last laid out, and the page shown.
  const std::vector<std::vector<int>>& pages() const { return pages_; }
  int page() const { return page_; }

  // Window ids. The controls window has no frame and shows the status lines.
  static constexpr int kButtons = 1401, kScrolling = 1402, kFighters = 1403, kProgress = 1404,
                       kControls = 1405, kChoices = 1406;

 private:
  struct FighterRow {
    std::string name, speed, reach, damage, xp;
  };
  wf::Routine DriveLoadingBar();
  void ReadFighters();
  void DrawButtons(int id);
  void DrawScrolling(int id);
  void DrawFighters(int id);
  void DrawProgress(int id);
  void DrawControls(int id);
  void DrawChoices(int id);
  // Inside a GUI pass: the windows' sizes for the display's thumb size, and
  // where they go in its safe area.
  glm::vec2 WindowSize(int id) const;
  void Arrange();
  void ShowPage(int page);

  // A line of text made in a pass, in a buffer whose room is kept: valid
  // until the next line (the GUI copies what it draws).
  template <typename... Args>
  std::string_view line(fmt::format_string<Args...> format, Args&&... args) {
    line_.clear();
    fmt::format_to(std::back_inserter(line_), format, std::forward<Args>(args)...);
    return line_;
  }

  std::unique_ptr<wf::imgui::Skin> skin_;
  std::vector<std::string> trail_;  // the reading window's markers
  std::string line_;
  std::unique_ptr<UIAnimation> spinner_;
  std::vector<FighterRow> fighters_;
  std::vector<std::string> difficulties_{"Easy", "Normal", "Hard"};
  glm::vec2 scroll_{0, 0};
  Shown shown_;
  struct Arranged {
    glm::vec2 screen{0, 0};
    wf::imgui::Rect safe;
    float thumb = 0;
  } arranged_;
  std::vector<std::vector<int>> pages_;
  int page_ = 0;
  int round_rows_ = 1;  // rows of the buttons window's round buttons
};

}  // namespace game
