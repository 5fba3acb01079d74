#pragma once
// The fight display's rage button: `tovik` shows it only while the meter is
// full, when the special move works, `onenable` shows it whenever it is enabled. Both find the
// button by its tag when they hold no reference to it.
//
// The two switches of the one button stay together, sharing its tag:
//   tovik, onenable  registered in campaign/rage_button.cpp

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

inline constexpr const char* kRageTag = "Rage";

class tovik : public wf::Component {
 public:
  WF_COMPONENT_TYPE(tovik)
  wf::ObjectRef btn;
  wf::Ref<wf::ui::Image> img;

  static constexpr float kShownFrom = 1.0f;

  void on_start() override;
  void on_physics_step() override;
};

class onenable : public wf::Component {
 public:
  WF_COMPONENT_TYPE(onenable)
  wf::ObjectRef btn;

  void on_enable() override;
};

}  // namespace game
