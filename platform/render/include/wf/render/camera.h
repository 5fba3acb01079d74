#pragma once
// The view the 3D pass draws from: a perspective camera looking along its
// object's forward axis.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace wf {
class Engine;
}

namespace wf::render {

class Camera : public Component {
 public:
  WF_COMPONENT_TYPE(Camera)
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The enabled camera on the active object tagged "MainCamera", or null.
  static Camera* main(const Engine& engine);
};

}  // namespace wf::render
