/*
 * Sets up a crowd once, at the start, by giving each figure its own randomly drawn clip.
 */
#include "creatures/audience.h"

#include "wf/animation/clip_player.h"
#include "wf/core/engine.h"
#include "wf/core/object.h"

namespace game {

void Audience::describe(wf::TypeBuilder<Audience>&) {}
WF_REGISTER_COMPONENT(Audience);

void Audience::on_start() {
  wf::Random& random = wf::engine().random();
  for (wf::animation::ClipPlayer* clips :
       object().get_components_in_children<wf::animation::ClipPlayer>()) {
    clips->set_wrap_mode(wf::animation::WrapMode::loop);
    const std::string_view name =
        names[static_cast<std::size_t>(random.range(0, static_cast<int>(names.size())))];
    clips->cross_fade(name);
    // Without this offset, two figures that drew the same clip would move in step.
    clips->set_time(name, random.range(0.0f, 3.0f));
  }
}

}  // namespace game
