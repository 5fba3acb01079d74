#pragma once
// Scene files: JSON, one per scene.
//
//   {
//     "name": "Splash",
//     "settings": { ... },                  // read by the systems
//     "objects": [ OBJECT, ... ],
//     "templates": [ OBJECT | {"file": "templates/x.json"}, ... ]
//   }
//   OBJECT = {
//     "name": "Bar", "id": "bar", "tag": "Player", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ {"type": "Slider", "enabled": true, "fields": {"value": 0.5}} ],
//     "children": [ OBJECT, ... ]
//   }
//
// References name an object by its id ("bar") or by its path from the file's
// roots or templates ("/Canvas/Bar"). Every key is checked: one clear error
// names the file, the object path and the field.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wf {

class Engine;
class Object;
class Scene;

// Builds the objects `document` describes into `scene` and activates them.
// On error nothing of the file is left behind and the message is returned.
std::string build_scene(Engine& engine, Scene& scene, std::string_view file_name,
                        const nlohmann::json& document);

// Every loaded scene, object and component, for the host's --dump.
nlohmann::json dump_world(const Engine& engine);

// One object and its hierarchy in scene-file form.
nlohmann::json write_object(const Object& object);

}  // namespace wf
