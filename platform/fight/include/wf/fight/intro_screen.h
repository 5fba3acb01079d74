#pragma once
// The intro screen shown at start.

#include "wf/fight/screen.h"

namespace wf::fight {

class IntroScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(IntroScreen)
  float duration = 2;
  void on_shown() override;
  void on_confirm() override;
  void Skip();
};

}  // namespace wf::fight
