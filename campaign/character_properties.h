#pragma once
// A fighter's own values, on its template object: shop price, ownership,
// its number in the preference keys, three stats and its experience.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class CharacterProperties : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CharacterProperties)

  int Price = 0;
  bool Locked = false;
  int CharacterId = 0;
  int health = 0;
  int stamina = 0;
  int power = 0;
  int xp = 0;

  void on_start() override;
  // Reloads `xp` and `Locked` from the store.
  void chkcars();
};

}  // namespace game
