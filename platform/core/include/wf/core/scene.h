#pragma once
// A loaded scene: its root objects and templates. The engine owns scenes;
// objects marked to survive scene loads live in its persistent scene.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/slot_list.h"

namespace wf {

class Object;

class Scene {
 public:
  Scene(std::string name, int build_index, bool persistent)
      : name_(std::move(name)), build_index_(build_index), persistent_(persistent) {}

  const std::string& name() const { return name_; }
  // -1 for the persistent scene and for scenes made in code.
  int build_index() const { return build_index_; }
  bool persistent() const { return persistent_; }

  const std::vector<Object*>& roots() const;
  const std::vector<Object*>& templates() const { return templates_; }
  Object* find_template(std::string_view name) const;
  // "/Root/Child" from this scene's roots.
  Object* find(std::string_view path) const;
  // The file's "settings" object; each system reads its own section.
  const nlohmann::json& settings() const { return settings_; }

 private:
  friend class Engine;
  friend class SceneBuilder;
  void add_root(Object& object);
  // At once, whatever the number of roots: the place is left empty until
  // the roots are next read, or until gaps make up half the list.
  void remove_root(Object& object);
  struct RootPlace {
    std::uint32_t& operator()(Object& object) const;
  };

  std::string name_;
  int build_index_;
  bool persistent_;
  mutable SlotList<Object, RootPlace> roots_;
  std::vector<Object*> templates_;
  nlohmann::json settings_ = nlohmann::json::object();
};

}  // namespace wf
