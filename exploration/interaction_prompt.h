#pragma once
// The world's interaction prompt: while a key would do something where the
// player stands, a small caption names it with the key or the touch button
// it takes: "E  Enter" in a doorway, "E  Hold to mount" facing a horse,
// "E  Call" facing the dog, "E  Open" by a closed chest, "F  Get off" once
// seated on a horse. Playing by touch it names the button instead
// ("Use  Open", "Get off"). The panel is hidden while there is nothing to do.
// `seatedOnly` (the touch button that gets off) shows only while seated.

#include <string>
#include <vector>

#include "exploration/chest.h"
#include "wf/core/component.h"
#include "wf/core/reflect.h"
#include "wf/ui/canvas.h"

namespace game {

class InteractionPrompt : public wf::Component {
 public:
  WF_COMPONENT_TYPE(InteractionPrompt)

  wf::ObjectRef panel;             // shown while something is in reach
  wf::Ref<wf::ui::Label> caption;  // the key and what it does
  wf::ObjectRef seatedOnly;        // optional; shown only while seated on a horse

  void on_start() override;
  void on_update() override;

  // What the caption says now; empty while nothing is in reach.
  const std::string& shown() const { return shown_; }

 private:
  void show(const char* key, const char* action);

  wf::ObjectRef player_;
  std::vector<wf::Ref<Chest>> chests_;
  const char* key_ = nullptr;  // the pair last shown, to write the caption on a change only
  const char* action_ = nullptr;
  std::string shown_;
};

}  // namespace game
