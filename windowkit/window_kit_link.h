#pragma once
// The way into the window toolkit's example screen: a button's action that
// loads the scene with build index `scene`.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class WindowKitLink : public wf::Component {
 public:
  WF_COMPONENT_TYPE(WindowKitLink)

  int scene = 3;

  void Open();
};

}  // namespace game
