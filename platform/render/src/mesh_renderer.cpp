/*
 * Exposes the primitive and colour of a mesh by name and registers the component.
 */
#include "wf/render/mesh_renderer.h"

namespace wf::render {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field("primitive", &MeshRenderer::primitive);
  t.field("color", &MeshRenderer::color);
}
WF_REGISTER_COMPONENT(MeshRenderer);

}  // namespace wf::render
