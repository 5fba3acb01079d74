#pragma once
// The canvases the simulated network draws its adverts with.

#include <string>

#include "wf/ads/banner_view.h"
#include "wf/core/ref.h"
#include "wf/ui/canvas.h"

namespace wf {
class Engine;
}

namespace wf::ads {

// A strip of `size` at the top or bottom edge, centred.
Object& build_banner(Engine& engine, const std::string& unit_id, AdSize size, AdPosition position);

// A full-screen advert with a close button in its top right corner that
// removes it at the end of the frame.
Object& build_interstitial(Engine& engine, const std::string& unit_id);

struct VideoOverlay {
  Object* root;
  ui::Label* countdown;
};
// A full-screen video with a countdown.
VideoOverlay build_rewarded_video(Engine& engine, const std::string& unit_id);

// "Reward in 5" for anything above 4 seconds left, down to "Reward in 1".
std::string countdown_text(double seconds_left);

}  // namespace wf::ads
