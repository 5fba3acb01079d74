#pragma once
// Entry points that show and hide the object they sit on, for buttons to
// bind (a dialogue's close button, a panel's toggle).

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace wf::ui {

class ObjectSwitch : public Component {
 public:
  WF_COMPONENT_TYPE(ObjectSwitch)
  void Show();
  void Hide();
  void Toggle();
};

}  // namespace wf::ui
