#pragma once
// A banner advert: a strip at the top (or bottom) of the screen that appears
// once its load has filled. Hiding and showing toggle it; destroying
// releases it for good. Each banner view is a new object.

#include "wf/ads/ad_request.h"
#include "wf/ads/advert.h"
#include "wf/core/ref.h"

namespace wf {
class Object;
}

namespace wf::ads {

enum class AdPosition { top, bottom };

struct AdSize {
  int width;
  int height;
  friend bool operator==(const AdSize&, const AdSize&) = default;
};
// The standard banner, in canvas units.
inline constexpr AdSize kStandardBanner{320, 50};

class BannerView : public Advert {
 public:
  BannerView(AdNetwork& network, std::string unit_id, AdSize size, AdPosition position, AdvertKey);

  void load(const AdRequest& request);
  void show();
  void hide();
  void destroy();

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool destroyed() const { return destroyed_; }
  // On screen now: loaded, not hidden and not destroyed.
  bool visible() const;
  // The banner's canvas once it has loaded; null before and after destroy.
  Object* overlay() const;

 private:
  void filled_now() override;
  bool released() const override { return destroyed_; }

  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
  bool destroyed_ = false;
  ObjectRef overlay_;
};

}  // namespace wf::ads
