/*
 * Builds the canvas trees that adverts are drawn with. The two full-screen kinds share a builder
 * for the shade, panel, headline and unit name, then add their own part: a close button for the
 * interstitial, a countdown for the video. The banner is a single strip with its text. Each
 * builder hands back the canvas root, and the video's also hands back the countdown label so that
 * its text can be changed while it plays.
 */
#include "ad_overlays.h"

#include <algorithm>
#include <cmath>

#include "wf/ads/ad_network.h"
#include "wf/ads/rewarded_video_ad.h"
#include "wf/core/engine.h"
#include "wf/ui/canvas_layout.h"
#include "wf/ui/overlay_canvas.h"

namespace wf::ads {

namespace {
constexpr Color kAdBackground{0.05f, 0.06f, 0.09f, 0.96f};
constexpr Color kAdPanel{0.93f, 0.55f, 0.16f, 1};
constexpr Color kAdText{1, 1, 1, 1};
constexpr Color kAdFaintText{1, 1, 1, 0.6f};

ui::Image& add_picture(Object& object, const char* picture, Color color, bool blocks_pointer) {
  ui::Image& image = object.add_component<ui::Image>();
  image.picture.name = picture;
  image.kind = ui::ImageKind::sliced;
  image.color = color;
  image.raycastTarget = blocks_pointer;
  return image;
}

// The dimmed screen with the advert's panel in the middle; the panel holds
// the headline and the ad unit's name.
Object& full_screen(Engine& engine, const char* name, const char* headline,
                    const std::string& unit_id) {
  // Its order, 3000, is above the banners' 2000, so a full-screen advert also covers a banner that
  // is showing.
  Object& root = ui::make_overlay_canvas(engine, name, kFullScreenAdCanvasOrder);
  Object& shade = ui::make_child(root, "Shade");
  ui::stretch(shade).fullScreen = true;
  // Covers the whole screen and stops the pointer: the game underneath
  // cannot be touched while the advert is up.
  shade.add_component<ui::Image>().color = kAdBackground;

  Object& panel = ui::make_child(shade, "Panel");
  ui::pin(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 420});
  // The panel does not need to stop the pointer itself, because the shade behind it already does.
  add_picture(panel, "pictures/panel", kAdPanel, false);
  Object& title = ui::make_child(panel, "Headline");
  ui::add_text(title, headline, 52, kAdText);
  ui::pin(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {700, 80});
  Object& unit = ui::make_child(panel, "Unit");
  ui::add_text(unit, unit_id, 22, kAdFaintText);
  ui::pin(unit, {0.5f, 0}, {0.5f, 0}, {0, 28}, {700, 40});
  return root;
}
}  // namespace

Object& build_banner(Engine& engine, const std::string& unit_id, AdSize size, AdPosition position) {
  Object& root = ui::make_overlay_canvas(engine, "AdBanner", kBannerCanvasOrder);
  Object& strip = ui::make_child(root, "Strip");
  // 1 is the top edge of the screen and 0 the bottom. The value goes into both points given to
  // pin, with no offset, so the strip lies flush against its edge.
  const float edge = position == AdPosition::top ? 1.0f : 0.0f;
  ui::pin(strip, {0.5f, edge}, {0.5f, edge}, {0, 0},
          {static_cast<float>(size.width), static_cast<float>(size.height)});
  // The strip takes the pointer, unlike the full-screen panel, because a banner has no shade
  // behind it.
  add_picture(strip, "pictures/card", kAdPanel, true);
  Object& text = ui::make_child(strip, "Text");
  ui::add_text(text, "Test advert  " + unit_id, 14, kAdText);
  return root;
}

Object& build_interstitial(Engine& engine, const std::string& unit_id) {
  Object& root = full_screen(engine, "AdInterstitial", "Test advert", unit_id);
  Object& close = ui::make_child(root, "Close");
  ui::pin(close, {1, 1}, {1, 1}, {-24, -24}, {72, 72});
  add_picture(close, "pictures/button", {0.9f, 0.9f, 0.92f, 1}, true);
  ui::Button& button = close.add_component<ui::Button>();
  // The click handler keeps an ObjectRef and looks the canvas up when pressed, so it does nothing
  // if the canvas has already gone. The engine is captured by reference and must outlive the
  // button.
  const ObjectRef advert = root.ref();
  // At the end of the frame: the button's own click is still running.
  button.onClick.add([&engine, advert] {
    if (Object* shown = advert.get()) engine.destroy(*shown);
  });
  Object& cross = ui::make_child(close, "Cross");
  ui::add_text(cross, "X", 36, {0.1f, 0.1f, 0.12f, 1});
  return root;
}

VideoOverlay build_rewarded_video(Engine& engine, const std::string& unit_id) {
  Object& root = full_screen(engine, "AdRewardedVideo", "Test video", unit_id);
  // These names repeat the ones full_screen gives its children; renaming or moving either there
  // means changing this lookup too, as the results are used without a check.
  Object& panel = *root.find_child("Shade")->find_child("Panel");
  Object& countdown = ui::make_child(panel, "Countdown");
  // Starts with the full five seconds, so the label already reads "Reward in 5" before anything
  // updates it.
  ui::Label& label =
      ui::add_text(countdown, countdown_text(RewardedVideoAd::kShowSeconds), 30, kAdText);
  ui::pin(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {700, 50});
  // Both pointers lead into the canvas and must not be used once it is destroyed.
  return {&root, &label};
}

std::string countdown_text(double seconds_left) {
  // Rounds up, so 4.2 seconds left shows 5. The tolerance keeps a remainder a hair above 4 from
  // still showing 5, and the lower limit makes the last text "Reward in 1" even at zero or below.
  const double whole = std::max(1.0, std::ceil(seconds_left - kTimeTolerance));
  return "Reward in " + std::to_string(static_cast<int>(whole));
}

}  // namespace wf::ads
