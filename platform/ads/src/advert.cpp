/*
 * The shared load cycle of an advert: request_load starts a timed wait, complete_due_load ends it
 * once the clock reaches the due time, and the network's draw then decides between a no-fill,
 * after which loading may be tried again, and a fill, which goes to filled_now.
 */
#include "wf/ads/advert.h"

#include "wf/ads/ad_network.h"
#include "wf/core/log.h"
#include "wf/core/time.h"

namespace wf::ads {

std::string_view to_string(AdFormat format) {
  switch (format) {
    case AdFormat::banner:
      return "banner";
    case AdFormat::interstitial:
      return "interstitial";
    case AdFormat::rewarded_video:
      return "rewarded video";
  }
  return "advert";
}

Advert::Advert(AdNetwork& network, AdFormat format, std::string unit_id)
    : network_(network), format_(format), unit_id_(std::move(unit_id)) {}

void Advert::request_load() {
  // Counted before the guard, so repeated calls raise the count without starting a second wait.
  ++network_.counts_of(format_).loads;
  if (loading_ || filled_) return;
  loading_ = true;
  load_due_ = network_.now() + network_.settings().latency_seconds;
}

void Advert::complete_due_load(double now) {
  if (!loading_ || now + kTimeTolerance < load_due_) return;
  loading_ = false;
  FormatCounts& counts = network_.counts_of(format_);
  if (!network_.draw_fill()) {
    ++counts.no_fills;
    log::info("ads: no {} for {}", to_string(format_), unit_id_);
    return;
  }
  ++counts.fills;
  filled_ = true;
  filled_now();
}

}  // namespace wf::ads
