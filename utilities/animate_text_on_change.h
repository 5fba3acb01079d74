#pragma once
// Fires the animation trigger "Go" of its object's state machine when the
// text of its object's label changes. The text is compared once per physics
// step, so any number of changes between two steps fire once, and a text
// changed and changed back between two steps fires nothing. The text the
// label has at the start step never fires.

#include <string>

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class AnimateTextOnChange : public wf::Component {
 public:
  WF_COMPONENT_TYPE(AnimateTextOnChange)
  static constexpr const char* kTrigger = "Go";

  void on_start() override;
  void on_physics_step() override;

 private:
  std::string lastText;
  wf::Ref<wf::ui::Label> t;
};

}  // namespace game
