#pragma once
// The credits screen.

#include "wf/fight/screen.h"

namespace wf::fight {

class CreditsScreen : public Screen {
 public:
  WF_COMPONENT_TYPE(CreditsScreen)
  void on_shown() override;
  void on_confirm() override;
  void Back();
};

}  // namespace wf::fight
