/*
 * Draws the canvas as one indexed batch through OpenGL. prepare() paints the engine's state into a
 * vertex list and copies the atlas's pending pixels; submit() then uploads both and issues the
 * draw, using the size remembered from prepare(). The two are separate so that they may run on
 * different threads, with the copied pixels as the handover. Creation, submission, reading back
 * and destruction all need the GL context to be current.
 */
#include "wf/render/renderer.h"

#include <cstddef>
#include <string_view>

#include "gl_api.h"
#include "gl_program.h"

namespace wf::render {

namespace {

constexpr Color kBackground{0.03f, 0.035f, 0.06f, 1};

// Everything after the #version line; both languages accept it as written.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Both factors are premultiplied, since the vertex shader has already scaled the colour by its
// alpha, so the product is premultiplied as the blend function in submit() expects. Red at alpha
// 0.5 arrives as (0.5, 0, 0, 0.5).
constexpr std::string_view kFragmentShader = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_atlas;
layout(location = 0) out vec4 o_color;
void main() {
  o_color = texture(u_atlas, v_uv) * v_color;
}
)";

}  // namespace

struct Renderer::Gl {
  GlApi api;
  GLuint program = 0;
  // OpenGL ignores a uniform set at location -1.
  GLint screen_uniform = -1;
  GLuint vertex_array = 0;
  GLuint vertex_buffer = 0;
  GLuint index_buffer = 0;
  GLuint atlas_texture = 0;

  // Without loaded functions no object was ever made. Names still at 0 are ignored by the delete
  // calls, so a build that stopped at the program needs no special case.
  ~Gl() {
    if (api.DeleteProgram == nullptr) return;
    api.DeleteProgram(program);
    api.DeleteBuffers(1, &vertex_buffer);
    api.DeleteBuffers(1, &index_buffer);
    api.DeleteVertexArrays(1, &vertex_array);
    api.DeleteTextures(1, &atlas_texture);
  }

  bool build_program(std::string& problem) {
    program = link_program(api, kVertexShader, kFragmentShader, "the canvas", problem);
    if (program == 0) return false;
    screen_uniform = api.GetUniformLocation(program, "u_screen");
    // Uniform1i acts on the program in use, so this must come first. The 0 is the texture unit,
    // matching GL_TEXTURE0 in submit().
    api.UseProgram(program);
    api.Uniform1i(api.GetUniformLocation(program, "u_atlas"), 0);
    return true;
  }

  void build_buffers(int atlas_side) {
    api.GenVertexArrays(1, &vertex_array);
    // Bound before the rest because the vertex array records the index buffer binding and the
    // attribute layout. submit() then gets both back by binding this one object.
    api.BindVertexArray(vertex_array);
    api.GenBuffers(1, &vertex_buffer);
    api.GenBuffers(1, &index_buffer);
    api.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer);
    api.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    api.EnableVertexAttribArray(0);
    api.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    api.EnableVertexAttribArray(1);
    api.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    api.EnableVertexAttribArray(2);
    // GL_TRUE turns the bytes 0 to 255 into 0.0 to 1.0 for the shader. The attribute numbers 0, 1
    // and 2 match the layout locations in the vertex shader.
    api.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));

    api.GenTextures(1, &atlas_texture);
    api.ActiveTexture(GL_TEXTURE0);
    api.BindTexture(GL_TEXTURE_2D, atlas_texture);
    // The default minifying filter needs mipmaps, which this texture does not have; without this
    // line it would be incomplete and could not be sampled properly.
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    api.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only reserves the storage; the pixels come later through upload().
    api.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas_side, atlas_side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
  }

  // The atlas's pending pixels, copied when a frame is prepared so that the
  // upload may run on another thread while new glyphs are written.
  class PendingPixels : public AtlasUploadTarget {
   public:
    // Keeps an offset and not a pointer, since `bytes_` may move as it grows. Pieces add up over
    // several prepared frames until send() runs.
    void write_pixels(glm::ivec2 origin, glm::ivec2 size, const std::uint8_t* rgba) override {
      const std::size_t offset = bytes_.size();
      bytes_.insert(bytes_.end(), rgba, rgba + static_cast<std::size_t>(size.x) * size.y * 4);
      pieces_.push_back({origin, size, offset});
    }
    // Sends pieces in the order they came, so where two overlap the newer pixels win.
    void send(AtlasUploadTarget& texture) {
      for (const Piece& piece : pieces_) {
        texture.write_pixels(piece.origin, piece.size, bytes_.data() + piece.offset);
      }
      pieces_.clear();
      bytes_.clear();
      // The first upload is the whole atlas: its copy is not kept.
      if (bytes_.capacity() > kKeptBytes) bytes_ = {};
    }

   private:
    static constexpr std::size_t kKeptBytes = std::size_t{1} << 20;
    struct Piece {
      glm::ivec2 origin;
      glm::ivec2 size;
      std::size_t offset;
    };
    std::vector<std::uint8_t> bytes_;
    std::vector<Piece> pieces_;
  };
  PendingPixels pending;

  // Writes to whatever texture is bound, so submit() binds the atlas first.
  void upload() {
    // Texture rows are counted from the top, like the atlas's.
    class Texture : public AtlasUploadTarget {
     public:
      explicit Texture(const GlApi& api) : api_(api) {}
      void write_pixels(glm::ivec2 origin, glm::ivec2 size, const std::uint8_t* rgba) override {
        api_.TexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, size.x, size.y, GL_RGBA,
                           GL_UNSIGNED_BYTE, rgba);
      }

     private:
      const GlApi& api_;
    };
    // Rows are four bytes per pixel and tightly packed, so their length is always a multiple of 4
    // and no padding is expected.
    api.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    Texture texture(api);
    pending.send(texture);
  }
};

