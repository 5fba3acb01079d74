/*
 * Runs a demonstration screen of the window kit: four paged windows, a loading bar and a strip of
 * controls. Starting up parses the skin, creates the windows and starts the routine that moves the
 * bar. Each GUI pass then sets the skin, lays the windows out again if the screen has changed, and
 * has UIWindow draw them, which calls back into the Draw methods here. Those keep what the player
 * did in shown_, while page_ and pages_ decide which windows are visible. The sizes in WindowSize
 * are worked out by hand from what the Draw methods lay out, so the two must change together.
 */
#include "windowkit/window_kit_example.h"

#include <fmt/format.h>

#include <algorithm>

#include "shell/pref_keys.h"
#include "wf/core/engine.h"
#include "wf/core/input.h"
#include "wf/core/log.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fighter_info.h"
#include "wf/imgui/gui_system.h"
#include "windowkit/capitals.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window.h"

namespace game {

namespace imgui = wf::imgui;

namespace {
// Read by both WindowSize and DrawScrolling, so the window grows with the view.
constexpr float kTrailHeight = 150;  // the reading window's scroll view
}  // namespace

void WindowKitExample::describe(wf::TypeBuilder<WindowKitExample>& t) {
  t.field("skinFile", &WindowKitExample::skinFile);
  t.field("closeScene", &WindowKitExample::closeScene);
  t.field("loadingSeconds", &WindowKitExample::loadingSeconds);
  t.method("Back", &WindowKitExample::Back);
  t.method("ToggleFade", &WindowKitExample::ToggleFade);
  t.method("NextPage", &WindowKitExample::NextPage);
}

WF_REGISTER_COMPONENT(WindowKitExample);

// A failure on the way to the skin leaves skin_ null and no window made; on_gui then does nothing.
void WindowKitExample::on_start() {
  imgui::Context& gui = wf::engine().system<imgui::GuiSystem>().context();
  const imgui::Pictures* pictures = imgui::host_of(gui).pictures;
  std::string problem;
  const std::optional<std::string> text = wf::engine().data().read(skinFile, &problem);
  // With the text read, only the pictures can be what is absent, hence the choice of message.
  if (!text || pictures == nullptr) {
    wf::log::error("WindowKitExample: no skin: {}", text ? "no pictures" : problem);
    return;
  }
  try {
    skin_ = std::make_unique<imgui::Skin>(imgui::Skin::parse(*text, skinFile, *pictures));
  } catch (const std::exception& e) {
    wf::log::error("WindowKitExample: {}", e.what());
    return;
  }
  spinner_ = std::make_unique<UIAnimation>(pictures->find("kit/spinner"), 4, 2);
  spinner_->FPS = 12;
  ReadFighters();
  // Marker 3 reads 360 paces.
  for (int i = 1; i <= 12; ++i)
    trail_.push_back(fmt::format("Trail marker {}: {} paces to the camp", i, i * 120));

  // Sizes and places come from Arrange in the first GUI pass.
  auto make = [&](int id, const char* title, void (WindowKitExample::*draw)(int)) -> UIWindow& {
    // The callback holds this, so the windows must not outlive the component; on_destroy sees to
    // that. Create throws if the id is still registered.
    UIWindow& window =
        UIWindow::Create({0, 0, 1, 1}, id, [this, draw](int shown) { (this->*draw)(shown); });
    window.SetTitle(title);
    // An untitled window has no band to drag it by and stays where Arrange puts it.
    window.SetDraggable(*title != 0);
    window.SetAnchor(Anchor::TopLeft);
    return window;
  };
  make(kScrolling, "Reading", &WindowKitExample::DrawScrolling).SetFadeDuration(0.4f);
  // Counted as a fade in begins, while closing counts only when a fade out has run to its end.
  // Hide the window and show it again halfway, and opened rises by one but closed does not.
  UIWindow::Get(kScrolling)->SetOnOpen([this] { ++shown_.opened; });
  UIWindow::Get(kScrolling)->SetOnClose([this] { ++shown_.closed; });
  make(kChoices, "Choices", &WindowKitExample::DrawChoices);
  make(kButtons, "Buttons", &WindowKitExample::DrawButtons);
  make(kFighters, "Fighters", &WindowKitExample::DrawFighters);
  make(kProgress, "", &WindowKitExample::DrawProgress).SetAnchor(Anchor::BottomRight);
  UIWindow& controls = make(kControls, "", &WindowKitExample::DrawControls);
  controls.SetBackground(false);
  // Comes before Show, which would otherwise start a fade. It also sets the opacity to 1, where a
  // new window has 0.
  controls.SetUseFadeAnimation(false);
  controls.Show();
  // This window and the controls are on no page, so they are shown here; the other four are shown
  // by the first Arrange.
  UIWindow::Get(kProgress)->Show();
  start_routine(DriveLoadingBar());
}

void WindowKitExample::on_destroy() {
  // Drops every window of the engine's registry, not just the ones made here, and with them the
  // callbacks that point at this object.
  UIWindow::ForgetAll();
}

void WindowKitExample::on_update() {
  if (spinner_) spinner_->Update(wf::engine().time().since_start());
}

void WindowKitExample::on_gui() {
  if (!skin_) return;
  imgui::run(wf::engine(), [this] {
    // Must precede Arrange, which measures text in the skin's styles.
    imgui::set_skin(skin_.get());
    Arrange();
    UIWindow::DrawAll();
    // Escape that no window used (a text field being edited uses it).
    const imgui::Event& e = imgui::current_event();
    if (e.type == imgui::EventType::key_down && e.key == static_cast<int>(wf::Key::Escape)) Back();
  });
}

void WindowKitExample::Back() {
  wf::fight::FightManager::StartNextAt(wf::fight::ScreenKind::options);
  wf::engine().load_scene(closeScene);
}

void WindowKitExample::ToggleFade() {
  // True before the first Arrange, when there are no pages yet.
  if (page_ >= static_cast<int>(pages_.size())) return;
  const std::vector<int>& shown = pages_[static_cast<std::size_t>(page_)];
  // If at least one window of the page is showing, all are hidden; otherwise all are shown. With
  // one of three open, the first press closes it and the second opens all three. ShowWindow gives
  // the state last asked for, not the opacity, so a press during a fade turns it back.
  const bool any = std::any_of(shown.begin(), shown.end(), [](int id) {
    const UIWindow* window = UIWindow::Get(id);
    return window != nullptr && window->ShowWindow();
  });
  for (const int id : shown) {
    if (UIWindow* window = UIWindow::Get(id)) window->SetShowWindow(!any);
  }
}

void WindowKitExample::NextPage() {
  // Wraps from the last page to the first; the check also avoids a remainder by zero.
  if (!pages_.empty()) ShowPage((page_ + 1) % static_cast<int>(pages_.size()));
}

void WindowKitExample::ShowPage(int page) {
  page_ = page;
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    for (const int id : pages_[p]) {
      // Asking for the state a window already has is harmless: at most it makes a fade that ends
      // on its first step, without calling the open or close callback.
      if (UIWindow* window = UIWindow::Get(id)) window->SetShowWindow(static_cast<int>(p) == page);
    }
  }
}

