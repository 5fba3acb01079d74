#pragma once
// A crowd: when it starts, every clip player on the object and its active
// descendants loops one of the crowd's clips from a random point, so the
// figures move out of step.

#include <array>
#include <string_view>

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class Audience : public wf::Component {
 public:
  WF_COMPONENT_TYPE(Audience)

  void on_start() override;

 private:
  static constexpr std::array<std::string_view, 5> names = {"idle", "applause", "applause2",
                                                            "celebration", "celebration2"};
};

}  // namespace game
