#pragma once
// The ad network's published test identifiers: ad units that always serve
// test adverts, for builds that must never show real ones.

#include <string_view>

namespace wf::ads {

inline constexpr std::string_view kTestBannerUnit = "wf-test-unit/banner-0001";
inline constexpr std::string_view kTestInterstitialUnit = "wf-test-unit/interstitial-0002";
inline constexpr std::string_view kTestRewardedVideoUnit = "wf-test-unit/rewarded-video-0003";

}  // namespace wf::ads