namespace {

// Depends on the current skin, so it is meaningful only inside a GUI pass.
glm::vec2 natural(std::string_view text, const char* style) {
  return imgui::calc_size(text, nullptr, imgui::style(style));
}

// Room a titled window's frame takes around its content, and an untitled one's.
constexpr glm::vec2 kTitledFrame{72, 134};
constexpr glm::vec2 kFrame{72, 96};
constexpr float kSlack = 10;  // rounding of the layout's margins
constexpr float kGap = 8;     // between windows, and from the safe area's edges

}  // namespace

// Gives the outer size, frame included. Buttons depend on round_rows_, so that must be set before
// asking for theirs.
glm::vec2 WindowKitExample::WindowSize(int id) const {
  const float thumb = imgui::thumb_size();
  const auto small = [&](std::string_view text) {
    // With a thumb size of 40, a text measuring 90 by 30 gives 94 by 52: the height is raised to
    // 48, then both gain 4.
    const glm::vec2 n = natural(upper(text), "smallButton");
    return glm::vec2(std::max(n.x, thumb + 8) + 4, std::max(n.y, thumb + 8) + 4);
  };
  const auto toggle = [&](std::string_view text, float box, float space) {
    return space + box + natural(text, "toggleText").x;
  };
  switch (id) {
    case kButtons: {
      const glm::vec2 fight = natural("FIGHT", "button");
      const glm::vec2 fight_size{std::max(fight.x, thumb + 32), std::max(fight.y, thumb + 33)};
      const glm::vec2 shop = small("Shop"), help = small("Help");
      const imgui::Style& tiny = imgui::style("tinyButton");
      const imgui::Picture* icon = imgui::style("tinyButtonAccept").normal.background;
      const glm::vec2 n = imgui::calc_size("", icon, tiny);
      const glm::vec2 tiny_size{std::max(n.x, thumb + 8) + 4, std::max(n.y, thumb + 8) + 4};
      const float round = std::max(64.0f, thumb);
      // Four icons and three arrows: seven across in one row, or four above three. At 64 each that
      // is 448 by 64 or 256 by 128.
      const float rounds = round_rows_ == 1 ? 7 * round : 4 * round;
      // The widest of the rows in DrawButtons decides.
      const float width = std::max({fight_size.x + shop.x + help.x, 4 * tiny_size.x, rounds});
      const float height = std::max(fight_size.y, shop.y) + tiny_size.y + round_rows_ * round;
      // Its rows' margins are counted above: little slack across.
      return kTitledFrame + glm::vec2(width + 4, height + kSlack);
    }
    case kChoices: {
      float list = 0;
      // Three items with texts 60 wide take 3 * (14 + 36 + 60 + 4) = 342.
      for (const std::string& item : difficulties_) list += toggle(item, 36, 14) + 4;
      const float width = std::max(toggle("Sound", 40, 9) + toggle("Music", 40, 9) + 9, list);
      const float height = 2 * std::max(40.0f, thumb) + 16 + 4;
      return kTitledFrame + glm::vec2(width, height) + kSlack;
    }
    case kScrolling:
      // For a thumb size of 40 the content is 358 by 265 and the window 440 by 409.
      return kTitledFrame + glm::vec2(358, 23 + std::max(40.0f, thumb) + kTrailHeight + 8 + 44) +
             kSlack;
    case kFighters: {
      // The same row height as in DrawFighters, whose table body is two rows high.
      const float row = std::max(thumb, 34.0f) + 2;
      return kTitledFrame + glm::vec2(388, 36 + 2 * row + 6 + 30 + 62) + kSlack;
    }
    case kProgress:
      return {880, 130};
    case kControls: {
      const glm::vec2 fade = small("Fade"), back = small("Back"), more = small("More");
      // At least 290 wide for the two lines of text under the buttons, which also account for the
      // extra height.
      return {std::max(fade.x + back.x + more.x, 290.0f) + kSlack, fade.y + 48 + kSlack};
    }
    default:
      return {0, 0};
  }
}

