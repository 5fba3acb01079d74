#pragma once
// What every advert object shares: the ad unit it is loaded from, and a load
// that completes after the network's latency and then either fills (an
// advert is ready) or does not. A load asked for while one is under way
// joins it; a load asked for while an advert is ready keeps that one.
//
// Advert objects are made by the AdNetwork and are used on the main thread.

#include <string>
#include <string_view>

namespace wf::ads {

class AdNetwork;

enum class AdFormat { banner, interstitial, rewarded_video };
std::string_view to_string(AdFormat format);

// Only the network makes adverts.
class AdvertKey {
  friend class AdNetwork;
  AdvertKey() = default;
};

class Advert {
 public:
  virtual ~Advert() = default;
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unit_id() const { return unit_id_; }
  // A load was asked for and has not completed yet.
  bool loading() const { return loading_; }

 protected:
  Advert(AdNetwork& network, AdFormat format, std::string unit_id);

  AdNetwork& network() const { return network_; }
  void request_load();
  void set_unit_id(std::string unit_id) { unit_id_ = std::move(unit_id); }
  // A filled advert waits to be shown; showing uses it up.
  bool filled() const { return filled_; }
  void use_fill() { filled_ = false; }

  // Main thread, from the network's pass each frame.
  virtual void filled_now() {}
  virtual void advance(double /*now*/) {}
  // Released for good: the network lets go of it.
  virtual bool released() const { return false; }
  // On screen over the whole game: the network holds the game meanwhile.
  virtual bool covers_screen() const { return false; }

 private:
  friend class AdNetwork;
  void complete_due_load(double now);

  AdNetwork& network_;
  AdFormat format_;
  std::string unit_id_;
  bool loading_ = false;
  double load_due_ = 0;
  bool filled_ = false;
};

}  // namespace wf::ads
