#pragma once
// A flickering light: after every frame's updates, while the light on its
// object (a `Light`, or else a `PointLight` lamp) is enabled, its intensity
// chases a new random goal between 0 and 7 at the rate `smooth` per second.

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/render/light.h"
#include "wf/render/point_light.h"

namespace game {

class LightFlickering : public wf::Component {
 public:
  WF_COMPONENT_TYPE(LightFlickering)

  float smooth = 5;

  void on_start() override;
  void on_after_update() override;

 private:
  // The intensity to flicker this frame, or null while the light is off.
  float* intensity();

  wf::Ref<wf::render::Light> light_;
  wf::Ref<wf::render::PointLight> lamp_;
};

// One flicker step: `intensity` moved toward `goal` by `rate` × `dt`, the
// factor clamped to [0, 1].
float flicker(float intensity, float goal, float rate, float dt);

}  // namespace game
