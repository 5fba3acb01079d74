#pragma once
// Shows the ads manager's "Free coins" offer (its overlay canvas with the
// watch-advert button) only where a player can take it up: not in a fight
// (nor its loading and pause screens) and not while the results' rating
// prompt is open. The splash scene keeps the offer hidden until this
// component, in the campaign scene, shows it.

#include "wf/core/component.h"
#include "wf/core/reflect.h"

namespace game {

class FreeCoinsOffer : public wf::Component {
 public:
  WF_COMPONENT_TYPE(FreeCoinsOffer)

  void on_update() override;
  // Whether the offer belongs on the screen the campaign shows now.
  static bool wanted();
};

}  // namespace game
