// Reads scene files into objects, checking every key on the way.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine_access.h"
#include "inactive_build.h"
#include "json_text.h"
#include "wf/core/engine.h"
#include "wf/core/field_codec.h"
#include "wf/core/reflect.h"
#include "wf/core/scene_file.h"

namespace wf {

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;

// Thrown inside the builder only; build_scene turns it into its result.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

class SceneBuilder : public FieldReader {
 public:
  SceneBuilder(Engine& engine, Scene& scene, std::string_view file)
      : engine_(engine), scene_(scene), file_(file) {}

  // Builds one of the file's top-level objects, as soon as it has been read.
  void add_root(const json& decl) { roots_.push_back(&make_object(decl, nullptr, 0, file_)); }

  // Builds what `doc` holds; roots added before it come first.
  void build(const json& doc, bool activate) {
    if (!doc.is_object()) fail_at("", "", "a scene file holds one JSON object");
    for (const auto& [key, value] : doc.items()) {
      if (key != "name" && key != "settings" && key != "objects" && key != "templates") {
        fail_at("", key, "unknown key");
      }
    }
    if (doc.contains("name")) {
      if (!doc["name"].is_string()) fail_at("", "name", "expected a string");
      scene_.name_ = doc["name"].get<std::string>();
    }
    if (doc.contains("settings")) {
      if (!doc["settings"].is_object()) fail_at("", "settings", "expected an object");
      scene_.settings_ = doc["settings"];
    }
    if (doc.contains("objects")) {
      for (const json& o : array_at(doc, "objects", "")) add_root(o);
    }
    if (doc.contains("templates")) {
      const json& templates = array_at(doc, "templates", "");
      for (const json& t : templates) {
        Object* root = nullptr;
        if (t.is_object() && t.contains("file")) {
          root = &make_template_from_file(t);
        } else {
          root = &make_object(t, nullptr, 0, file_);
        }
        templates_.push_back(root);
      }
    }
    resolve_references();
    for (Object* t : templates_) detail::EngineAccess(engine_).mark_template(*t);
    if (activate) detail::EngineAccess(engine_).activate_new_hierarchies(roots_);
  }

  // Undoes a half-built file: nothing of it has run a single handler yet.
  void discard() {
    for (Object* o : made_roots_) {
      if (engine_.resolve_object(o->handle()) != nullptr) engine_.destroy_now(*o);
    }
  }

  void defer_reference(const json& value, Assign assign) override {
    deferred_.push_back({value.get<std::string>(), std::move(assign), current_path_, current_field_,
                         current_file_});
  }

 private:
  struct Deferred {
    std::string reference;
    Assign assign;
    std::string object_path;
    std::string field;
    std::string file;
  };

  [[noreturn]] void fail_at(const std::string& object_path, const std::string& field,
                            const std::string& problem, const std::string* file = nullptr) {
    std::string message = file != nullptr ? *file : file_;
    if (!object_path.empty()) message += ": object \"" + object_path + "\"";
    if (!field.empty()) message += ": field \"" + field + "\"";
    message += ": " + problem;
    throw LoadError(message);
  }

  const json& array_at(const json& parent, const char* key, const std::string& path) {
    const json& a = parent[key];
    if (!a.is_array()) fail_at(path, key, "expected a list");
    return a;
  }

  Object& make_template_from_file(const json& entry) {
    for (const auto& [key, value] : entry.items()) {
      if (key != "file") fail_at("", "templates", "unknown key \"" + key + "\" beside \"file\"");
    }
    if (!entry["file"].is_string()) fail_at("", "templates", "\"file\" must be a string");
    const std::string name = entry["file"].get<std::string>();
    std::string problem;
    const auto text = engine_.data().read(name, &problem);
    if (!text) fail_at("", "templates", problem);
    const std::optional<json> doc = parse_json_text(*text, problem);
    if (!doc) fail_at("", "", problem, &name);
    return make_object(*doc, nullptr, 0, name);
  }

