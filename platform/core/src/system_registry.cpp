#include "wf/core/system.h"

namespace wf {

std::vector<SystemFactory>& registered_systems() {
  // Built on first use: registrations run from other files' static initialisers.
  static std::vector<SystemFactory> systems;
  return systems;
}

}  // namespace wf
