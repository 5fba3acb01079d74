/*
 * Plays named clips on the objects at and below a component, blending those that overlap by
 * weight. The library is loaded on first need by loaded(), which also sizes the per-clip state and
 * target lists to match it, so one clip index serves all three. Calls such as play, cross_fade and
 * stop only edit that state. Objects move when evaluate() runs: it advances weights and times,
 * calls pose() to mix the samples and write local transforms, and only then rewinds clips that
 * have ended or faded out.
 */
#include "wf/animation/clip_player.h"

#include <algorithm>
#include <cmath>

#include "wf/animation/animation_system.h"
#include "wf/core/engine.h"
#include "wf/core/log.h"

namespace wf::animation {

namespace {
// evaluate() takes a clip as faded out only when its weight is exactly 0, so a remainder smaller
// than this is rounded to the goal.
constexpr float kWeightSnap = 1e-5f;
}  // namespace

void ClipPlayer::describe(TypeBuilder<ClipPlayer>& t) {
  t.field("clips", &ClipPlayer::clips);
  t.field("startClip", &ClipPlayer::startClip);
}
WF_REGISTER_COMPONENT(ClipPlayer);

void ClipPlayer::on_enable() {
  if (!clips.empty()) loaded();  // a scene's broken file stops the load
  engine().system<AnimationSystem>().add(*this);
}

void ClipPlayer::on_start() {
  // A clip asked for before the start (by a component that started first) stands.
  if (!startClip.empty() && !is_playing()) play(startClip);
}

void ClipPlayer::on_disable() {
  // A player that holds no slot in the system's list has nothing to be taken out of.
  if (system_slot_ == kNotListed) return;
  engine().system<AnimationSystem>().remove(*this);
}

// Returns the library, or null if there is none to play. A failed load is remembered, so it is
// reported once and not tried again. An empty clips field is not remembered as a failure, so a
// file named later is still loaded.
const ClipLibrary* ClipPlayer::loaded() {
  if (library_ != nullptr) return library_.get();
  if (load_failed_) return nullptr;
  if (clips.empty()) {
    warn_once("", fmt::format("ClipPlayer on \"{}\" has no clips", object().path()));
    return nullptr;
  }
  std::string problem;
  library_ = engine().system<AnimationSystem>().clips(clips.name, problem);
  if (library_ == nullptr) {
    load_failed_ = true;
    engine().fail(fmt::format("\"{}\": field \"ClipPlayer.clips\": {}", object().path(), problem));
    return nullptr;
  }
  states_.assign(library_->clips.size(), {});
  targets_.assign(library_->clips.size(), {});
  for (std::size_t i = 0; i < states_.size(); ++i) {
    // The library is shared and const, so each player keeps its own copy of the wrap mode for
    // set_wrap_mode to change.
    states_[i].wrap = library_->clips[i].wrap;
    targets_[i].resize(library_->clips[i].tracks.size());
  }
  return library_.get();
}

// The key in what decides what counts as a repeat: empty for a missing file, the clip name for an
// unknown clip, clip and path for a missing target. Without it, pose() would log a missing target
// on every frame.
void ClipPlayer::warn_once(const std::string& what, const std::string& message) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  log::warning("{}", message);
}

// The pointer leads into states_, which is sized once, when the library loads.
ClipPlayer::ClipState* ClipPlayer::find(std::string_view name) {
  const ClipLibrary* library = loaded();
  if (library == nullptr) return nullptr;
  const auto index = library->find(name);
  if (!index) {
    warn_once(std::string(name),
              fmt::format("\"{}\": ClipPlayer has no clip \"{}\"", object().path(), name));
    return nullptr;
  }
  return &states_[*index];
}

// Speed, wrap mode and fade rate are kept, so a speed set before a stop still holds at the next
// play.
void ClipPlayer::rewind(ClipState& clip) {
  clip.playing = false;
  clip.time = 0;
  clip.weight = 0;
  clip.goal = 0;
}

// Cuts to the clip at once and drops the others. A clip that is already playing keeps its time, so
// calling this every frame does not restart it. An unknown name changes nothing.
void ClipPlayer::play(std::string_view name) {
  ClipState* clip = find(name);
  if (clip == nullptr) return;
  for (ClipState& other : states_) {
    if (&other != clip) rewind(other);
  }
  if (!clip->playing) {
    clip->playing = true;
    clip->time = 0;
  }
  clip->weight = 1;
  clip->goal = 1;
  clip->fade_rate = 0;
}

void ClipPlayer::cross_fade(std::string_view name, float fade) {
  ClipState* clip = find(name);
  if (clip == nullptr) return;
  // A constant rate, so that asking again every frame does not slow the fade.
  const float rate = fade > 0 ? 1.0f / fade : 0.0f;
  // The rate is weight per second: a fade of 0.5 gives 2, so a frame of 0.1 seconds moves a weight
  // by 0.2. A fade of zero or less gives rate 0, which evaluate() takes as a jump to the goal.
  for (ClipState& other : states_) {
    if (&other == clip || !other.playing) continue;
    other.goal = 0;
    other.fade_rate = rate;
  }
  // A clip that is still fading out keeps its time and weight and climbs back from there, so
  // reversing a fade does not make the pose jump.
  if (!clip->playing) {
    clip->playing = true;
    clip->time = 0;
    clip->weight = 0;
  }
  clip->goal = 1;
  clip->fade_rate = rate;
}

void ClipPlayer::stop() {
  for (ClipState& clip : states_) rewind(clip);
}

void ClipPlayer::stop(std::string_view name) {
  if (ClipState* clip = find(name)) rewind(*clip);
}

bool ClipPlayer::is_playing(std::string_view name) {
  const ClipState* clip = find(name);
  return clip != nullptr && clip->playing;
}

