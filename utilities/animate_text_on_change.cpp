/*
 * Remembers the label's text at the start step, then compares it on each physics step and cues the
 * state machine on a difference. The label is looked up once, the machine at each change.
 */
#include "utilities/animate_text_on_change.h"

#include "wf/animation/state_machine.h"
#include "wf/core/log.h"
#include "wf/core/object.h"

namespace game {

void AnimateTextOnChange::describe(wf::TypeBuilder<AnimateTextOnChange>&) {}
WF_REGISTER_COMPONENT(AnimateTextOnChange);

void AnimateTextOnChange::on_start() {
  t = get_component<wf::ui::Label>();
  if (const wf::ui::Label* label = t.get()) lastText = label->text;
}

void AnimateTextOnChange::on_physics_step() {
  const wf::ui::Label* label = t.get();
  if (label == nullptr || label->text == lastText) return;
  // Stored before the machine is looked up, so an object without one warns once per change rather
  // than on every step.
  lastText = label->text;
  auto* machine = get_component<wf::animation::AnimationStateMachine>();
  if (machine == nullptr) {
    wf::log::warning("AnimateTextOnChange on \"{}\" has no animation state machine to cue",
                     object().path());
    return;
  }
  machine->set_trigger(kTrigger);
}

}  // namespace game
