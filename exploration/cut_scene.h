#pragma once
// A cut-scene trigger: when the player enters it, the screen fades to
// black, the `cutScene` object is shown (and the `interactiveObjects`
// hidden) for `time` seconds between a fade in and a fade out, then
// everything returns as it was. It plays once.

#include <vector>

#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class CutScene : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CutScene)

  wf::ObjectRef cutScene;
  std::vector<wf::ObjectRef> interactiveObjects;
  float time = 3;  // seconds shown, kept within [0.5, 100]
  wf::Ref<wf::ui::Image> fadeImage;

  void on_trigger_enter(wf::physics::Collider& other) override;

  bool playing() const { return playing_; }
  bool played() const { return played_; }

 private:
  wf::Routine Play();
  void set_fade(float alpha);
  void show_scene(bool on);

  bool playing_ = false;
  bool played_ = false;
};

}  // namespace game
