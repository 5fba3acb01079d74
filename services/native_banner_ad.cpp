#include "services/native_banner_ad.h"

#include "wf/core/engine.h"
#include "wf/core/single_instance.h"

namespace game {

wf::Ref<CustomNativeBannerAd> CustomNativeBannerAd::instance;

void CustomNativeBannerAd::describe(wf::TypeBuilder<CustomNativeBannerAd>& t) {
  t.field("nativeAd", &CustomNativeBannerAd::nativeAd);
  t.method("Show", &CustomNativeBannerAd::Show);
}
WF_REGISTER_COMPONENT(CustomNativeBannerAd);

void CustomNativeBannerAd::on_create() {
  // The engine is still activating this object, so a duplicate cannot be
  // freed from here: it is switched off at once, so nothing more on it
  // wakes, and goes at the end of the frame.
  wf::keep_single_instance(instance, *this, {.switch_off_duplicate = true});
}

}  // namespace game
