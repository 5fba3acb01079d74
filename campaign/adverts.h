#pragma once
// The campaign's calls on the ads manager between screens. Without an ads
// manager in the scene no advert is shown (a warning in the log) and the
// screen change goes ahead.

namespace game {

void show_interstitial_ad();
void show_rewarded_video_ad();

}  // namespace game