// The loading bar takes the bottom right corner and the screen's controls
// the rest of the bottom, or the top when the bottom is too narrow for both.
// The other windows go left to right in columns, one under another where
// they fit, in the space left; a window that fits no more starts a page.
void WindowKitExample::Arrange() {
  const Arranged now{imgui::screen_size(), imgui::safe_area(), imgui::thumb_size()};
  // Without this return every pass would put the windows back, undoing any drag, and would show
  // again a page that ToggleFade had hidden.
  if (now.screen == arranged_.screen && now.safe == arranged_.safe && now.thumb == arranged_.thumb)
    return;
  arranged_ = now;
  const imgui::Rect safe = now.safe;
  const glm::vec2 progress = WindowSize(kProgress);
  const glm::vec2 controls = WindowSize(kControls);
  const auto place = [](int id, glm::vec2 position, glm::vec2 size) {
    UIWindow* window = UIWindow::Get(id);
    // Positions are relative to the window's anchor, which Draw adds.
    window->SetPosition(position);
    window->SetSize(size);
  };
  // Measured back from the bottom right corner: a bar of 880 by 130 goes to -888, -138 and so ends
  // 8 short of both edges.
  place(kProgress, -progress - kGap, progress);
  imgui::Rect free{safe.x + kGap, safe.y + kGap, safe.width - 2 * kGap, safe.height - 2 * kGap};
  UIWindow* controls_window = UIWindow::Get(kControls);
  // Controls 300 wide need 300 + 8 + 880 + 16 = 1204 to stand beside the bar.
  if (controls.x + kGap + progress.x + 2 * kGap <= safe.width) {
    controls_window->SetAnchor(Anchor::BottomLeft);
    place(kControls, {kGap, -controls.y - kGap}, controls);
    free.height -= std::max(progress.y, controls.y) + kGap;
  } else {
    controls_window->SetAnchor(Anchor::TopRight);
    place(kControls, {-controls.x - kGap, kGap}, controls);
    // The controls take a strip off the top here and the bar one off the bottom, so the height
    // loses both.
    free.y += controls.y + kGap;
    free.height -= controls.y + kGap + progress.y + kGap;
  }
  // The round buttons in one row, unless that keeps the buttons and the
  // fighters from sharing a page that two rows would let them share.
  const auto share_a_page = [&] {
    const glm::vec2 buttons = WindowSize(kButtons);
    return buttons.x + kGap + WindowSize(kFighters).x <= free.width && buttons.y <= free.height;
  };
  // Set before each question, since share_a_page measures the buttons with it. When two rows do
  // not help either, it goes back to one. DrawButtons reads the final value.
  round_rows_ = 1;
  if (!share_a_page()) {
    round_rows_ = 2;
    if (!share_a_page()) round_rows_ = 1;
  }
  pages_.assign(1, {});
  float column_x = free.x, column_width = 0, next_y = free.y;
  for (const int id : {kScrolling, kChoices, kButtons, kFighters}) {
    const glm::vec2 size = WindowSize(id);
    glm::vec2 at{column_x, next_y};
    // Starts a new column for the first window of a page, or when this one is too tall or too wide
    // for the space under the last.
    if (pages_.back().empty() || next_y + size.y > free.y_max() ||
        column_x + size.x > free.x_max()) {
      // In a free space of 900 by 500 at 0, 0, a window of 440 by 409 leaves no height for one of
      // 300 by 244, which opens a column at 448. One 524 wide that does not fit below it would
      // start at 756 and pass the right edge, so it opens a page.
      at = {column_x + column_width + kGap, free.y};
      if (pages_.back().empty()) at.x = free.x;
      // The check for an empty page lets a window wider than the whole space be placed anyway,
      // without leaving a blank page before it.
      if (at.x + size.x > free.x_max() && !pages_.back().empty()) {
        pages_.emplace_back();
        at.x = free.x;
      }
      column_x = at.x;
      column_width = 0;
    }
    // The layout is in screen coordinates, but a top left anchor adds the safe area's origin on
    // drawing. With that origin at x 44, the first column is at 52 and is stored as 8.
    place(id, at - safe.position(), size);
    pages_.back().push_back(id);
    // The widest window so far, so that the next column clears them all.
    column_width = std::max(column_width, size.x);
    next_y = at.y + size.y + kGap;
  }
  // A layout with fewer pages may no longer have the current one: the third page of three becomes
  // the second of two.
  ShowPage(std::min(page_, static_cast<int>(pages_.size()) - 1));
}

