#pragma once
// Building a scene file's objects without activating them: a background
// load builds the scene while the old one still runs, and activates it
// (Engine::activate_new_hierarchies on its roots) once it is prepared.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wf {

class Engine;
class Scene;

// As build_scene (scene_file.h), but no object is activated.
std::string build_scene_inactive(Engine& engine, Scene& scene, std::string_view file_name,
                                 const nlohmann::json& document);

}  // namespace wf