// The painter is built from `*assets_`, so `assets_` has to be declared before it in the class.
Renderer::Renderer(std::unique_ptr<RenderAssets> assets)
    : assets_(std::move(assets)), painter_(*assets_), gl_(std::make_unique<Gl>()) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(GlProcLoader loader, const FontFiles& fonts,
                                           std::string& problem) {
  std::unique_ptr<RenderAssets> assets = RenderAssets::create(fonts, problem);
  if (assets == nullptr) return nullptr;
  return create(loader, std::move(assets), problem);
}

std::unique_ptr<Renderer> Renderer::create(GlProcLoader loader,
                                           std::unique_ptr<RenderAssets> assets,
                                           std::string& problem) {
  std::unique_ptr<Renderer> renderer(new Renderer(std::move(assets)));
  Gl& gl = *renderer->gl_;
  // The functions must load before the program can be built. On failure the half-made renderer is
  // destroyed, and ~Gl deletes what exists.
  if (!gl.api.load(loader, problem) || !gl.build_program(problem)) return nullptr;
  gl.build_buffers(renderer->assets_->atlas().side());
  return renderer;
}

void Renderer::prepare(const Engine& engine, glm::ivec2 pixels, const ui::PointerRouter* router,
                       const Overlay* overlay) {
  // One pointer captured, so that the function keeps it without allocating.
  struct Layer {
    // This lives on the stack of prepare(), so the callback that points to it must not be kept
    // beyond the call.
    const Overlay* overlay;
    RenderAssets* assets;
    ivec2 pixels;
  } layer{overlay, assets_.get(), pixels};
  std::function<void(DrawList&)> between;
  // With no overlay, or an empty one, `between` stays empty and the painter gets nothing to call.
  if (overlay != nullptr && *overlay)
    between = [at = &layer](DrawList& out) { (*at->overlay)(*at->assets, at->pixels, out); };
  painter_.paint(engine, vec2(pixels), router, frame_, between);
  if (!note_.empty()) painter_.paint_note(note_, vec2(pixels), frame_);
  // Comes after all painting, because drawing text can place new glyphs in the atlas; copied
  // earlier, they would be missing from this frame's texture.
  assets_->atlas().upload(gl_->pending);
  pixels_ = pixels;
}

// Sets all the state it depends on, since other drawing may have left it different. Without
// `clear` the canvas is blended over what the framebuffer already holds.
void Renderer::submit(bool clear) {
  const GlApi& api = gl_->api;
  api.BindFramebuffer(GL_FRAMEBUFFER, 0);
  api.Viewport(0, 0, pixels_.x, pixels_.y);
  if (clear) {
    api.ClearColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    api.Clear(GL_COLOR_BUFFER_BIT);
  }
  api.Disable(GL_DEPTH_TEST);
  api.Disable(GL_CULL_FACE);
  api.Disable(GL_SCISSOR_TEST);
  api.Enable(GL_BLEND);
  // The source is added as it is: 0.5 at alpha 0.5 over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
  api.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the atlas is premultiplied
  api.UseProgram(gl_->program);
  api.Uniform2f(gl_->screen_uniform, static_cast<float>(pixels_.x), static_cast<float>(pixels_.y));
  api.BindVertexArray(gl_->vertex_array);
  api.ActiveTexture(GL_TEXTURE0);
  api.BindTexture(GL_TEXTURE_2D, gl_->atlas_texture);
  // Done before the early return, so pending pixels reach the texture even when the frame has
  // nothing to draw.
  gl_->upload();
  if (frame_.draw_calls() == 0) return;
  // Unlike the index buffer, this binding is not part of the vertex array, so it has to be made
  // again here.
  api.BindBuffer(GL_ARRAY_BUFFER, gl_->vertex_buffer);
  api.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame_.vertices().size() * sizeof(Vertex)),
                 frame_.vertices().data(), GL_STREAM_DRAW);
  api.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame_.indices().size() * sizeof(std::uint32_t)),
                 frame_.indices().data(), GL_STREAM_DRAW);
  // The null pointer means offset 0 in the bound index buffer. GL_UNSIGNED_INT must match the
  // 32-bit indices of DrawList.
  api.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(frame_.indices().size()), GL_UNSIGNED_INT,
                   nullptr);
}

// Shows from the next prepare() on; an empty text removes the note.
void Renderer::set_note(const std::string& text) {
  if (text != note_) note_ = text;
}

// Reads the framebuffer bound at the time, with the bottom row first as OpenGL gives it. A 2 by 2
// area fills 16 bytes.
std::vector<std::uint8_t> Renderer::read_pixels(glm::ivec2 pixels) const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels.x) * pixels.y * 4);
  gl_->api.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl_->api.ReadPixels(0, 0, pixels.x, pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Blocks until the driver has completed the commands issued so far.
void Renderer::finish() const {
  gl_->api.Finish();
}

std::string Renderer::driver() const {
  const auto text = [&](GLenum name) {
    // GetString returns null on an error, and a std::string cannot be built from that, hence the
    // question mark.
    const GLubyte* value = gl_->api.GetString(name);
    return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace wf::render
