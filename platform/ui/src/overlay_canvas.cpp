/*
 * Builds root canvases that outlive scene loads, and centred labels to put on the objects under
 * them.
 */
#include "wf/ui/overlay_canvas.h"

#include "wf/core/engine.h"
#include "wf/ui/canvas_layout.h"
#include "wf/ui/canvas_view.h"

namespace wf::ui {

Object& make_overlay_canvas(Engine& engine, std::string name, int sort_order) {
  Object& root = engine.create_object(std::move(name));
  Canvas& canvas = root.add_component<Canvas>();
  canvas.referenceResolution = kPointerReference;
  canvas.sortOrder = sort_order;
  engine.keep_across_loads(root);
  return root;
}

// Stretching overwrites the object's earlier anchors and size, so text that needs its own
// placement belongs on a child. Each call adds another Label.
Label& add_text(Object& object, std::string text, float font_size, Color color) {
  stretch(object);
  Label& label = object.add_component<Label>();
  label.text = std::move(text);
  label.fontSize = font_size;
  label.color = color;
  label.alignment = TextAlignment::center;
  return label;
}

}  // namespace wf::ui
