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

// As above, reading the file's text itself: each top-level object is built
// as soon as it has been read, so the file is never held as one document
// (which, for a large scene, costs more than building its objects).
// Malformed text is an error like any other, with nothing left behind.
std::string build_scene_text_inactive(Engine& engine, Scene& scene, std::string_view file_name,
                                      std::string_view text);

}  // namespace wf
