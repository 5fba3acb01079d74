/*
 * Gives the game's screens their common behaviour: a highlighted entry in a list, key and stick
 * navigation, confirm and back, and delayed music and sound. on_shown() clears the navigation
 * state, and run_standard_shown_steps() then sets the first highlight and queues the clips. From
 * there on_update() turns input into one press per axis and hands it to the navigation, confirm
 * and back steps, until closing_ is set.
 */
#include "wf/fight/screen.h"

#include "wf/core/engine.h"
#include "wf/fight/fight_manager.h"
#include "wf/ui/canvas.h"
#include "wf/ui/pointer_router.h"

namespace wf::fight {

std::string_view screen_kind_name(ScreenKind kind) {
  constexpr auto names = wf_enum_names(ScreenKind{});
  const auto i = static_cast<std::size_t>(kind);
  // The enum value serves as an index; one outside the table, negative ones included after the
  // cast, gives "unknown".
  return i < names.size() ? names[i] : "unknown";
}

void Screen::describe(TypeBuilder<Screen>& t) {
  t.field("music", &Screen::music);
  t.field("sound", &Screen::sound);
  t.field("delayBeforePlayingMusic", &Screen::delayBeforePlayingMusic);
  t.field("stopPreviousSoundEffectsOnLoad", &Screen::stopPreviousSoundEffectsOnLoad);
  t.field("selectables", &Screen::selectables);
  t.field("firstSelectable", &Screen::firstSelectable);
  t.field("backSelectables", &Screen::backSelectables);
  t.method("SelectOption", &Screen::on_option_selected);
}
WF_REGISTER_COMPONENT(Screen);

FightManager* Screen::manager() const {
  return FightManager::instance();
}

void Screen::on_shown() {
  highlighted_ = -1;
  const Input& input = engine().input();
  // An axis already held when the screen appears does not count as a press.
  last_horizontal_ = input.axis_raw("Horizontal");
  last_vertical_ = input.axis_raw("Vertical");
  horizontal_press_ = 0;
  vertical_press_ = 0;
}

void Screen::run_standard_shown_steps() {
  if (!selectables.empty()) highlight(firstSelectable);
  play_screen_clips();
}

void Screen::play_screen_clips() {
  FightManager* m = manager();
  if (m == nullptr) return;
  if (stopPreviousSoundEffectsOnLoad) m->StopAllSounds();
  // The screen may be gone when the delay ends, so the actions hold a Ref and test it, carry their
  // own copy of the clip, and look the manager up again.
  const Ref<Screen> self(this);
  if (!music.empty()) {
    m->DelayAction(
        [self, clip = music] {
          FightManager* later = FightManager::instance();
          if (self && later != nullptr) later->PlayScreenMusic(clip);
        },
        delayBeforePlayingMusic);
  }
  if (!sound.empty()) {
    m->DelayAction(
        [self, clip = sound] {
          FightManager* later = FightManager::instance();
          if (self && later != nullptr) later->PlayScreenSound(clip);
        },
        delayBeforePlayingMusic);
  }
}

void Screen::highlight(int index) {
  if (selectables.empty()) return;
  const int count = static_cast<int>(selectables.size());
  // Wraps at both ends, since % keeps the sign in C++. With 4 entries, -1 gives (-1 + 4) % 4 = 3
  // and 4 gives 0.
  highlighted_ = ((index % count) + count) % count;
  for (int i = 0; i < count; ++i) {
    Object* target = selectables[static_cast<std::size_t>(i)].get();
    if (target == nullptr) continue;
    ui::Outline* outline = target->get_component<ui::Outline>();
    // Outlines are added on first use, then switched so that just the highlighted entry shows its
    // own.
    if (outline == nullptr) outline = &target->add_component<ui::Outline>();
    outline->set_enabled(i == highlighted_);
  }
}

void Screen::on_navigation_step() {
  // Up is +1 on the axis and earlier in the list.
  if (vertical_press() != 0 && !selectables.empty()) highlight(highlighted_ - vertical_press());
}

void Screen::on_option_selected(int option) {
  // Also registered as SelectOption, so the index may come from outside this class.
  if (option < 0 || option >= static_cast<int>(selectables.size())) return;
  Object* target = selectables[static_cast<std::size_t>(option)].get();
  if (target == nullptr) return;
  if (ui::Button* button = target->get_component<ui::Button>()) button->click();
}

void Screen::on_confirm() {
  if (highlighted_ >= 0) on_option_selected(highlighted_);
}

void Screen::on_back() {
  ui::click_first_reachable(engine(), backSelectables);
}

namespace {
// The press of one navigation axis this frame: a key of the axis that went
// down (even if it was let go within the frame), else the axis leaving its
// rest position (the on-screen stick, a script's override).
int press_of(const Input& input, std::string_view axis, float& last) {
  // Readings within 0.5 of rest count as rest. An axis going 0, 0.8, 0.8 yields 1 on the second
  // reading and 0 on the third; a swing from 0.8 to -0.8 yields -1 at once.
  const auto sign = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
  const float now = input.axis_raw(axis);
  const int tapped = input.axis_pressed(axis);
  const int current = sign(now);
  const int left_rest = current != 0 && current != sign(last) ? current : 0;
  // Stored even when a tap decides the result, or the same push would count again next frame.
  last = now;
  return tapped != 0 ? tapped : left_rest;
}
}  // namespace

void Screen::on_update() {
  if (closing_) return;
  const Input& input = engine().input();
  horizontal_press_ = press_of(input, "Horizontal", last_horizontal_);
  vertical_press_ = press_of(input, "Vertical", last_vertical_);
  // Navigation runs after both presses are read and before Enter, so a confirm in the same frame
  // acts on the entry just moved to.
  on_navigation_step();
  if (input.key_down(Key::Enter)) on_confirm();
  if (input.key_down(Key::Escape)) on_back();
}

}  // namespace wf::fight
