#pragma once
// The 3D pass: the main camera's view of the shapes, the ground, the water
// and the particles, lit by one directional light with ambient light and
// linear fog. It draws into its own framebuffer, sized and multisampled as
// the quality level asks, and scales that onto the window's; the canvases
// are drawn over it afterwards.

#include <memory>
#include <string>

#include "wf/core/math.h"
#include "wf/core/quality.h"
#include "wf/render/render_quality.h"
#include "wf/render/renderer.h"
#include "wf/render/scene_batch.h"

namespace wf {
class Engine;
}

namespace wf::render {

class SceneRenderer {
 public:
  // Needs a current context. Null, with `problem` set, when the driver or
  // the shaders fail.
  static std::unique_ptr<SceneRenderer> create(GlProcLoader loader, std::string& problem);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Works out the main camera's view for a window's framebuffer `pixels`
  // in size, on the CPU with no driver call (a ground is triangulated here
  // only when it changes). False when there is no main camera.
  bool prepare(const Engine& engine, const QualityLevel& level, ivec2 pixels);
  // Fills the window's framebuffer with the view prepared last. False,
  // touching nothing, when there was none. Needs the context, and no
  // prepare() running at the same time; reads nothing of the engine.
  bool submit();
  // Draws a small picture with every program, state and copy a frame at
  // `level` uses into the window's framebuffer (`pixels` in size), so that
  // the driver compiles what it would compile on first use now, under
  // whatever the screen shows, and not in the first frame of the world.
  void warm_up(const QualityLevel& level, ivec2 pixels);

 private:
  struct Gl;
  SceneRenderer();
  bool draw_batch(const SceneBatch& batch, const RenderQuality& quality, ivec2 pixels);
  std::unique_ptr<Gl> gl_;
  SceneBatch batch_;  // kept from frame to frame, so that its lists keep their room
  bool prepared_ = false;
  RenderQuality quality_;
  ivec2 pixels_{0, 0};
};

}  // namespace wf::render
