#pragma once
// A full-screen advert shown over the game between screens. One object is
// loaded again and again: showing uses the loaded advert up, and the next
// show needs a new load. The advert stays for kShowSeconds, or until the
// player presses its close button.

#include "wf/ads/ad_request.h"
#include "wf/ads/advert.h"
#include "wf/core/ref.h"

namespace wf {
class Object;
}

namespace wf::ads {

class InterstitialAd : public Advert {
 public:
  static constexpr double kShowSeconds = 2;

  InterstitialAd(AdNetwork& network, std::string unit_id, AdvertKey);

  // Returns at once; the advert is ready after the network's latency, if
  // the network fills the request.
  void load(const AdRequest& request);
  // True only when show() would present an advert: one is loaded and this
  // object's advert is not on screen.
  bool is_loaded() const;
  // Presents the loaded advert; does nothing when none is loaded.
  void show();

  bool on_screen() const;
  bool covers_screen() const override { return on_screen(); }
  // The advert's canvas while it is on screen; null otherwise.
  Object* overlay() const;

 private:
  void advance(double now) override;

  ObjectRef overlay_;
  double ends_at_ = 0;
};

}  // namespace wf::ads
