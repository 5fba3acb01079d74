// Writes objects back out: in scene-file form, and as the host's dump.
#include <nlohmann/json.hpp>

#include "wf/core/engine.h"
#include "wf/core/reflect.h"
#include "wf/core/scene_file.h"

namespace wf {

using nlohmann::json;

namespace {
// Starts from an explicit object so that a component without fields gives {} rather than null.
// Fields are keyed by name, so of two with the same name the later one wins.
json component_fields(const Component& c) {
  json fields = json::object();
  for (const FieldInfo& f : c.type().fields) fields[f.name] = f.write(c);
  return fields;
}

// Three bare numbers make a JSON array, so (1, 2, 3) becomes [1.0, 2.0, 3.0].
json vec(vec3 v) {
  return {v.x, v.y, v.z};
}
}  // namespace

// Writes the object with its whole subtree by calling itself for each child. Position, rotation
// and scale are relative to the parent and the active flag is the object's own, so a nested entry
// has to be read together with the entries around it.
json write_object(const Object& object) {
  const Transform& t = object.transform();
  json out = {{"name", object.name()},
              {"tag", object.tag()},
              {"active", object.active_self()},
              {"position", vec(t.local_position())},
              {"rotation", vec(t.local_euler_degrees())},
              {"scale", vec(t.local_scale())}};
  json components = json::array();
  for (const auto& c : object.components()) {
    components.push_back(
        {{"type", c->type().name}, {"enabled", c->enabled()}, {"fields", component_fields(*c)}});
  }
  out["components"] = std::move(components);
  json children = json::array();
  for (const Transform* child : t.children()) children.push_back(write_object(child->object()));
  out["children"] = std::move(children);
  return out;
}

// Unlike write_object, which nests, this flattens the hierarchies under a scene's roots into one
// list per scene.
json dump_world(const Engine& engine) {
  json scenes = json::array();
  for (const Scene* scene : engine.scenes()) {
    json objects = json::array();
    for (Object* root : scene->roots()) {
      root->for_each_in_hierarchy([&](Object& o) {
        json components = json::array();
        for (const auto& c : o.components()) {
          components.push_back({{"type", c->type().name},
                                {"enabled", c->enabled()},
                                {"fields", component_fields(*c)}});
        }
        // With no nesting to supply the context, an entry carries its path, its world position and
        // the active state that takes the parents into account.
        objects.push_back({{"path", o.path()},
                           {"active", o.active_in_hierarchy()},
                           {"position", vec(o.transform().position())},
                           {"components", std::move(components)}});
      });
    }
    scenes.push_back({{"name", scene->name()},
                      {"build_index", scene->build_index()},
                      {"persistent", scene->persistent()},
                      {"objects", std::move(objects)}});
  }
  return {{"frame", engine.time().frame_count()},
          {"time", engine.time().since_start()},
          {"scenes", std::move(scenes)}};
}

}  // namespace wf
