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
// Depth counts from 0 at a top-level object, and make_object refuses only depths above this, so a
// chain of 65 objects (depths 0 to 64) loads and a 66th fails. The limit bounds the recursion in
// make_object.
constexpr int kMaxDepth = 64;

// Thrown inside the builder only; build_scene turns it into its result.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

// Builds one file's objects in two passes. Objects and their components are made as their
// declarations are read, while references between objects are only noted, since a target may come
// later in the file. Once all objects exist the references are resolved, the templates marked and,
// if asked, the roots activated. It is a FieldReader so that the field codecs it calls can hand
// their references back through defer_reference.
class SceneBuilder : public FieldReader {
 public:
  // The file name is copied because make_object receives file_ by reference and current_file_
  // points at it while objects are read.
  SceneBuilder(Engine& engine, Scene& scene, std::string_view file)
      : engine_(engine), scene_(scene), file_(file) {}

  // Builds one of the file's top-level objects, as soon as it has been read.
  void add_root(const json& decl) { roots_.push_back(&make_object(decl, nullptr, 0, file_)); }

  // Builds what `doc` holds; roots added before it come first.
  void build(const json& doc, bool activate) {
    if (!doc.is_object()) fail_at("", "", "a scene file holds one JSON object");
    // Any other key is an error, so a misspelt "object" is reported instead of loading as a scene
    // without objects.
    for (const auto& [key, value] : doc.items()) {
      if (key != "name" && key != "settings" && key != "objects" && key != "templates") {
        fail_at("", key, "unknown key");
      }
    }
    // Each optional key is tested with contains first, because operator[] on a const json must not
    // be given a missing key.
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
        // A "file" key makes the entry a pointer to another file; without one the entry is itself
        // an object declaration. A non-object also takes the second branch, where make_object
        // rejects it.
        if (t.is_object() && t.contains("file")) {
          root = &make_template_from_file(t);
        } else {
          root = &make_object(t, nullptr, 0, file_);
        }
        templates_.push_back(root);
      }
    }
    // The order matters: references may point forward or into a template, so they wait for both
    // lists. Resolving can still fail, so it comes before marking and activation, while discard()
    // can still undo everything. Templates are never passed to activation, only roots_ is.
    resolve_references();
    for (Object* t : templates_) detail::EngineAccess(engine_).mark_template(*t);
    if (activate) detail::EngineAccess(engine_).activate_new_hierarchies(roots_);
  }

  // Undoes a half-built file: nothing of it has run a single handler yet.
  void discard() {
    // Goes through made_roots_, not roots_ and templates_: an object enters those only after
    // make_object returns, so one that failed halfway would be missed. Handles that no longer
    // resolve are skipped.
    for (Object* o : made_roots_) {
      if (engine_.resolve_object(o->handle()) != nullptr) engine_.destroy_now(*o);
    }
  }

  // Called by a codec in the middle of a read, so the current_ members tell where the reference
  // stands. They will have moved on by the time it is resolved, hence the copies. A value that is
  // not a string makes get throw a json exception, which build_guarded turns into an error.
  void defer_reference(const json& value, Assign assign) override {
    deferred_.push_back({value.get<std::string>(), std::move(assign), current_object_->path(),
                         current_field_, *current_file_});
  }

 private:
  // A reference waiting for its target, with what an error message about it needs. It holds its
  // own strings because the json and the name of a template's file may be gone when it is
  // resolved.
  struct Deferred {
    std::string reference;
    Assign assign;
    std::string object_path;
    std::string field;
    std::string file;
  };

  // Puts together file, object, field and problem, leaving out empty parts: a numeric name in
  // level.json gives level.json: field "name": expected a string. Without `file` the scene file is
  // named; code reading an object passes the file it came from, which may be a template's.
  [[noreturn]] void fail_at(const std::string& object_path, const std::string& field,
                            const std::string& problem, const std::string* file = nullptr) {
    std::string message = file != nullptr ? *file : file_;
    if (!object_path.empty()) message += ": object \"" + object_path + "\"";
    if (!field.empty()) message += ": field \"" + field + "\"";
    message += ": " + problem;
    throw LoadError(message);
  }

  // The key must be present; callers check that first. The result refers into `parent`, which has
  // to outlive its use.
  const json& array_at(const json& parent, const char* key, const std::string& path) {
    const json& a = parent[key];
    if (!a.is_array()) fail_at(path, key, "expected a list");
    return a;
  }

  // The named file holds a single object declaration, not a scene with "objects" and "templates".
  // Its ids go into the same ids_ map, so they must differ from those of the scene file and of
  // other templates.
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
    // From here on errors name the template's file; the ones above concern the entry and name the
    // scene file.
    if (!doc) fail_at("", "", problem, &name);
    return make_object(*doc, nullptr, 0, name);
  }

  // The members of an object's declaration, found in one pass over it.
  struct ObjectDecl {
    // Null means the key is absent. The pointers refer into the declaration and last only as long
    // as it does.
    const json* name = nullptr;
    const json* id = nullptr;
    const json* tag = nullptr;
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const std::string* unknown = nullptr;  // the first key that is none of these
  };

  // Needs `decl` to be an object, which make_object checks. The key's length picks the few names
  // worth comparing: "scale" has 5 characters and is compared with one name, "rotation" has 8 and
  // is compared with up to three. A new key belongs under the case of its own length, or it is
  // reported as unknown.
  static ObjectDecl members_of(const json& decl) {
    ObjectDecl d;
    for (const auto& [key, value] : decl.get_ref<const json::object_t&>()) {
      const json** slot = nullptr;
      switch (key.size()) {
        case 2:
          slot = key == "id" ? &d.id : nullptr;
          break;
        case 3:
          slot = key == "tag" ? &d.tag : nullptr;
          break;
        case 4:
          slot = key == "name" ? &d.name : nullptr;
          break;
        case 5:
          slot = key == "scale" ? &d.scale : nullptr;
          break;
        case 6:
          slot = key == "active" ? &d.active : nullptr;
          break;
        case 8:
          slot = key == "position"   ? &d.position
                 : key == "rotation" ? &d.rotation
                 : key == "children" ? &d.children
                                     : nullptr;
          break;
        case 10:
          slot = key == "components" ? &d.components : nullptr;
          break;
        default:
          break;
      }
      if (slot != nullptr) {
        *slot = &value;
      } else if (d.unknown == nullptr) {
        // The json object keeps its keys sorted, so the first unknown key is the first by name:
        // with "zoom" and "colour" it is "colour", whatever their order in the file.
        d.unknown = &key;
      }
    }
    return d;
  }

  // Makes the object, then its components, then its children by calling itself one level deeper.
  // Name errors are raised before the object exists and so give the parent's path; later ones give
  // its own. `file` must outlive the call, as current_file_ points at it.
  Object& make_object(const json& decl, Object* parent, int depth, const std::string& file) {
    // Paths are built only for a message: most objects never need theirs.
    const auto parent_path = [parent] { return parent != nullptr ? parent->path() : ""; };
    if (depth > kMaxDepth) fail_at(parent_path(), "children", "objects nest too deeply", &file);
    if (!decl.is_object())
      fail_at(parent_path(), "children", "each object is a JSON object", &file);
    const ObjectDecl d = members_of(decl);
    if (d.name == nullptr || !d.name->is_string()) {
      fail_at(parent_path(), "name", "every object needs a \"name\" string", &file);
    }
    const std::string& name = d.name->get_ref<const std::string&>();
    // A NUL would cut the name short wherever it is shown or compared.
    if (name.find('\0') != std::string::npos) {
      fail_at(parent_path(), "name", "names hold no NUL character", &file);
    }
    // Reference paths are split at '/', so a name holding one could not be found by find_below.
    if (name.empty() || name.find('/') != std::string::npos) {
      fail_at(parent_path() + "/" + name, "name", "names are non-empty and hold no '/'", &file);
    }
    Object& object = detail::EngineAccess(engine_).new_object(name, scene_);
    // Linked or listed before anything else can fail, so that messages show the full path and
    // discard() finds a root whose reading breaks off.
    if (parent != nullptr) {
      detail::EngineAccess(engine_).set_parent(object, parent, false);
    } else {
      made_roots_.push_back(&object);
    }
    // Set before the pose and components are read, because defer_reference uses both.
    current_object_ = &object;
    current_file_ = &file;

    // Found earlier by members_of, but reported only now that the object has a path to show.
    if (d.unknown != nullptr) fail_at(object.path(), *d.unknown, "unknown key", &file);
    if (d.id != nullptr) {
      const json& id_value = *d.id;
      // lookup takes a reference starting with '/' for a path and an empty one for nothing, so
      // such ids could never be referred to.
      if (!id_value.is_string() || id_value.get_ref<const std::string&>().empty() ||
          id_value.get_ref<const std::string&>().front() == '/') {
        fail_at(object.path(), "id", "an id is a non-empty string not starting with '/'", &file);
      }
      const std::string& id = id_value.get_ref<const std::string&>();
      if (id.find('\0') != std::string::npos) {
        fail_at(object.path(), "id", "ids hold no NUL character", &file);
      }
      // emplace keeps the first object and reports false when the id is already there.
      if (!ids_.emplace(id, &object).second)
        fail_at(object.path(), "id", "id \"" + id + "\" is used twice", &file);
    }
    if (d.tag != nullptr) {
      if (!d.tag->is_string()) fail_at(object.path(), "tag", "expected a string", &file);
      if (d.tag->get_ref<const std::string&>().find('\0') != std::string::npos) {
        fail_at(object.path(), "tag", "tags hold no NUL character", &file);
      }
      object.set_tag(d.tag->get<std::string>());
    }
    if (d.active != nullptr) {
      if (!d.active->is_boolean())
        fail_at(object.path(), "active", "expected true or false", &file);
      detail::EngineAccess(engine_).set_active_self_before_activation(object,
                                                                      d.active->get<bool>());
    }
    read_pose(d, object, file);

    // Components come before children: each child's make_object moves current_object_ to itself,
    // and a reference deferred afterwards would be put down to the wrong object.
    if (d.components != nullptr) {
      if (!d.components->is_array()) fail_at(object.path(), "components", "expected a list", &file);
      for (const json& c : *d.components) make_component(c, object, file);
    }
    if (d.children != nullptr) {
      if (!d.children->is_array()) fail_at(object.path(), "children", "expected a list", &file);
      for (const json& child : *d.children) make_object(child, &object, depth + 1, file);
    }
    return object;
  }

  // A key that is absent leaves that part of the transform as it was created. The codecs return an
  // empty string on success and the problem otherwise, and nothing is set from a failed read.
  void read_pose(const ObjectDecl& d, Object& object, const std::string& file) {
    Transform& t = object.transform();
    if (d.position != nullptr) {
      vec3 p;
      if (std::string e = FieldCodec<vec3>::read(*d.position, p, *this); !e.empty()) {
        fail_at(object.path(), "position", e, &file);
      }
      t.set_local_position(p);
    }
    if (d.rotation != nullptr) {
      quat r;
      if (std::string e = FieldCodec<quat>::read(*d.rotation, r, *this); !e.empty()) {
        fail_at(object.path(), "rotation", e, &file);
      }
      t.set_local_rotation(r);
    }
    if (d.scale != nullptr) {
      vec3 sc;
      if (std::string e = FieldCodec<vec3>::read(*d.scale, sc, *this); !e.empty()) {
        fail_at(object.path(), "scale", e, &file);
      }
      t.set_local_scale(sc);
    }
  }

  // Finds the members first and acts on them in a fixed order, whatever their order in the file:
  // type, unknown keys, enabled, then fields. A declaration that is not an object leaves
  // type_value null and gets the same message as one without a type.
  void make_component(const json& decl, Object& object, const std::string& file) {
    const json* type_value = nullptr;
    const json* enabled = nullptr;
    const json* fields = nullptr;
    const std::string* unknown = nullptr;
    if (decl.is_object()) {
      for (const auto& [key, value] : decl.get_ref<const json::object_t&>()) {
        if (key == "type") {
          type_value = &value;
        } else if (key == "enabled") {
          enabled = &value;
        } else if (key == "fields") {
          fields = &value;
        } else if (unknown == nullptr) {
          unknown = &key;
        }
      }
    }
    if (type_value == nullptr || !type_value->is_string()) {
      fail_at(object.path(), "components",
              "each component is {\"type\": \"Name\", \"fields\": {...}}", &file);
    }
    const std::string& type_name = type_value->get_ref<const std::string&>();
    const ComponentType* type = TypeRegistry::global().find(type_name);
    if (type == nullptr)
      fail_at(object.path(), "components", "unknown component type \"" + type_name + "\"", &file);
    // A type can be registered without a create function; it is known by name but no instance can
    // be made here.
    if (!type->create)
      fail_at(object.path(), "components", "\"" + type_name + "\" cannot be placed on an object",
              &file);
    if (unknown != nullptr)
      fail_at(object.path(), type_name + "." + *unknown, "unknown key", &file);
    // Attached before its fields are read, since each field's reader writes straight into the
    // component.
    Component& component = detail::EngineAccess(engine_).attach_component(object, *type);
    if (enabled != nullptr) {
      if (!enabled->is_boolean())
        fail_at(object.path(), type_name + ".enabled", "expected true or false", &file);
      component.set_enabled(enabled->get<bool>());
    }
    if (fields == nullptr) return;
    if (!fields->is_object())
      fail_at(object.path(), type_name + ".fields", "expected an object", &file);
    // Fields come in the sorted order of their names, not in the order written, so a field's
    // reader cannot count on the file's order.
    for (const auto& [field_name, value] : fields->items()) {
      const FieldInfo* field = type->find_field(field_name);
      std::string where = type_name;
      where.append(".").append(field_name);
      if (field == nullptr) fail_at(object.path(), where, "unknown field of " + type_name, &file);
      // Holds, for example, "Door.target" while that field is read, so a reference deferred by the
      // reader can name it later.
      current_field_ = where;
      if (std::string e = field->read(component, value, *this); !e.empty())
        fail_at(object.path(), where, e, &file);
    }
    // Outside component fields no field name applies; a stale one would end up in the message for
    // an unrelated reference.
    current_field_.clear();
  }

  // An empty reference finds nothing, one starting with '/' is a path from a top-level object, and
  // any other is an id. Paths try roots before templates, in file order, and the first match wins.
  // If two roots are called "Arena" and only the second has a "Gate", "/Arena/Gate" still finds
  // it, because a failed walk moves on to the next root.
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

  // `path` must start with '/', as lookup ensures. For "/Arena/Gate/Lamp" the root must be named
  // "Arena"; the rest, "Gate/Lamp", is then walked one find_child at a time until it is empty or a
  // child is missing, which gives null. "/Arena" and "/Arena/" both give the root itself.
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
      // The target exists but may still be refused, for instance by the field's own rules; a
      // non-empty string is the reason. The place reported is where the reference was read.
      if (std::string e = d.assign(*target); !e.empty())
        fail_at(d.object_path, d.field, e, &d.file);
    }
  }

  Engine& engine_;
  Scene& scene_;
  std::string file_;
  // Shared by the scene file and its template files.
  std::map<std::string, Object*> ids_;
  std::vector<Object*> roots_;
  std::vector<Object*> templates_;
  // Every parentless object made, templates included, from the moment it is created.
  std::vector<Object*> made_roots_;
  std::vector<Deferred> deferred_;
  // What is being read, for references it defers.
  const Object* current_object_ = nullptr;
  std::string current_field_;
  const std::string* current_file_ = nullptr;
};

