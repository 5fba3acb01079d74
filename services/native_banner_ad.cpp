#include "services/native_banner_ad.h"

#include "wf/core/engine.h"

namespace game {

wf::Ref<CustomNativeBannerAd> CustomNativeBannerAd::instance;

void CustomNativeBannerAd::describe(wf::TypeBuilder<CustomNativeBannerAd>& t) {
  t.field("nativeAd", &CustomNativeBannerAd::nativeAd);
  t.method("Show", &CustomNativeBannerAd::Show);
}
WF_REGISTER_COMPONENT(CustomNativeBannerAd);

void CustomNativeBannerAd::on_create() {
  wf::Engine& engine = wf::engine();
  if (instance) {
    // The engine is still activating this object, so it cannot be freed
    // from here: it is switched off at once, so nothing more on it wakes,
    // and goes at the end of the frame.
    object().set_active(false);
    engine.destroy(object());
    return;
  }
  instance = this;
  engine.keep_across_loads(object());
}

}  // namespace game