wf::Routine WindowKitExample::DriveLoadingBar() {
  while (true) {
    const double start = wf::engine().time().since_start();
    // A duration of zero skips the loop, and with it the division.
    while (wf::engine().time().since_start() - start < loadingSeconds) {
      shown_.progress =
          static_cast<float>((wf::engine().time().since_start() - start) / loadingSeconds);
      co_await wf::next_frame();
    }
    shown_.progress = 1;
    // Holds the full bar for half a second. It also hands control back once per round, without
    // which a zero duration would loop forever.
    co_await wf::wait_seconds(0.5f);
  }
}

// The fight framework's fighter list outlives the campaign scene; the
// experience is the campaign's stored progress ("xp" + the fighter's index).
void WindowKitExample::ReadFighters() {
  const wf::fight::FightManager* manager = wf::fight::FightManager::instance();
  // The list stays empty, and DrawFighters puts a message in its place.
  if (manager == nullptr) return;
  const wf::PrefStore& prefs = wf::engine().prefs();
  for (std::size_t i = 0; i < manager->fighters.size(); ++i) {
    const wf::fight::FighterInfo* info = manager->fighters[i].get();
    if (info == nullptr) continue;
    // The experience key uses i, the place in the manager's list, not the row. If slot 1 is null,
    // row 1 shows fighter 2 with the experience stored for 2.
    fighters_.push_back({info->fighterName, fmt::format("{:.0f}", info->speed),
                         fmt::format("{:.0f}", info->reach), fmt::format("{:.0f}", info->damage),
                         std::to_string(prefs.get_int(
                             keys::composite(keys::kExperiencePrefix, static_cast<int>(i))))});
  }
}

