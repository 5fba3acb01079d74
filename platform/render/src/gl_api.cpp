/*
 * Fills each GlApi pointer by asking the loader for its gl-prefixed name, stopping at the first
 * null, which leaves the later pointers unset.
 */
#include "gl_api.h"

namespace wf::render {

bool GlApi::load(GlProcLoader loader, std::string& problem) {
#define WF_GL_LOAD(type, name)                       \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  if (name == nullptr) {                             \
    problem = "the OpenGL driver has no gl" #name;   \
    return false;                                    \
  }
  WF_GL_FUNCTIONS(WF_GL_LOAD)
#undef WF_GL_LOAD
  return true;
}

}  // namespace wf::render
