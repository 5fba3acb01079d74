#pragma once
// The clip player: plays named key-framed clips (clip_library.h) on its
// object and the objects below it, one at a time or cross-faded.
//
// Each clip has its own time, playback speed, wrap mode (from the file until
// set) and weight. Once per frame, in the animation slot, an enabled player
// moves each playing clip's weight toward its goal, advances its time by the
// frame time x its speed and wraps it:
//   once  at the end the clip poses its last frame, then stops and rewinds;
//   loop  the time wraps to the start;
//   hold  the time stays at the end and the clip goes on posing its last frame.
// A clip faded out to weight 0 stops and rewinds. The pose of each animated
// object is the weight-averaged pose of the playing clips that animate it;
// objects no playing clip animates keep whatever pose they have.
//
// Unknown clip names are logged and ignored.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wf/animation/clip_library.h"
#include "wf/core/asset.h"
#include "wf/core/component.h"
#include "wf/core/ref.h"
#include "wf/core/reflect.h"
#include "wf/core/slot_list.h"

namespace wf::animation {

inline constexpr float kDefaultFadeTime = 0.3f;

class ClipPlayer : public Component {
 public:
  WF_COMPONENT_TYPE(ClipPlayer)

  // e.g. "assets/animation/clips/chest.json"; read once, when first needed.
  Asset<ClipFile> clips;
  // Played when the component starts, unless a clip is playing by then; empty
  // plays none.
  std::string startClip;

  void on_enable() override;
  void on_start() override;
  void on_disable() override;

  // Plays `name` at full weight and stops every other clip. A clip already
  // playing keeps its time; one that was stopped starts from its beginning.
  void play(std::string_view name);
  // Fades `name` in and every other clip out over `fade` seconds; the clip
  // starts from its beginning unless it is already playing.
  void cross_fade(std::string_view name, float fade = kDefaultFadeTime);
  void stop();
  void stop(std::string_view name);
  bool is_playing(std::string_view name);
  bool is_playing();

  void set_wrap_mode(std::string_view name, WrapMode mode);
  // Every clip of the player.
  void set_wrap_mode(WrapMode mode);
  void set_speed(std::string_view name, float speed);
  // Seconds into the clip.
  void set_time(std::string_view name, float seconds);
  float time(std::string_view name);
  float weight(std::string_view name);

  // The frame's evaluation; the animation system calls it.
  void evaluate(float delta);

 private:
  friend class AnimationSystem;

  struct ClipState {
    float time = 0;
    float speed = 1;
    WrapMode wrap = WrapMode::once;
    float weight = 0;
    float goal = 0;
    float fade_rate = 0;  // weight per second; 0 jumps to the goal
    bool playing = false;
  };

  // Weighted sums of the poses the playing clips give one object.
  struct PoseSum {
    Object* target = nullptr;
    vec3 position{0, 0, 0};
    float position_weight = 0;
    quat rotation{0, 0, 0, 0};
    float rotation_weight = 0;
    vec3 scale{0, 0, 0};
    float scale_weight = 0;
  };

  const ClipLibrary* loaded();
  ClipState* find(std::string_view name);
  void rewind(ClipState& clip);
  Object* target(std::size_t clip, std::size_t track);
  void pose();
  // `what` keys the message: a clip name, a clip's target, or "" for no clips.
  void warn_once(const std::string& what, const std::string& message);

  std::shared_ptr<const ClipLibrary> library_;
  bool load_failed_ = false;
  std::vector<ClipState> states_;
  // Per clip, per track: the animated object, resolved when first posed.
  std::vector<std::vector<ObjectRef>> targets_;
  std::vector<PoseSum> blend_;
  std::vector<std::string> warned_;
  std::uint32_t system_slot_ = kNotListed;  // place in the animation system's list
};

}  // namespace wf::animation
