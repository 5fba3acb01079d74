#include "wf/ui/focus_navigator.h"

#include <cmath>

#include "wf/core/engine.h"
#include "wf/ui/pointer_router.h"

namespace wf::ui {

namespace {

vec2 center_of(const Button& button) {
  return canvas_rect(button.object()).center();
}

// Visits the buttons of `object`'s active hierarchy in scene order. Nothing
// is copied on the way: the visitors change no objects.
template <typename Visit>
void for_each_button(const Object& object, Visit& visit) {
  if (!object.active_in_hierarchy()) return;
  for (const std::unique_ptr<Component>& component : object.components()) {
    if (auto* button = dynamic_cast<Button*>(component.get())) visit(*button);
  }
  for (const Transform* child : object.transform().children()) {
    for_each_button(child->object(), visit);
  }
}

}  // namespace

void FocusNavigator::describe(TypeBuilder<FocusNavigator>& t) {
  t.field("firstSelected", &FocusNavigator::firstSelected);
  t.field("dialogueFirst", &FocusNavigator::dialogueFirst);
  t.field("backButtons", &FocusNavigator::backButtons);
  t.field("highlightColor", &FocusNavigator::highlightColor);
}
WF_REGISTER_COMPONENT(FocusNavigator);

void FocusNavigator::on_update() {
  const Input& input = engine().input();
  // Enter confirms only a highlight that was already there when the frame
  // began: one a dialogue took this frame was not seen when the key went down.
  const bool settled = focused() != nullptr && focused() == settled_.get();
  if (input.key_down(Key::Up)) move({0, 1});
  if (input.key_down(Key::Down)) move({0, -1});
  if (input.key_down(Key::Left)) move({-1, 0});
  if (input.key_down(Key::Right)) move({1, 0});
  if (input.key_down(Key::Enter) && settled) confirm();
  if (input.key_down(Key::Escape)) back();
  settled_ = focused();
}

Button* FocusNavigator::focused() const {
  Button* button = focused_.get();
  if (button != nullptr && reachable(engine(), *button)) return button;
  return first_button();
}

std::vector<Button*> FocusNavigator::reachable_buttons() const {
  std::vector<Button*> buttons;
  auto keep = [&](Button& button) {
    if (reachable(engine(), button)) buttons.push_back(&button);
  };
  for_each_button(object(), keep);
  return buttons;
}

Button* FocusNavigator::first_button() const {
  for (const ObjectRef& safe : dialogueFirst) {
    Button* chosen = safe ? safe->get_component<Button>() : nullptr;
    if (chosen != nullptr && reachable(engine(), *chosen)) return chosen;
  }
  if (firstSelected) {
    Button* chosen = firstSelected->get_component<Button>();
    if (chosen != nullptr && reachable(engine(), *chosen)) return chosen;
  }
  // Top row first (within a unit), then leftmost.
  Button* best = nullptr;
  vec2 best_center{0, 0};
  auto consider = [&](Button& button) {
    if (!reachable(engine(), button)) return;
    const vec2 c = center_of(button);
    const bool higher = best == nullptr || c.y > best_center.y + 1;
    const bool same_row_lefter =
        best != nullptr && std::abs(c.y - best_center.y) <= 1 && c.x < best_center.x;
    if (higher || same_row_lefter) {
      best = &button;
      best_center = c;
    }
  };
  // Walked in place rather than through reachable_buttons(): this runs
  // every frame the highlight is drawn, and must not allocate.
  for_each_button(object(), consider);
  return best;
}

void FocusNavigator::move(vec2 direction) {
  const Button* current = focused();
  if (current == nullptr) return;
  const vec2 from = center_of(*current);
  const vec2 way = glm::normalize(direction);
  Button* best = nullptr;
  float best_score = 0;
  for (Button* button : reachable_buttons()) {
    if (button == current) continue;
    const vec2 offset = center_of(*button) - from;
    const float along = glm::dot(offset, way);
    if (along < 1) continue;
    // Sideways distance counts double, so the button straight ahead wins
    // over a nearer one off to the side.
    const float across = std::abs(offset.x * way.y - offset.y * way.x);
    const float score = along + 2 * across;
    if (best == nullptr || score < best_score) {
      best = button;
      best_score = score;
    }
  }
  if (best != nullptr) focused_ = best;
}

void FocusNavigator::confirm() {
  if (Button* current = focused()) current->click();
}

bool FocusNavigator::back() {
  return click_first_reachable(engine(), backButtons);
}

}  // namespace wf::ui
