#pragma once
// The rewarded video: one object shared by the whole game (AdNetwork::
// rewarded_video). Showing plays a kShowSeconds countdown over the game;
// when it has run to its end the completion event is raised, once per video
// watched, from a thread of the network's own. Handlers therefore must not
// touch the game directly: they hand the work to the main thread
// (Engine::post).

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "wf/ads/ad_request.h"
#include "wf/ads/advert.h"
#include "wf/core/ref.h"

namespace wf::ui {
class Label;
}

namespace wf {
class Object;
}  // namespace wf

namespace wf::ads {

struct AdEventArgs {
  std::string unit_id;  // the ad unit the video came from
};

class RewardedVideoAd : public Advert {
 public:
  static constexpr double kShowSeconds = 5;
  using CompletionHandler =
      std::function<void(const RewardedVideoAd& sender, const AdEventArgs& args)>;
  using HandlerId = std::uint64_t;

  RewardedVideoAd(AdNetwork& network, AdvertKey);

  // Returns at once; the video is ready after the network's latency, if the
  // network fills the request.
  void load(const AdRequest& request, std::string unit_id);
  // True only when show() would present a video.
  bool is_loaded() const;
  // Presents the loaded video; does nothing when none is loaded.
  void show();

  bool on_screen() const;
  bool covers_screen() const override { return on_screen(); }
  // The video's canvas while it plays; null otherwise.
  Object* overlay() const;
  // The countdown's text while the video plays ("Reward in 5"); else empty.
  std::string countdown() const;

  // Safe from any thread. A handler must not add or remove handlers.
  HandlerId add_completed_handler(CompletionHandler handler);
  // Once this returns the handler is not running and never runs again.
  void remove_completed_handler(HandlerId id);

 private:
  void advance(double now) override;
  void raise_completed(const AdEventArgs& args) const;

  ObjectRef overlay_;
  Ref<ui::Label> countdown_;
  double ends_at_ = 0;

  // Held while handlers run, so that removing a handler waits for a raise
  // under way on the network's thread.
  mutable std::mutex handlers_mutex_;
  std::vector<std::pair<HandlerId, CompletionHandler>> handlers_;
  HandlerId next_handler_ = 1;
};

}  // namespace wf::ads
