#pragma once
// The world's health bar: a filled image showing the player's health as a
// share of what it started with.

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class HealthBar : public wf::Component {
 public:
  WF_COMPONENT_TYPE(HealthBar)

  wf::Ref<wf::ui::Image> fill;

  void on_start() override;
  void on_update() override;

 private:
  wf::ObjectRef player_;
  float full_ = 100;
};

}  // namespace game
