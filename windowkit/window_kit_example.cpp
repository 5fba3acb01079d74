#include "windowkit/window_kit_example.h"

#include <fmt/format.h>

#include "shell/pref_keys.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"
#include "wf/fight/fight_manager.h"
#include "wf/fight/fighter_info.h"
#include "wf/imgui/gui_system.h"
#include "windowkit/ui_elements.h"
#include "windowkit/ui_window.h"

namespace game {

namespace imgui = wf::imgui;

void WindowKitExample::describe(wf::TypeBuilder<WindowKitExample>& t) {
  t.field("skinFile", &WindowKitExample::skinFile);
  t.field("closeScene", &WindowKitExample::closeScene);
  t.field("loadingSeconds", &WindowKitExample::loadingSeconds);
  t.method("Close", &WindowKitExample::Close);
  t.method("ToggleFade", &WindowKitExample::ToggleFade);
}

WF_REGISTER_COMPONENT(WindowKitExample);

void WindowKitExample::on_start() {
  imgui::Context& gui = wf::engine().system<imgui::GuiSystem>().context();
  const imgui::Pictures* pictures = imgui::host_of(gui).pictures;
  std::string problem;
  const std::optional<std::string> text = wf::engine().data().read(skinFile, &problem);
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

  auto make = [&](int id, imgui::Rect rect, void (WindowKitExample::*draw)(int)) -> UIWindow& {
    return UIWindow::Create(rect, id, [this, draw](int window) { (this->*draw)(window); });
  };
  UIWindow& buttons = make(kButtons, {0, 0, 380, 690}, &WindowKitExample::DrawButtons);
  buttons.SetTitle("Buttons");
  buttons.SetDraggable(true);
  buttons.SetAnchor(Anchor::Left);
  buttons.SetPosition({10, -340});
  UIWindow& scrolling = make(kScrolling, {390, 100, 430, 440}, &WindowKitExample::DrawScrolling);
  scrolling.SetTitle("Reading");
  scrolling.SetDraggable(true);
  scrolling.SetAnchor(Anchor::TopLeft);  // beside the Buttons window, clear of a notch
  scrolling.SetFadeDuration(0.4f);
  scrolling.SetOnOpen([this] { ++shown_.opened; });
  scrolling.SetOnClose([this] { ++shown_.closed; });
  UIWindow& fighters = make(kFighters, {-470, -180, 460, 410}, &WindowKitExample::DrawFighters);
  fighters.SetTitle("Fighters");
  fighters.SetDraggable(true);
  fighters.SetAnchor(Anchor::Right);
  UIWindow& progress = make(kProgress, {-880, -136, 880, 130}, &WindowKitExample::DrawProgress);
  progress.SetAnchor(Anchor::BottomRight);
  UIWindow& controls = make(kControls, {-300, 0, 300, 170}, &WindowKitExample::DrawControls);
  controls.SetAnchor(Anchor::TopRight);
  UIWindow& status = make(kStatus, {-200, 58, 400, 60}, &WindowKitExample::DrawStatus);
  status.SetAnchor(Anchor::TopMiddle);
  status.SetBackground(false);
  status.SetUseFadeAnimation(false);
  for (const int id : {kButtons, kScrolling, kFighters, kProgress, kControls})
    UIWindow::Get(id)->Show();
  status.Show();
  start_routine(DriveLoadingBar());
}

void WindowKitExample::on_destroy() {
  UIWindow::ForgetAll();
}

void WindowKitExample::on_update() {
  if (spinner_) spinner_->Update(wf::engine().time().since_start());
}

void WindowKitExample::on_gui() {
  if (!skin_) return;
  imgui::run(wf::engine(), [this] {
    imgui::set_skin(skin_.get());
    UIWindow::DrawAll();
  });
}

void WindowKitExample::Close() {
  wf::engine().load_scene(closeScene);
}

void WindowKitExample::ToggleFade() {
  if (UIWindow* window = UIWindow::Get(kScrolling)) window->SetShowWindow(!window->ShowWindow());
}

wf::Routine WindowKitExample::DriveLoadingBar() {
  while (true) {
    const double start = wf::engine().time().since_start();
    while (wf::engine().time().since_start() - start < loadingSeconds) {
      shown_.progress =
          static_cast<float>((wf::engine().time().since_start() - start) / loadingSeconds);
      co_await wf::next_frame();
    }
    shown_.progress = 1;
    co_await wf::wait_seconds(0.5f);
  }
}

// The fight framework's fighter list outlives the campaign scene; the
// experience is the campaign's stored progress ("xp" + the fighter's index).
void WindowKitExample::ReadFighters() {
  const wf::fight::FightManager* manager = wf::fight::FightManager::instance();
  if (manager == nullptr) return;
  const wf::PrefStore& prefs = wf::engine().prefs();
  for (std::size_t i = 0; i < manager->fighters.size(); ++i) {
    const wf::fight::FighterInfo* info = manager->fighters[i].get();
    if (info == nullptr) continue;
    fighters_.push_back({info->fighterName, fmt::format("{:.0f}", info->speed),
                         fmt::format("{:.0f}", info->reach), fmt::format("{:.0f}", info->damage),
                         std::to_string(prefs.get_int(
                             keys::composite(keys::kExperiencePrefix, static_cast<int>(i))))});
  }
}

void WindowKitExample::DrawButtons(int) {
  if (UIElements::Button("Fight")) shown_.lastPressed = "Fight";
  imgui::begin_horizontal();
  if (UIElements::SmallButton("Shop")) shown_.lastPressed = "Shop";
  if (UIElements::SmallButton("Help", Align::Right)) shown_.lastPressed = "Help";
  imgui::end_horizontal();
  imgui::begin_horizontal();
  static constexpr const char* kTiny[] = {"Accept", "Decline", "Social", "Mail"};
  for (int i = 0; i < 4; ++i) {
    if (UIElements::TinyButton(static_cast<TinyButtons>(i))) shown_.lastPressed = kTiny[i];
  }
  imgui::end_horizontal();
  imgui::begin_horizontal();
  static constexpr const char* kIcons[] = {"Heart", "Plus", "Decline", "Star"};
  for (int i = 0; i < 4; ++i) {
    if (UIElements::IconButton(static_cast<IconButtons>(i))) shown_.lastPressed = kIcons[i];
  }
  imgui::end_horizontal();
  imgui::begin_horizontal();
  static constexpr const char* kArrows[] = {"Left", "Middle", "Right"};
  for (int i = 0; i < 3; ++i) {
    if (UIElements::ArrowButton(static_cast<ArrowButtons>(i))) shown_.lastPressed = kArrows[i];
  }
  imgui::end_horizontal();
  UIElements::Separator(Align::Center);
  imgui::space(4);
  shown_.sound = UIElements::Toggle(shown_.sound, "Sound");
  shown_.music = UIElements::Toggle(shown_.music, "Music", Align::Right);
  imgui::space(6);
  shown_.difficulty = UIElements::ToggleList(shown_.difficulty, difficulties_, 4);
}

void WindowKitExample::DrawScrolling(int) {
  shown_.playerName = UIElements::LabeledTextField(shown_.playerName, "Your name", {.width = 340});
  scroll_ = UIElements::BeginScrollView(scroll_, {.height = 190});
  UIElements::BoxTitle("The valley");
  UIElements::BoxText(
      "Wolves hold the northern ridge, boars the oak wood; the lynx keeps to the rocks above the "
      "river. "
      "<color=#ffcc55>Bears</color> wander where they please.");
  UIElements::Separator();
  for (int i = 1; i <= 12; ++i)
    UIElements::Label(fmt::format("Trail marker {}: {} paces to the camp", i, i * 120));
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
  UIElements::BeginTableBody(150);
  if (fighters_.empty()) {
    UIElements::BeginTableRow();
    UIElements::TableColumn("No fighters: open from the main menu");
    UIElements::EndTableRow();
  }
  for (std::size_t i = 0; i < fighters_.size(); ++i) {
    const FighterRow& row = fighters_[i];
    const RectInteraction hit = UIElements::BeginTableRow();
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
  const std::string picked =
      shown_.clickedRow >= 0 && shown_.clickedRow < static_cast<int>(fighters_.size())
          ? fighters_[static_cast<std::size_t>(shown_.clickedRow)].name
          : std::string("none");
  UIElements::Label(fmt::format("Picked: {}", picked));
  UIElements::TooltipBox("Rows light up under the pointer; a click picks the fighter.", 300);
}

void WindowKitExample::DrawProgress(int) {
  UIElements::LoadingBar({20, 26}, shown_.progress);
  if (spinner_) {
    imgui::begin_area({790, 30, 64, 64});
    spinner_->Draw({0, 0, 64, 64});
    imgui::end_area();
  }
}

void WindowKitExample::DrawControls(int) {
  imgui::begin_horizontal();
  if (UIElements::SmallButton("Fade")) ToggleFade();
  if (UIElements::SmallButton("Close")) Close();
  imgui::end_horizontal();
  UIElements::Label(fmt::format("opened {} closed {}", shown_.opened, shown_.closed));
}

void WindowKitExample::DrawStatus(int) {
  UIElements::Text(fmt::format("Pointer over window {}", UIWindow::MouseOverWindowId));
  if (spinner_)
    UIElements::Text(fmt::format("Spinner {}%", static_cast<int>(spinner_->Percentage)),
                     TextStyle::Two);
}

}  // namespace game