  Object& make_object(const json& decl, Object* parent, int depth, const std::string& file) {
    const std::string parent_path = parent != nullptr ? parent->path() : "";
    if (depth > kMaxDepth) fail_at(parent_path, "children", "objects nest too deeply", &file);
    if (!decl.is_object()) fail_at(parent_path, "children", "each object is a JSON object", &file);
    if (!decl.contains("name") || !decl["name"].is_string()) {
      fail_at(parent_path, "name", "every object needs a \"name\" string", &file);
    }
    const std::string name = decl["name"].get<std::string>();
    // A NUL would cut the name short wherever it is shown or compared.
    if (name.find('\0') != std::string::npos) {
      fail_at(parent_path, "name", "names hold no NUL character", &file);
    }
    if (name.empty() || name.find('/') != std::string::npos) {
      fail_at(parent_path + "/" + name, "name", "names are non-empty and hold no '/'", &file);
    }
    Object& object = detail::EngineAccess(engine_).new_object(name, scene_);
    if (parent != nullptr) {
      detail::EngineAccess(engine_).set_parent(object, parent, false);
    } else {
      made_roots_.push_back(&object);
    }
    const std::string path = object.path();
    current_path_ = path;
    current_file_ = file;

    for (const auto& [key, value] : decl.items()) {
      static const char* const kKeys[] = {"name",     "id",    "tag",        "active",  "position",
                                          "rotation", "scale", "components", "children"};
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
        fail_at(path, key, "unknown key", &file);
      }
    }
    if (decl.contains("id")) {
      if (!decl["id"].is_string() || decl["id"].get<std::string>().empty() ||
          decl["id"].get<std::string>().front() == '/') {
        fail_at(path, "id", "an id is a non-empty string not starting with '/'", &file);
      }
      if (decl["id"].get<std::string>().find('\0') != std::string::npos) {
        fail_at(path, "id", "ids hold no NUL character", &file);
      }
      const std::string id = decl["id"].get<std::string>();
      if (!ids_.emplace(id, &object).second)
        fail_at(path, "id", "id \"" + id + "\" is used twice", &file);
    }
    if (decl.contains("tag")) {
      if (!decl["tag"].is_string()) fail_at(path, "tag", "expected a string", &file);
      if (decl["tag"].get<std::string>().find('\0') != std::string::npos) {
        fail_at(path, "tag", "tags hold no NUL character", &file);
      }
      object.set_tag(decl["tag"].get<std::string>());
    }
    if (decl.contains("active")) {
      if (!decl["active"].is_boolean()) fail_at(path, "active", "expected true or false", &file);
      detail::EngineAccess(engine_).set_active_self_before_activation(object,
                                                                      decl["active"].get<bool>());
    }
    read_pose(decl, object, path, file);

    if (decl.contains("components")) {
      const json& components = decl["components"];
      if (!components.is_array()) fail_at(path, "components", "expected a list", &file);
      for (const json& c : components) make_component(c, object, path, file);
    }
    if (decl.contains("children")) {
      const json& children = decl["children"];
      if (!children.is_array()) fail_at(path, "children", "expected a list", &file);
      for (const json& child : children) make_object(child, &object, depth + 1, file);
    }
    return object;
  }

  void read_pose(const json& decl, Object& object, const std::string& path,
                 const std::string& file) {
    Transform& t = object.transform();
    if (decl.contains("position")) {
      vec3 p;
      if (std::string e = FieldCodec<vec3>::read(decl["position"], p, *this); !e.empty()) {
        fail_at(path, "position", e, &file);
      }
      t.set_local_position(p);
    }
    if (decl.contains("rotation")) {
      quat r;
      if (std::string e = FieldCodec<quat>::read(decl["rotation"], r, *this); !e.empty()) {
        fail_at(path, "rotation", e, &file);
      }
      t.set_local_rotation(r);
    }
    if (decl.contains("scale")) {
      vec3 s;
      if (std::string e = FieldCodec<vec3>::read(decl["scale"], s, *this); !e.empty()) {
        fail_at(path, "scale", e, &file);
      }
      t.set_local_scale(s);
    }
  }