namespace {

// Runs `steps` on a builder for the file; on error undoes what they built.
template <typename Steps>
std::string build_guarded(Engine& engine, Scene& scene, std::string_view file_name,
                          const Steps& steps) {
  // Lives outside the try block so that the handlers can still call discard() on it.
  SceneBuilder builder(engine, scene, file_name);
  try {
    steps(builder);
  } catch (const LoadError& e) {
    builder.discard();
    return e.what();
  } catch (const json::exception& e) {
    // A LoadError already names its file, while a json exception does not, so the scene file's
    // name is put in front here.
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

// Does the same as build_scene, with references resolved and templates marked, but leaves the
// roots without activation.
std::string build_scene_inactive(Engine& engine, Scene& scene, std::string_view file_name,
                                 const json& document) {
  return build(engine, scene, file_name, document, false);
}

// Builds each top-level object as the parser hands it over, then build() handles what remains. The
// builder keeps ids and deferred references as its own strings, so they outlast the json of the
// object they came from.
std::string build_scene_text_inactive(Engine& engine, Scene& scene, std::string_view file_name,
                                      std::string_view text) {
  return build_guarded(engine, scene, file_name, [&](SceneBuilder& builder) {
    std::string problem;
    const ObjectSink each_object = [&builder](const json& o) { builder.add_root(o); };
    const std::optional<json> rest = parse_json_text(text, problem, each_object);
    // Text can turn out broken after some objects are already built; throwing inside the steps
    // makes build_guarded discard them.
    if (!rest) throw LoadError(std::string(file_name) + ": " + problem);
    builder.build(*rest, false);
  });
}

}  // namespace wf
