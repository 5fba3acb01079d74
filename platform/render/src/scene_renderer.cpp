/*
 * Draws a SceneBatch with OpenGL into a framebuffer of its own, then copies the picture to the
 * window. create() loads the GL functions and builds the programs and fixed meshes. For each frame
 * prepare() copies what it needs from the engine into batch_ and the ground meshes, and submit()
 * draws those copies without reading the engine again. The two share that state without a lock, so
 * they must not overlap. Drawing goes opaque first, then blended, then present; warm_up() sends a
 * made-up batch down the same path.
 */
#include "wf/render/scene_renderer.h"

#include <array>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <string>
#include <vector>

#include "gl_api.h"
#include "gl_program.h"
#include "mesh_shapes.h"
#include "scene_shaders.h"
#include "wf/render/scene_batch.h"

namespace wf::render {

namespace {

// Primitive values index the `primitives` array directly, so this must exceed the largest of them.
constexpr int kPrimitiveCount = 5;

// build() describes this layout to GL by offset and size, so a change of field needs a matching
// change there.
struct BlendedVertex {
  vec3 position;
  vec2 uv;
  glm::vec4 colour;
};

// Holds plain GL names with no destructor: copies share the same objects, and Gl::release must be
// called to free them.
struct Mesh {
  GLuint vertex_array = 0;
  GLuint buffer = 0;
  GLuint index_buffer = 0;  // 0 draws the vertices in order
  GLsizei count = 0;        // indices, or vertices without them
};

// A triangle list as its distinct vertices and the indices that repeat them,
// so that a shared corner is shaded once rather than once per triangle.
struct IndexedTriangles {
  std::vector<MeshVertex> vertices;
  std::vector<GLushort> indices;
};

// Vertices merge only when position and normal both match exactly, so a corner where faces with
// different normals meet stays split. Two triangles of a flat square go from 6 vertices to 4, with
// indices such as 0 1 2 0 2 3. Indices are 16-bit, so a shape may have at most 65536 distinct
// vertices.
IndexedTriangles indexed(const std::vector<MeshVertex>& triangles) {
  const auto key = [](const MeshVertex& v) {
    return std::array<float, 6>{v.position.x, v.position.y, v.position.z,
                                v.normal.x,   v.normal.y,   v.normal.z};
  };
  IndexedTriangles out;
  std::map<std::array<float, 6>, GLushort> seen;
  out.indices.reserve(triangles.size());
  for (const MeshVertex& v : triangles) {
    // The offered index is that of the next new vertex; try_emplace ignores it when the key is
    // already there and returns the earlier one.
    const auto [at, added] = seen.try_emplace(key(v), static_cast<GLushort>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(at->second);
  }
  return out;
}

// A ground's triangles, made again only when the ground changes, and
// uploaded once for the frames that draw it unchanged.
struct GroundMesh {
  // These four fields are the shape last turned into triangles, kept so that follow() can tell
  // whether the ground differs.
  int columns = 0;
  int rows = 0;
  float cell_size = 0;
  std::vector<float> heights;
  Color colour;
  std::vector<MeshVertex> vertices;  // waiting for their upload
  bool changed = false;
  Mesh mesh;

  // Takes the ground's shape when it differs from the one kept.
  void follow(const GroundRenderer& ground) {
    // The colour is sent as a uniform with each draw, so a change of colour alone needs no new
    // triangles.
    colour = ground.color;
    // Compares the heights one by one, which costs far less than rebuilding and uploading. Any
    // further ground field that shapes the triangles must join this test, or its changes would not
    // be drawn.
    if (columns == ground.columns && rows == ground.rows && cell_size == ground.cellSize &&
        heights == ground.heights) {
      return;
    }
    columns = ground.columns;
    rows = ground.rows;
    cell_size = ground.cellSize;
    heights = ground.heights;
    vertices = ground_triangles(ground);
    // Makes no GL call: draw_opaque uploads the vertices later. A second change before that draw
    // simply replaces the waiting ones.
    changed = true;
  }
};

}  // namespace

// Owns the GL objects, so it must be destroyed while the context that made them is still current.
struct SceneRenderer::Gl {
  GlApi api;
  GLuint lit = 0;
  GLuint blended = 0;
  // GL ignores writes to location -1, so a uniform the linker dropped does no harm.
  GLint model_uniform = -1;
  GLint normal_uniform = -1;
  GLint colour_uniform = -1;
  GLint point_count_uniform = -1;
  GLint point_place_uniform = -1;
  GLint point_colour_uniform = -1;
  std::array<Mesh, kPrimitiveCount> primitives;
  std::vector<GroundMesh> grounds;  // in the order of the batch's grounds
  Mesh quads;
  std::vector<BlendedVertex> blended_vertices;
  int max_samples = 0;
  // The pass's own framebuffer, and a plain one its samples resolve into.
  GLuint frame = 0, frame_colour = 0, frame_depth = 0;
  GLuint resolved = 0, resolved_colour = 0;
  glm::ivec2 frame_size{0};
  // No request has -1 samples, so the first ensure_targets call cannot match.
  int frame_samples = -1;

