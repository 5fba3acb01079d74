#pragma once
// A place kept for a native banner advert: one lives for the whole process
// and a later copy removes itself at once. It shows nothing.

#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"

namespace game {

class CustomNativeBannerAd : public wf::Component {
 public:
  WF_COMPONENT_TYPE(CustomNativeBannerAd)

  wf::ObjectRef nativeAd;
  static wf::Ref<CustomNativeBannerAd> instance;

  void on_create() override;
  // Bound to scene buttons; there is no native advert to show.
  void Show() {}
};

}  // namespace game
