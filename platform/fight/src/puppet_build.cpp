/*
 * Gathers the puppet builds of the registered families and finds one by name, falling back to a
 * plain, nameless build for an empty or unknown name.
 */
#include "wf/fight/puppet_build.h"

namespace wf::fight {

std::string PuppetBuild::picture(std::string_view part) const {
  if (name.empty()) return {};
  std::string path = "puppets/" + name + "/";
  path += part;
  return path;
}

std::vector<PuppetFamily>& registered_puppet_families() {
  static std::vector<PuppetFamily> families;
  return families;
}

const PuppetBuild& find_puppet_build(std::string_view name) {
  // Made once, on first use (while a fight or a menu is built).
  static const std::vector<PuppetBuild> builds = [] {
    std::vector<PuppetBuild> all;
    // The list is filled on the first call only, so families have to be registered before it; of
    // equal names the first is found.
    for (const PuppetFamily family : registered_puppet_families()) {
      for (PuppetBuild& build : family()) all.push_back(std::move(build));
    }
    return all;
  }();
  static const PuppetBuild plain;
  if (name.empty()) return plain;
  for (const PuppetBuild& build : builds) {
    if (build.name == name) return build;
  }
  return plain;
}

}  // namespace wf::fight