  ~Gl() {
    // If loading the functions failed there is nothing to delete with.
    if (api.DeleteProgram == nullptr) return;
    api.DeleteProgram(lit);
    api.DeleteProgram(blended);
    for (Mesh& mesh : primitives) release(mesh);
    for (GroundMesh& ground : grounds) release(ground.mesh);
    release(quads);
    release_targets();
  }

  // Leaves the names in the mesh as they were, so it must not be drawn after this.
  void release(Mesh& mesh) const {
    api.DeleteBuffers(1, &mesh.buffer);
    api.DeleteBuffers(1, &mesh.index_buffer);
    api.DeleteVertexArrays(1, &mesh.vertex_array);
  }

  // GL skips the name 0, so this may run before any target exists or twice in a row. The zeroed
  // `frame` also tells ensure_targets to build anew.
  void release_targets() {
    api.DeleteFramebuffers(1, &frame);
    api.DeleteFramebuffers(1, &resolved);
    const std::array<GLuint, 3> buffers{frame_colour, frame_depth, resolved_colour};
    api.DeleteRenderbuffers(3, buffers.data());
    frame = frame_colour = frame_depth = resolved = resolved_colour = 0;
  }

  bool build(std::string& problem) {
    const std::string lit_fragment =
        std::string(kLitFragmentHead) + std::string(kFogFunction) + std::string(kLitFragmentMain);
    const std::string blended_fragment = std::string(kBlendedFragmentHead) +
                                         std::string(kFogFunction) +
                                         std::string(kBlendedFragmentMain);
    // When a later step fails, the destructor deletes whatever was already made.
    lit = link_program(api, kLitVertex, lit_fragment, "the lit 3D", problem);
    if (lit == 0) return false;
    blended = link_program(api, kBlendedVertex, blended_fragment, "the blended 3D", problem);
    if (blended == 0) return false;
    // These are set for each mesh drawn, so their locations are looked up once here; those set
    // once per pass are looked up by name at that time.
    model_uniform = api.GetUniformLocation(lit, "u_model");
    normal_uniform = api.GetUniformLocation(lit, "u_normal_model");
    colour_uniform = api.GetUniformLocation(lit, "u_colour");
    point_count_uniform = api.GetUniformLocation(lit, "u_point_count");
    point_place_uniform = api.GetUniformLocation(lit, "u_point_place");
    point_colour_uniform = api.GetUniformLocation(lit, "u_point_colour");
    api.GetIntegerv(GL_MAX_SAMPLES, &max_samples);

    for (int p = 0; p < kPrimitiveCount; ++p) {
      Mesh& mesh = primitives[static_cast<std::size_t>(p)];
      // Leaves the new vertex array and vertex buffer bound, which the uploads below rely on.
      make_mesh_arrays(mesh);
      const IndexedTriangles shape = indexed(primitive_triangles(static_cast<Primitive>(p)));
      api.BufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(MeshVertex)),
                     shape.vertices.data(), GL_STATIC_DRAW);
      api.GenBuffers(1, &mesh.index_buffer);
      // The vertex array records the element buffer binding, so it must still be bound here;
      // draw_lit then needs to bind the vertex array alone.
      api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.index_buffer);
      api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shape.indices.size() * sizeof(GLushort)),
                     shape.indices.data(), GL_STATIC_DRAW);
      mesh.count = static_cast<GLsizei>(shape.indices.size());
    }

    api.GenVertexArrays(1, &quads.vertex_array);
    api.BindVertexArray(quads.vertex_array);
    api.GenBuffers(1, &quads.buffer);
    api.BindBuffer(GL_ARRAY_BUFFER, quads.buffer);
    const auto stride = static_cast<GLsizei>(sizeof(BlendedVertex));
    // Each attribute remembers the buffer bound at this moment. draw_blended can therefore refill
    // the buffer without describing the layout again.
    attribute(0, 3, stride, offsetof(BlendedVertex, position));
    attribute(1, 2, stride, offsetof(BlendedVertex, uv));
    attribute(2, 4, stride, offsetof(BlendedVertex, colour));
    return true;
  }

  void attribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) const {
    api.EnableVertexAttribArray(index);
    api.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
  }

  void make_mesh_arrays(Mesh& mesh) const {
    api.GenVertexArrays(1, &mesh.vertex_array);
    api.BindVertexArray(mesh.vertex_array);
    api.GenBuffers(1, &mesh.buffer);
    api.BindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    attribute(0, 3, stride, offsetof(MeshVertex, position));
    attribute(1, 3, stride, offsetof(MeshVertex, normal));
  }

  GLuint renderbuffer(GLenum format, int samples, glm::ivec2 size) const {
    GLuint buffer = 0;
    api.GenRenderbuffers(1, &buffer);
    api.BindRenderbuffer(GL_RENDERBUFFER, buffer);
    // With 0 samples this gives ordinary single-sample storage, as the resolve target needs.
    api.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return buffer;
  }

  // (Re)makes the framebuffers when the size or the samples change. False
  // when the driver cannot make them complete.
  bool ensure_targets(glm::ivec2 size, int samples) {
    // A failed attempt leaves `frame` at 0, so asking again with the same size and samples tries
    // again instead of reporting success.
    if (size == frame_size && samples == frame_samples && frame != 0) return true;
    release_targets();
    frame_size = size;
    frame_samples = samples;
    api.GenFramebuffers(1, &frame);
    api.BindFramebuffer(GL_FRAMEBUFFER, frame);
    frame_colour = renderbuffer(GL_RGBA8, samples, size);
    api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                frame_colour);
    frame_depth = renderbuffer(GL_DEPTH_COMPONENT24, samples, size);
    api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frame_depth);
    bool complete = api.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // GL cannot resolve samples and change the size in one blit, so a multisampled frame needs a
    // plain target of its own size in between.
    if (samples > 0) {
      api.GenFramebuffers(1, &resolved);
      api.BindFramebuffer(GL_FRAMEBUFFER, resolved);
      resolved_colour = renderbuffer(GL_RGBA8, 0, size);
      api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  resolved_colour);
      complete = complete && api.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) release_targets();
    return complete;
  }

  // Uniform calls act on the program in use, so this must run before the pass sets uniforms of its
  // own.
  void set_common(GLuint program, const SceneBatch& batch) const {
    api.UseProgram(program);
    const glm::mat4 view_projection = batch.camera.projection * batch.camera.view;
    api.UniformMatrix4fv(api.GetUniformLocation(program, "u_view_projection"), 1, GL_FALSE,
                         glm::value_ptr(view_projection));
    const vec3 eye = batch.camera.position;
    api.Uniform3f(api.GetUniformLocation(program, "u_eye"), eye.x, eye.y, eye.z);
    api.Uniform3f(api.GetUniformLocation(program, "u_fog"), batch.fog.start, batch.fog.end,
                  batch.fog.on ? 1.0f : 0.0f);
    const Color f = batch.fog.colour;
    api.Uniform3f(api.GetUniformLocation(program, "u_fog_colour"), f.r, f.g, f.b);
  }

  void draw_lit(const Mesh& mesh, const glm::mat4& model, Color colour) const {
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a model
    // scaled by (2, 1, 1) scales its normals by (0.5, 1, 1).
    const glm::mat4 normal_model = glm::transpose(glm::inverse(model));
    api.UniformMatrix4fv(model_uniform, 1, GL_FALSE, glm::value_ptr(model));
    api.UniformMatrix4fv(normal_uniform, 1, GL_FALSE, glm::value_ptr(normal_model));
    api.Uniform4f(colour_uniform, colour.r, colour.g, colour.b, colour.a);
    api.BindVertexArray(mesh.vertex_array);
    if (mesh.index_buffer != 0) {
      api.DrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
    } else {
      api.DrawArrays(GL_TRIANGLES, 0, mesh.count);
    }
  }

  // The set's count must not exceed kMaxPointLightsPerDraw, the size of both arrays, and its
  // indices must belong to this batch. The fourth component of `place` carries the light's range.
  void set_point_lights(const SceneBatch& batch, const LightSet& set) const {
    std::array<glm::vec4, kMaxPointLightsPerDraw> place{};
    std::array<glm::vec4, kMaxPointLightsPerDraw> colour{};
    for (int i = 0; i < set.count; ++i) {
      const PointLightData& light = batch.point_lights[set.index[static_cast<std::size_t>(i)]];
      place[static_cast<std::size_t>(i)] = glm::vec4(light.position, light.range);
      colour[static_cast<std::size_t>(i)] = glm::vec4(light.colour, 0);
    }
    // Sent even when it is 0; otherwise this draw would keep the lights of the one before.
    api.Uniform1i(point_count_uniform, set.count);
    if (set.count == 0) return;
    api.Uniform4fv(point_place_uniform, set.count, glm::value_ptr(place[0]));
    api.Uniform4fv(point_colour_uniform, set.count, glm::value_ptr(colour[0]));
  }

  void draw_opaque(const SceneBatch& batch) {
    set_common(lit, batch);
    api.Uniform3f(api.GetUniformLocation(lit, "u_to_light"), batch.to_light.x, batch.to_light.y,
                  batch.to_light.z);
    api.Uniform3f(api.GetUniformLocation(lit, "u_light"), batch.light.x, batch.light.y,
                  batch.light.z);
    api.Uniform3f(api.GetUniformLocation(lit, "u_ambient"), batch.ambient.x, batch.ambient.y,
                  batch.ambient.z);
    api.Uniform1f(api.GetUniformLocation(lit, "u_reflection"), batch.reflection);
    for (const MeshDraw& draw : batch.meshes) {
      set_point_lights(batch, draw.lights);
      draw_lit(primitives[static_cast<std::size_t>(draw.primitive)], draw.model, draw.colour);
    }
    // The lists may differ in length: prepare() never shrinks `grounds`, and the batch from
    // warm_up() has no grounds at all.
    const std::size_t ground_count = std::min(batch.grounds.size(), grounds.size());
    for (std::size_t i = 0; i < ground_count; ++i) {
      GroundMesh& ground = grounds[i];
      // Buffers are made on a ground's first draw, as prepare() leaves GL alone.
      if (ground.mesh.vertex_array == 0) make_mesh_arrays(ground.mesh);
      api.BindVertexArray(ground.mesh.vertex_array);
      if (ground.changed) {
        // The array buffer binding is not part of the vertex array, so binding that above does not
        // select this buffer for the upload.
        api.BindBuffer(GL_ARRAY_BUFFER, ground.mesh.buffer);
        api.BufferData(GL_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(ground.vertices.size() * sizeof(MeshVertex)),
                       ground.vertices.data(), GL_STATIC_DRAW);
        // The count must outlive the vertices, which are emptied once GL has its copy; later
        // frames draw from the count alone.
        ground.mesh.count = static_cast<GLsizei>(ground.vertices.size());
        ground.vertices = {};
        ground.changed = false;
      }
      set_point_lights(batch, batch.grounds[i].lights);
      draw_lit(ground.mesh, batch.grounds[i].model, ground.colour);
    }
  }

  void draw_blended(const SceneBatch& batch) {
    if (batch.blended.empty()) return;
    std::vector<BlendedVertex>& vertices = blended_vertices;
    vertices.clear();
    for (const BlendedQuad& quad : batch.blended) {
      const glm::vec4 c(quad.colour.r, quad.colour.g, quad.colour.b, quad.colour.a);
      // Splits each quad along the diagonal from corner 0 to corner 2, so 10 quads become 60
      // vertices. They stay in the batch's order, which is what makes the blending come out right.
      for (const std::size_t i : {0, 1, 2, 0, 2, 3}) {
        vertices.push_back({quad.corners[i], quad.uv[i], c});
      }
    }
    set_common(blended, batch);
    api.Enable(GL_BLEND);
    // The framebuffer keeps its opaque alpha under translucent quads.
    api.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Depth is still tested, so opaque shapes hide the quads behind them, but quads do not write
    // depth and so cannot cut holes in one another.
    api.DepthMask(GL_FALSE);
    api.BindVertexArray(quads.vertex_array);
    api.BindBuffer(GL_ARRAY_BUFFER, quads.buffer);
    // Giving the buffer new storage each time spares the driver from waiting for a draw that still
    // reads the old data.
    api.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(vertices.size() * sizeof(BlendedVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    api.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    // Clearing depth obeys this mask too: left off, the next frame's clear would keep the old
    // depth.
    api.DepthMask(GL_TRUE);
  }

  // Resolves the samples, then scales the picture onto the window's framebuffer.
  void present(glm::ivec2 pixels) const {
    GLuint source = frame;
    if (frame_samples > 0) {
      api.BindFramebuffer(GL_READ_FRAMEBUFFER, frame);
      api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
      api.BlitFramebuffer(0, 0, frame_size.x, frame_size.y, 0, 0, frame_size.x, frame_size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
      source = resolved;
    }
    api.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    api.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes are copied pixel for pixel; a 960x540 frame on a 1920x1080 window is stretched
    // with linear filtering.
    api.BlitFramebuffer(0, 0, frame_size.x, frame_size.y, 0, 0, pixels.x, pixels.y,
                        GL_COLOR_BUFFER_BIT, frame_size == pixels ? GL_NEAREST : GL_LINEAR);
    api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
};

SceneRenderer::SceneRenderer() : gl_(std::make_unique<Gl>()) {}

// Defined here because destroying the unique_ptr needs the complete Gl type.
SceneRenderer::~SceneRenderer() = default;

// The context must be current, since build() makes GL objects at once. On failure the half-built
// renderer is destroyed and the caller gets nullptr.
std::unique_ptr<SceneRenderer> SceneRenderer::create(GlProcLoader loader, std::string& problem) {
  std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
  if (!renderer->gl_->api.load(loader, problem) || !renderer->gl_->build(problem)) return nullptr;
  return renderer;
}

bool SceneRenderer::prepare(const Engine& engine, const QualityLevel& level, glm::ivec2 pixels) {
  // Cleared first, so that after a failed prepare() submit() returns false instead of drawing an
  // older frame.
  prepared_ = false;
  // A window with no area has nothing to show, and a height of 0 would divide by zero in the
  // aspect.
  if (pixels.x <= 0 || pixels.y <= 0) return false;
  quality_ = render_quality(level, gl_->max_samples);
  pixels_ = pixels;
  const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
  if (!build_scene_batch(engine, aspect, quality_, batch_)) return false;
  std::vector<GroundMesh>& grounds = gl_->grounds;
  // Only grows: dropping an entry would lose its GL names without freeing them. Entries are
  // matched by position, so grounds that change places are rebuilt.
  if (grounds.size() < batch_.grounds.size()) grounds.resize(batch_.grounds.size());
  for (std::size_t i = 0; i < batch_.grounds.size(); ++i) {
    grounds[i].follow(*batch_.grounds[i].ground);
  }
  prepared_ = true;
  return true;
}

bool SceneRenderer::submit() {
  return prepared_ && draw_batch(batch_, quality_, pixels_);
}

void SceneRenderer::warm_up(const QualityLevel& level, glm::ivec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  // A small shape and a translucent quad in the middle of the view, lit by a
  // point light, in fog: every program, state and copy a frame uses.
  SceneBatch batch;
  batch.fog = {true, 0, 10, {0.5f, 0.5f, 0.5f, 1}};
  batch.light = vec3(1);
  batch.point_lights.push_back({vec3(0), vec3(1), 1});
  MeshDraw shape{Primitive::box, glm::scale(glm::mat4(1), vec3(0.25f)), {1, 1, 1, 1}, {}};
  shape.lights.count = 1;
  batch.meshes.push_back(shape);
  batch.blended.push_back(
      {{vec3(-0.2f, -0.2f, 0), vec3(0.2f, -0.2f, 0), vec3(0.2f, 0.2f, 0), vec3(-0.2f, 0.2f, 0)},
       {vec2(0), vec2(1, 0), vec2(1), vec2(0, 1)},
       {1, 1, 1, 0.5f},
       1,
       0});
  // This also writes to the window's framebuffer, so a real frame should follow. The targets it
  // makes can serve that frame if size and samples agree.
  draw_batch(batch, render_quality(level, gl_->max_samples), pixels);
}

bool SceneRenderer::draw_batch(const SceneBatch& batch, const RenderQuality& quality,
                               glm::ivec2 pixels) {
  Gl& gl = *gl_;
  const glm::ivec2 size = scaled_size(pixels, quality.resolution_scale);
  // A driver that refuses multisampled targets still gets the picture.
  if (!gl.ensure_targets(size, quality.samples) && !gl.ensure_targets(size, 0)) return false;

  const GlApi& api = gl.api;
  // Needed even right after ensure_targets, which may leave the resolve target bound or return
  // without binding anything.
  api.BindFramebuffer(GL_FRAMEBUFFER, gl.frame);
  api.Viewport(0, 0, size.x, size.y);
  api.ClearColor(batch.clear.r, batch.clear.g, batch.clear.b, 1);
  api.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  api.Disable(GL_SCISSOR_TEST);
  // draw_blended leaves blending on, so it has to go off before the next opaque pass.
  api.Disable(GL_BLEND);
  api.Disable(GL_CULL_FACE);
  api.Enable(GL_DEPTH_TEST);
  api.DepthFunc(GL_LEQUAL);
  // Opaque shapes go first: the quads need their depth to test against and their colours to blend
  // over.
  gl.draw_opaque(batch);
  gl.draw_blended(batch);
  api.Disable(GL_DEPTH_TEST);
  gl.present(pixels);
  return true;
}

}  // namespace wf::render