void WindowKitExample::DrawButtons(int) {
  imgui::begin_horizontal();
  if (UIElements::Button("Fight")) shown_.lastPressed = "Fight";
  if (UIElements::SmallButton("Shop")) shown_.lastPressed = "Shop";
  if (UIElements::SmallButton("Help", Align::Right)) shown_.lastPressed = "Help";
  imgui::end_horizontal();
  imgui::begin_horizontal();
  static constexpr const char* kTiny[] = {"Accept", "Decline", "Social", "Mail"};
  for (int i = 0; i < 4; ++i) {
    // The names must stand in the order of the enum's values, as i serves for both; the same goes
    // for the two lists below.
    if (UIElements::TinyButton(static_cast<TinyButtons>(i))) shown_.lastPressed = kTiny[i];
  }
  imgui::end_horizontal();
  imgui::begin_horizontal();
  static constexpr const char* kIcons[] = {"Heart", "Plus", "Decline", "Star"};
  for (int i = 0; i < 4; ++i) {
    if (UIElements::IconButton(static_cast<IconButtons>(i))) shown_.lastPressed = kIcons[i];
  }
  // Puts the arrows on a row of their own, as WindowSize counted them.
  if (round_rows_ > 1) {
    imgui::end_horizontal();
    imgui::begin_horizontal();
  }
  static constexpr const char* kArrows[] = {"Left", "Middle", "Right"};
  for (int i = 0; i < 3; ++i) {
    if (UIElements::ArrowButton(static_cast<ArrowButtons>(i))) shown_.lastPressed = kArrows[i];
  }
  imgui::end_horizontal();
}

void WindowKitExample::DrawChoices(int) {
  imgui::begin_horizontal();
  // A control takes the present value and returns the new one, so each result must be stored or
  // the click is lost.
  shown_.sound = UIElements::Toggle(shown_.sound, "Sound");
  shown_.music = UIElements::Toggle(shown_.music, "Music", Align::Right);
  imgui::end_horizontal();
  UIElements::Separator(Align::Center);
  imgui::space(4);
  imgui::begin_horizontal();  // the list's items side by side
  shown_.difficulty = UIElements::ToggleList(shown_.difficulty, difficulties_, 4);
  imgui::end_horizontal();
}

