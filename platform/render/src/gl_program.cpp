/*
 * Turns two shader bodies into one linked GL program. link_program compiles the vertex stage and
 * then the fragment stage through compile, and a failing step writes the driver's log into
 * problem, deletes the objects made so far and returns 0. The caller therefore owns one object on
 * success, the program, and nothing on failure.
 */
#include "gl_program.h"

namespace wf::render {

namespace {

GLuint compile(const GlApi& api, GLenum kind, std::string_view body, std::string_view what,
               std::string& problem) {
  const std::string_view driver = reinterpret_cast<const char*>(api.GetString(GL_VERSION));
  // OpenGL ES drivers start their version string with this prefix. The directive has to come
  // before the body, so a body must not bring its own #version.
  const std::string_view version =
      driver.starts_with("OpenGL ES") ? "#version 300 es\n" : "#version 330 core\n";
  const std::string source = std::string(version) + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = api.CreateShader(kind);
  api.ShaderSource(shader, 1, &text, nullptr);
  api.CompileShader(shader);
  GLint ok = GL_FALSE;
  api.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    api.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    problem = std::string(what) + " shader does not compile: " + log;
    api.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint link_program(const GlApi& api, std::string_view vertex, std::string_view fragment,
                    std::string_view what, std::string& problem) {
  const GLuint v = compile(api, GL_VERTEX_SHADER, vertex, what, problem);
  if (v == 0) return 0;
  const GLuint f = compile(api, GL_FRAGMENT_SHADER, fragment, what, problem);
  if (f == 0) {
    api.DeleteShader(v);
    return 0;
  }
  const GLuint program = api.CreateProgram();
  api.AttachShader(program, v);
  api.AttachShader(program, f);
  api.LinkProgram(program);
  // A shader marked for deletion lives on while it is attached, so the program stays whole and
  // takes its shaders with it when deleted.
  api.DeleteShader(v);
  api.DeleteShader(f);
  GLint ok = GL_FALSE;
  api.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    api.GetProgramInfoLog(program, sizeof log, nullptr, log);
    problem = std::string(what) + " shaders do not link: " + log;
    api.DeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace wf::render
