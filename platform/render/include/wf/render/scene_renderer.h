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

  // Fills the window's framebuffer (`pixels` in size) with the main
  // camera's view. False, touching nothing, when there is no main camera.
  bool draw(const Engine& engine, const QualityLevel& level, ivec2 pixels);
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
};

}  // namespace wf::render
