/*
 * Keeps a banner strip in step with load, show, hide and destroy calls. A fill puts the strip up
 * at once through filled_now, with no separate show needed. Destroying is final: later loads are
 * dropped before they are counted.
 */
#include "wf/ads/banner_view.h"

#include "ad_overlays.h"
#include "wf/ads/ad_network.h"
#include "wf/core/engine.h"

namespace wf::ads {

BannerView::BannerView(AdNetwork& network, std::string unit_id, AdSize size, AdPosition position,
                       AdvertKey)
    : Advert(network, AdFormat::banner, std::move(unit_id)), size_(size), position_(position) {}

void BannerView::load(const AdRequest& /*request*/) {
  if (destroyed_) return;
  request_load();
}

void BannerView::filled_now() {
  // A load still waiting when the banner was destroyed can end here; it gets no strip and counts
  // no show.
  if (destroyed_) return;
  ++network().counts_of(format()).shows;
  Object& strip = build_banner(network().engine(), unit_id(), size_, position_);
  // hide may have been called before there was a strip.
  strip.set_active(!hidden_);
  overlay_ = strip.ref();
}

void BannerView::show() {
  hidden_ = false;
  if (Object* strip = overlay_.get()) strip->set_active(true);
}

void BannerView::hide() {
  hidden_ = true;
  if (Object* strip = overlay_.get()) strip->set_active(false);
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (Object* strip = overlay_.get()) network().engine().destroy_now(*strip);
  overlay_.reset();
}

bool BannerView::visible() const {
  const Object* strip = overlay_.get();
  return strip != nullptr && strip->active_self();
}

Object* BannerView::overlay() const {
  return overlay_.get();
}

}  // namespace wf::ads