bool ClipPlayer::is_playing() {
  loaded();
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& c) { return c.playing; });
}

void ClipPlayer::set_wrap_mode(std::string_view name, WrapMode mode) {
  if (ClipState* clip = find(name)) clip->wrap = mode;
}

void ClipPlayer::set_wrap_mode(WrapMode mode) {
  // Loading first matters, because a later first load would overwrite the mode with the ones in
  // the file.
  loaded();
  for (ClipState& clip : states_) clip.wrap = mode;
}

void ClipPlayer::set_speed(std::string_view name, float speed) {
  if (ClipState* clip = find(name)) clip->speed = speed;
}

void ClipPlayer::set_time(std::string_view name, float seconds) {
  if (ClipState* clip = find(name)) clip->time = std::max(0.0f, seconds);
}

float ClipPlayer::time(std::string_view name) {
  const ClipState* clip = find(name);
  return clip != nullptr ? clip->time : 0.0f;
}

float ClipPlayer::weight(std::string_view name) {
  const ClipState* clip = find(name);
  return clip != nullptr ? clip->weight : 0.0f;
}

void ClipPlayer::evaluate(float delta) {
  if (loaded() == nullptr) return;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    ClipState& s = states_[i];
    if (!s.playing) continue;
    s.weight = s.fade_rate > 0 ? move_towards(s.weight, s.goal, s.fade_rate * delta) : s.goal;
    if (std::abs(s.weight - s.goal) < kWeightSnap) s.weight = s.goal;  // float steps land near it
    // A negative speed counts as zero, so clips stand still rather than run backwards.
    s.time += delta * std::max(0.0f, s.speed);
    const float length = library_->clips[i].length;
    // In a loop of length 1, a time of 1.25 becomes 0.25. Time in once mode is left unbounded, so
    // the test below can see that it reached the length.
    if (s.wrap == WrapMode::loop) s.time = std::fmod(s.time, length);
    if (s.wrap == WrapMode::hold) s.time = std::min(s.time, length);
  }
  // Posing comes before the rewind, so a clip in once mode shows its last frame before it stops.
  pose();
  for (std::size_t i = 0; i < states_.size(); ++i) {
    ClipState& s = states_[i];
    const bool ended = s.wrap == WrapMode::once && s.time >= library_->clips[i].length;
    const bool faded_out = s.goal == 0 && s.weight == 0;
    if (s.playing && (ended || faded_out)) rewind(s);
  }
}

Object* ClipPlayer::target(std::size_t clip, std::size_t track) {
  ObjectRef& ref = targets_[clip][track];
  // If the remembered reference gives nothing, the path is walked again, so a target that appears
  // later is picked up.
  if (Object* known = ref.get()) return known;
  const std::string& path = library_->clips[clip].tracks[track].target;
  Object* found = &object();
  std::size_t start = 0;
  while (found != nullptr && start < path.size()) {
    // Takes one path step at a time. For "hips/leg", end is 4 and then 8, since find() returns
    // npos for the last step and min() cuts that to the path's size.
    const std::size_t end = std::min(path.find('/', start), path.size());
    found = found->find_child(std::string_view(path).substr(start, end - start));
    start = end + 1;
  }
  if (found == nullptr) {
    warn_once(library_->clips[clip].name + "/" + path,
              fmt::format("\"{}\": clip \"{}\" animates \"{}\", which is not below it",
                          object().path(), library_->clips[clip].name, path));
  }
  ref = ObjectRef(found);
  return found;
}

void ClipPlayer::pose() {
  blend_.clear();
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const ClipState& s = states_[i];
    if (!s.playing || s.weight <= 0) continue;
    const Clip& clip = library_->clips[i];
    const float at = std::clamp(s.time, 0.0f, clip.length);
    const float w = s.weight;
    for (std::size_t j = 0; j < clip.tracks.size(); ++j) {
      Object* o = target(i, j);
      if (o == nullptr) continue;
      const Track& track = clip.tracks[j];
      // Tracks of different clips that move the same object meet in one sum, found by its pointer.
      auto it = std::find_if(blend_.begin(), blend_.end(),
                             [o](const PoseSum& p) { return p.target == o; });
      PoseSum& sum = it != blend_.end() ? *it : blend_.emplace_back(PoseSum{o});
      if (!track.positions.empty()) {
        sum.position += w * sample(track.positions, at);
        // Each channel counts its own weight, so a clip without scale keys does not thin out
        // another's scale. Positions 0 and 4 at weights 0.25 and 0.75 sum to 3. A lone clip at
        // weight 0.25 and position 4 sums to 1, and dividing by 0.25 gives 4 again.
        sum.position_weight += w;
      }
      if (!track.rotations.empty()) {
        quat q = sample(track.rotations, at);
        // q and -q are the same rotation. Flipping to the side of the sum so far keeps two close
        // rotations from cancelling out.
        if (sum.rotation_weight > 0 && glm::dot(sum.rotation, q) < 0) q = -q;
        sum.rotation += w * q;
        sum.rotation_weight += w;
      }
      if (!track.scales.empty()) {
        sum.scale += w * sample(track.scales, at);
        sum.scale_weight += w;
      }
    }
  }
  for (const PoseSum& sum : blend_) {
    Transform& t = sum.target->transform();
    // A channel that no playing clip has keys for is not written and keeps its present value.
    if (sum.position_weight > 0) t.set_local_position(sum.position / sum.position_weight);
    if (sum.rotation_weight > 0) t.set_local_rotation(sum.rotation);
    if (sum.scale_weight > 0) t.set_local_scale(sum.scale / sum.scale_weight);
  }
}

}  // namespace wf::animation
