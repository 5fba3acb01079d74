#pragma once
// What the 3D pass draws: the scene-wide settings, the sun, the cameras and
// the drawable shapes. Each is a component a scene file can declare.

#include <vector>

#include "wf/core/component.h"
#include "wf/core/math.h"
#include "wf/core/reflect.h"

namespace wf {

class Engine;

// Scene-wide look: linear fog, the sky behind everything, the ambient light
// and how strongly surfaces reflect the sun.
class RenderSettings : public Component {
 public:
  WF_COMPONENT_TYPE(RenderSettings)
  bool fog = false;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  // Shown where nothing is drawn and the fog is off.
  Color skyColor{0.45f, 0.6f, 0.8f, 1};
  Color ambientColor{0.4f, 0.42f, 0.48f, 1};
  float ambientIntensity = 1;
  float reflectionIntensity = 1;

  // The first enabled settings of the running engine's active objects, or
  // null when no scene declares any.
  static RenderSettings* active();
};

// A directional light shining along its object's forward axis; the
// component's enabled flag switches it.
class Light : public Component {
 public:
  WF_COMPONENT_TYPE(Light)
  float intensity = 1;
  Color color{1, 1, 1, 1};
};

class Camera : public Component {
 public:
  WF_COMPONENT_TYPE(Camera)
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  // The enabled camera on the active object tagged "MainCamera", or null.
  static Camera* main(const Engine& engine);
};

enum class Primitive { box, sphere, capsule, cylinder, plane };
WF_ENUM_NAMES(Primitive, "box", "sphere", "capsule", "cylinder", "plane");

// A lit primitive of unit size, scaled by its transform: the box is 1 on
// each side, the sphere 1 across, the capsule and cylinder 1 across and 2
// tall, the plane 1 by 1 facing up.
class MeshRenderer : public Component {
 public:
  WF_COMPONENT_TYPE(MeshRenderer)
  Primitive primitive = Primitive::box;
  Color color{0.8f, 0.8f, 0.8f, 1};
};

// Ground as a height field in the object's frame: `columns` x `rows` grid
// points `cellSize` apart along +x and +z, heights row by row.
class GroundRenderer : public Component {
 public:
  WF_COMPONENT_TYPE(GroundRenderer)
  int columns = 0;
  int rows = 0;
  float cellSize = 1;
  std::vector<float> heights;
  Color color{0.35f, 0.5f, 0.25f, 1};

  bool valid() const;
  // The world height of the ground straight under (x, z), when it covers it.
  bool height_at(float x, float z, float& height) const;
};

// A flat translucent surface at its object's height, `size` across in x and z.
class WaterSurface : public Component {
 public:
  WF_COMPONENT_TYPE(WaterSurface)
  vec2 size{10, 10};
  Color tint{0.15f, 0.35f, 0.5f, 0.6f};
};

}  // namespace wf
