#pragma once
// Compiles and links one shader program from bodies written in the language
// OpenGL 3.3 core and OpenGL ES 3.0 share; the #version line is chosen for
// the driver.

#include <string>
#include <string_view>

#include "gl_api.h"

namespace wf::render {

// 0, with `problem` naming `what`, when a stage does not compile or link.
GLuint link_program(const GlApi& api, std::string_view vertex, std::string_view fragment,
                    std::string_view what, std::string& problem);

}  // namespace wf::render
