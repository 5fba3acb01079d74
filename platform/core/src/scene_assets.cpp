/*
 * Collects the asset names a scene document mentions without building any object, then reports
 * those that a lookup cannot find. The walk goes from objects to components to fields, using the
 * registered component types to tell which fields name assets. Uses gathered by scene_assets() are
 * the input of missing_assets().
 */
#include "wf/core/scene_assets.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "wf/core/reflect.h"

namespace wf {

namespace {

using nlohmann::json;

// Serves one walk only, since walk() moves the result out.
class AssetWalk {
 public:
  explicit AssetWalk(std::string_view file) : file_(file) {}

  SceneAssets walk(const json& document) {
    if (document.is_object()) {
      for (const char* list : {"objects", "templates"}) {
        if (!document.contains(list) || !document[list].is_array()) continue;
        // Templates kept in files of their own are walked with those files.
        for (const json& object : document[list]) {
          if (!object.contains("file")) walk_object(object, "");
        }
      }
    }
    return std::move(found_);
  }

 private:
  // Keeps the first problem only. The caller abandons just the object or component at hand, so
  // uses from the rest of the document are still gathered.
  void fail(const std::string& problem) {
    if (found_.problem.empty()) found_.problem = file_ + ": " + problem;
  }

  void walk_object(const json& object, const std::string& parent) {
    if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) {
      return fail(fmt::format("an object below \"{}\" has no name", parent));
    }
    // Roots come in with an empty parent, so "Ship" becomes "/Ship" and its child "Gun" becomes
    // "/Ship/Gun".
    const std::string path = parent + "/" + object["name"].get<std::string>();
    if (object.contains("components") && object["components"].is_array()) {
      for (const json& component : object["components"]) walk_component(component, path);
    }
    if (object.contains("children") && object["children"].is_array()) {
      for (const json& child : object["children"]) walk_object(child, path);
    }
  }

  void walk_component(const json& component, const std::string& path) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
      return fail(fmt::format("object \"{}\": a component has no type", path));
    }
    const std::string type_name = component["type"].get<std::string>();
    const ComponentType* type = TypeRegistry::global().find(type_name);
    if (type == nullptr) {
      return fail(fmt::format("object \"{}\": unknown component type \"{}\"", path, type_name));
    }
    if (!component.contains("fields") || !component["fields"].is_object()) return;
    for (const auto& [field_name, value] : component["fields"].items()) {
      const FieldInfo* field = type->find_field(field_name);
      // Unknown fields are passed over without a problem here, as are fields that carry no asset
      // kind.
      if (field == nullptr || field->asset_kind.empty()) continue;
      const std::string where = type_name + "." + field_name;
      // Records one use per string, so a list of three names gives three uses with the same field.
      // Values that are not strings are skipped.
      const auto note = [&](const json& name) {
        if (name.is_string()) {
          found_.uses.push_back(
              {file_, path, where, std::string(field->asset_kind), name.get<std::string>()});
        }
      };
      if (value.is_array()) {
        for (const json& item : value) note(item);
      } else {
        note(value);
      }
    }
  }

  std::string file_;
  SceneAssets found_;
};

}  // namespace

SceneAssets scene_assets(std::string_view file, const json& document) {
  return AssetWalk(file).walk(document);
}

std::vector<std::string> missing_assets(
    const std::vector<AssetUse>& uses,
    const std::map<std::string, AssetLookup, std::less<>>& lookups) {
  std::vector<std::string> missing;
  for (const AssetUse& use : uses) {
    const auto lookup = lookups.find(use.kind);
    // A kind without a lookup cannot be checked, so its uses are not reported as missing.
    if (lookup == lookups.end() || lookup->second(use.name)) continue;
    missing.push_back(fmt::format("{}: object \"{}\": field \"{}\": no {} \"{}\"", use.file,
                                  use.object, use.field, use.kind, use.name));
  }
  return missing;
}

}  // namespace wf