void WindowKitExample::DrawScrolling(int) {
  shown_.playerName = UIElements::LabeledTextField(shown_.playerName, "Your name", {.width = 340});
  // The trail scrolls inside a fixed height, so its length does not affect the window's size.
  scroll_ = UIElements::BeginScrollView(scroll_, {.height = kTrailHeight});
  UIElements::BoxTitle("The valley");
  UIElements::BoxText(
      "Wolves hold the northern ridge, boars the oak wood; the lynx keeps to the rocks above the "
      "river. "
      "<color=#ffcc55>Bears</color> wander where they please.");
  UIElements::Separator();
  for (const std::string& marker : trail_) UIElements::Label(marker);
  UIElements::ImageBox("portraits/wolf");
  UIElements::EndScrollView();
  UIElements::Text("Scroll the trail; drag windows by their title", TextStyle::Two);
}

void WindowKitExample::DrawFighters(int) {
  UIElements::BeginTable(1);
  UIElements::BeginTableHeader();
  UIElements::TableColumn("Fighter", 110);
  UIElements::TableColumn("Speed");
  UIElements::TableColumn("Reach");
  UIElements::TableColumn("Damage");
  UIElements::TableColumn("XP");
  UIElements::EndTableHeader();
  UIElements::BeginTableBody(2 * (std::max(imgui::thumb_size(), 34.0f) + 2));
  if (fighters_.empty()) {
    UIElements::BeginTableRow();
    UIElements::TableColumn("No fighters: open from the main menu");
    UIElements::EndTableRow();
  }
  for (std::size_t i = 0; i < fighters_.size(); ++i) {
    const FighterRow& row = fighters_[i];
    const RectInteraction hit = UIElements::BeginTableRow();
    // An index into fighters_, read again below for the name.
    if (hit.Click) shown_.clickedRow = static_cast<int>(i);
    UIElements::TableColumn(row.name);
    UIElements::TableColumn(row.speed);
    UIElements::TableColumn(row.reach);
    UIElements::TableColumn(row.damage);
    UIElements::TableColumn(row.xp);
    UIElements::EndTableRow();
  }
  UIElements::EndTableBody();
  UIElements::EndTable();
  // An index outside the list, as when nothing has been picked, reads "none".
  const std::string_view picked =
      shown_.clickedRow >= 0 && shown_.clickedRow < static_cast<int>(fighters_.size())
          ? std::string_view(fighters_[static_cast<std::size_t>(shown_.clickedRow)].name)
          : std::string_view("none");
  UIElements::Label(line("Picked: {}", picked));
  UIElements::TooltipBox("Rows light up under the pointer; a click picks the fighter.", 300);
}

void WindowKitExample::DrawProgress(int) {
  UIElements::LoadingBar({20, 26}, shown_.progress);
  if (spinner_) {
    // Ends at x 854, inside the fixed width of 880 that WindowSize gives.
    imgui::begin_area({790, 30, 64, 64});
    spinner_->Draw({0, 0, 64, 64});
    imgui::end_area();
  }
}

void WindowKitExample::DrawControls(int) {
  imgui::begin_horizontal();
  if (UIElements::SmallButton("Fade")) ToggleFade();
  if (UIElements::SmallButton("Back")) Back();
  if (UIElements::SmallButton("More")) NextPage();
  imgui::end_horizontal();
  // Pages count from 0 inside and from 1 on screen.
  UIElements::Label(line("Page {} of {}: opened {} closed {}", page_ + 1, pages_.size(),
                         shown_.opened, shown_.closed));
  UIElements::Text(line("Pointer over window {}, spinner {}%", UIWindow::MouseOverWindowId(),
                        spinner_ ? static_cast<int>(spinner_->Percentage) : 0),
                   TextStyle::Two);
}

}  // namespace game