  void make_component(const json& decl, Object& object, const std::string& path,
                      const std::string& file) {
    if (!decl.is_object() || !decl.contains("type") || !decl["type"].is_string()) {
      fail_at(path, "components", "each component is {\"type\": \"Name\", \"fields\": {...}}",
              &file);
    }
    const std::string type_name = decl["type"].get<std::string>();
    const ComponentType* type = TypeRegistry::global().find(type_name);
    if (type == nullptr)
      fail_at(path, "components", "unknown component type \"" + type_name + "\"", &file);
    if (!type->create)
      fail_at(path, "components", "\"" + type_name + "\" cannot be placed on an object", &file);
    for (const auto& [key, value] : decl.items()) {
      if (key != "type" && key != "enabled" && key != "fields") {
        fail_at(path, type_name + "." + key, "unknown key", &file);
      }
    }
    Component& component = detail::EngineAccess(engine_).attach_component(object, *type);
    if (decl.contains("enabled")) {
      if (!decl["enabled"].is_boolean())
        fail_at(path, type_name + ".enabled", "expected true or false", &file);
      component.set_enabled(decl["enabled"].get<bool>());
    }
    if (!decl.contains("fields")) return;
    const json& fields = decl["fields"];
    if (!fields.is_object()) fail_at(path, type_name + ".fields", "expected an object", &file);
    for (const auto& [field_name, value] : fields.items()) {
      const FieldInfo* field = type->find_field(field_name);
      const std::string where = type_name + "." + field_name;
      if (field == nullptr) fail_at(path, where, "unknown field of " + type_name, &file);
      current_field_ = where;
      if (std::string e = field->read(component, value, *this); !e.empty())
        fail_at(path, where, e, &file);
    }
    current_field_.clear();
  }

  Object* lookup(const std::string& reference) const {
    if (reference.empty()) return nullptr;
    if (reference.front() != '/') {
      const auto it = ids_.find(reference);
      return it != ids_.end() ? it->second : nullptr;
    }
    for (const std::vector<Object*>* list : {&roots_, &templates_}) {
      for (Object* root : *list) {
        Object* found = find_below(*root, reference);
        if (found != nullptr) return found;
      }
    }
    return nullptr;
  }

  static Object* find_below(Object& root, std::string_view path) {
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    if (path.substr(0, slash) != root.name()) return nullptr;
    Object* o = &root;
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (o != nullptr && !rest.empty()) {
      const std::size_t next = rest.find('/');
      o = o->find_child(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    return o;
  }

  void resolve_references() {
    for (Deferred& d : deferred_) {
      Object* target = lookup(d.reference);
      if (target == nullptr) {
        fail_at(d.object_path, d.field, "reference \"" + d.reference + "\" names nothing", &d.file);
      }
      if (std::string e = d.assign(*target); !e.empty())
        fail_at(d.object_path, d.field, e, &d.file);
    }
  }

  Engine& engine_;
  Scene& scene_;
  std::string file_;
  std::map<std::string, Object*> ids_;
  std::vector<Object*> roots_;
  std::vector<Object*> templates_;
  std::vector<Object*> made_roots_;
  std::vector<Deferred> deferred_;
  std::string current_path_;
  std::string current_field_;
  std::string current_file_;
};

namespace {

// Runs `steps` on a builder for the file; on error undoes what they built.
template <typename Steps>
std::string build_guarded(Engine& engine, Scene& scene, std::string_view file_name,
                          const Steps& steps) {
  SceneBuilder builder(engine, scene, file_name);
  try {
    steps(builder);
  } catch (const LoadError& e) {
    builder.discard();
    return e.what();
  } catch (const json::exception& e) {
    builder.discard();
    return std::string(file_name) + ": " + e.what();
  }
  return {};
}

std::string build(Engine& engine, Scene& scene, std::string_view file_name, const json& document,
                  bool activate) {
  return build_guarded(engine, scene, file_name,
                       [&](SceneBuilder& builder) { builder.build(document, activate); });
}

}  // namespace

std::string build_scene(Engine& engine, Scene& scene, std::string_view file_name,
                        const json& document) {
  return build(engine, scene, file_name, document, true);
}

std::string build_scene_inactive(Engine& engine, Scene& scene, std::string_view file_name,
                                 const json& document) {
  return build(engine, scene, file_name, document, false);
}

std::string build_scene_text_inactive(Engine& engine, Scene& scene, std::string_view file_name,
                                      std::string_view text) {
  return build_guarded(engine, scene, file_name, [&](SceneBuilder& builder) {
    std::string problem;
    const ObjectSink each_object = [&builder](const json& o) { builder.add_root(o); };
    const std::optional<json> rest = parse_json_text(text, problem, each_object);
    if (!rest) throw LoadError(std::string(file_name) + ": " + problem);
    builder.build(*rest, false);
  });
}

}  // namespace wf
