/*
 * Plays a rewarded video over the screen and reports its completion to registered handlers. show
 * spends the fill and sets the end time; until then advance refreshes the countdown, and after it
 * advance removes the overlay and hands raise_completed to the network's worker. The handler list
 * is shared with that worker, so handlers_mutex_ guards it.
 */
#include "wf/ads/rewarded_video_ad.h"

#include "ad_overlays.h"
#include "wf/ads/ad_network.h"
#include "wf/core/engine.h"

namespace wf::ads {

RewardedVideoAd::RewardedVideoAd(AdNetwork& network, AdvertKey)
    : Advert(network, AdFormat::rewarded_video, std::string()) {}

void RewardedVideoAd::load(const AdRequest& /*request*/, std::string unit_id) {
  // A load under way, or a video waiting, keeps the unit it came from.
  if (!loading() && !filled()) set_unit_id(std::move(unit_id));
  request_load();
}

bool RewardedVideoAd::is_loaded() const {
  return filled() && !on_screen();
}

void RewardedVideoAd::show() {
  if (!is_loaded()) return;
  use_fill();
  ++network().counts_of(format()).shows;
  const VideoOverlay shown = build_rewarded_video(network().engine(), unit_id());
  overlay_ = shown.root->ref();
  countdown_ = shown.countdown;
  ends_at_ = network().now() + kShowSeconds;
}

bool RewardedVideoAd::on_screen() const {
  return overlay_.alive();
}

Object* RewardedVideoAd::overlay() const {
  return overlay_.get();
}

std::string RewardedVideoAd::countdown() const {
  const ui::Label* label = countdown_.get();
  return label != nullptr ? label->text : std::string();
}

void RewardedVideoAd::advance(double now) {
  Object* shown = overlay_.get();
  // An overlay that went away before its end time raises no completion.
  if (shown == nullptr) return;
  if (now + kTimeTolerance < ends_at_) {
    // With ends_at_ at 30 and now at 25.5, 4.5 seconds are left and the label reads "Reward in 5".
    if (ui::Label* label = countdown_.get()) label->text = countdown_text(ends_at_ - now);
    return;
  }
  network().engine().destroy_now(*shown);
  overlay_.reset();
  countdown_.reset();
  // The unit id is read here, not in the worker, since a later load may change it.
  network().run_on_worker([this, args = AdEventArgs{unit_id()}] { raise_completed(args); });
}

RewardedVideoAd::HandlerId RewardedVideoAd::add_completed_handler(CompletionHandler handler) {
  const std::lock_guard lock(handlers_mutex_);
  const HandlerId id = next_handler_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void RewardedVideoAd::remove_completed_handler(HandlerId id) {
  const std::lock_guard lock(handlers_mutex_);
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void RewardedVideoAd::raise_completed(const AdEventArgs& args) const {
  // Held while the handlers run, so a removal from another thread returns only after they finish.
  const std::lock_guard lock(handlers_mutex_);
  for (const auto& [id, handler] : handlers_) handler(*this, args);
}

}  // namespace wf::ads
