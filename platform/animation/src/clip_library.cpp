// Reading and sampling key-framed clips.
#include "wf/animation/clip_library.h"

#include <algorithm>

#include "json_reading.h"

namespace wf::animation {

using namespace detail;

// The index is a position in clips. ClipPlayer uses it for its own per-clip lists too, so the
// order of clips must not change after loading. Names are unique because parse_clip_library
// refuses a repeat.
std::optional<std::size_t> ClipLibrary::find(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return i;
  }
  return std::nullopt;
}

namespace {

// The index of the last key at or before `time`, and the blend toward the next.
template <typename V>
std::pair<std::size_t, float> locate(const std::vector<Key<V>>& keys, float time) {
  // There must be at least one key, since front() and back() need one. Times outside the keys
  // clamp to the first or last key with a blend of 0.
  if (time <= keys.front().time) return {0, 0.0f};
  if (time >= keys.back().time) return {keys.size() - 1, 0.0f};
  // Here time lies strictly between the first and last key, so the search finds neither the first
  // key nor the end, and both i and i + 1 exist. With keys at 0, 1 and 3 and a time of 2, next is
  // index 2, i is 1, the span is 2 and the blend is 0.5.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Key<V>& k) { return t < k.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  return {i, span > 0 ? (time - keys[i].time) / span : 0.0f};
}

template <typename V>
void add_key(std::vector<Key<V>>& keys, float time, V value, const std::string& path) {
  // Equal times are refused too, which keeps the span in locate() above zero. Only the list being
  // added to is checked, as positions, rotations and scales each have their own times.
  if (!keys.empty() && time <= keys.back().time) fail(path, "keys must come in rising time order");
  keys.push_back({time, value});
}

Track read_track(const json& j, const std::string& path) {
  object_at(j, path);
  allow_keys(j, path, {"target", "keys"});
  Track track;
  // An empty target stands for the player's own object, as ClipPlayer::target then has no path to
  // walk.
  if (j.contains("target")) track.target = string_at(j["target"], key_path(path, "target"));
  const std::string keys_path = key_path(path, "keys");
  const json& keys = array_at(required(j, path, "keys"), keys_path);
  if (keys.empty()) fail(keys_path, "a track needs a key");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = index_path(keys_path, i);
    object_at(keys[i], key);
    allow_keys(keys[i], key, {"time", "position", "rotation", "scale"});
    const float time = number_at(required(keys[i], key, "time"), key_path(key, "time"));
    if (time < 0) fail(key_path(key, "time"), "expected zero or more");
    if (keys[i].contains("position")) {
      add_key(track.positions, time, vec3_at(keys[i]["position"], key_path(key, "position")), key);
    }
    if (keys[i].contains("rotation")) {
      const vec3 degrees = vec3_at(keys[i]["rotation"], key_path(key, "rotation"));
      // Angles become a quaternion once, at load, so that sampling can slerp between keys.
      add_key(track.rotations, time, euler_degrees(degrees), key);
    }
    if (keys[i].contains("scale")) {
      add_key(track.scales, time, vec3_at(keys[i]["scale"], key_path(key, "scale")), key);
    }
  }
  return track;
}

// Keys rise in time, so the back of each list is its latest. A track without any values gives 0.
float last_key_time(const Track& t) {
  float last = 0;
  if (!t.positions.empty()) last = std::max(last, t.positions.back().time);
  if (!t.rotations.empty()) last = std::max(last, t.rotations.back().time);
  if (!t.scales.empty()) last = std::max(last, t.scales.back().time);
  return last;
}

Clip read_clip(const json& j, const std::string& path) {
  object_at(j, path);
  allow_keys(j, path, {"name", "wrap", "length", "tracks"});
  Clip clip;
  clip.name = string_at(required(j, path, "name"), key_path(path, "name"));
  if (clip.name.empty()) fail(key_path(path, "name"), "a clip needs a name");
  if (j.contains("wrap")) {
    const std::string wrap_path = key_path(path, "wrap");
    const std::string wrap = string_at(j["wrap"], wrap_path);
    constexpr auto names = wf_enum_names(WrapMode{});
    const auto it = std::find(names.begin(), names.end(), wrap);
    if (it == names.end()) fail(wrap_path, "expected once, loop or hold, got \"" + wrap + "\"");
    // The position in the name list is the enum value, so this holds only while the names stand in
    // enumerator order, counting from zero.
    clip.wrap = static_cast<WrapMode>(it - names.begin());
  }
  const std::string tracks_path = key_path(path, "tracks");
  const json& tracks = array_at(required(j, path, "tracks"), tracks_path);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    clip.tracks.push_back(read_track(tracks[i], index_path(tracks_path, i)));
    clip.length = std::max(clip.length, last_key_time(clip.tracks.back()));
  }
  // A given length may only extend the clip. If the last key is at 1.2, a length of 1.5 holds the
  // final values for 0.3 seconds more, and a length of 1.0 is refused.
  if (j.contains("length")) {
    const std::string length_path = key_path(path, "length");
    const float length = number_at(j["length"], length_path);
    if (length < clip.length) fail(length_path, "shorter than the clip's keys");
    clip.length = length;
  }
  // ClipPlayer wraps looping time with fmod by this length, which would give NaN for zero. The
  // negated test refuses a NaN length as well.
  if (!(clip.length > 0)) fail(path, "a clip needs a length above zero");
  return clip;
}

}  // namespace

vec3 sample(const std::vector<Key<vec3>>& keys, float time) {
  const auto [i, t] = locate(keys, time);
  // At a blend of 0 the next key is not touched, because i may be the last key and i + 1 would run
  // past the end.
  if (t == 0) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, t);
}

quat sample(const std::vector<Key<quat>>& keys, float time) {
  const auto [i, t] = locate(keys, time);
  if (t == 0) return keys[i].value;
  return glm::slerp(keys[i].value, keys[i + 1].value, t);
}

// Returns null with problem filled in on failure. The readers report errors by throwing, so one
// bad value anywhere drops the whole library and callers never see a partly read one.
std::shared_ptr<const ClipLibrary> parse_clip_library(std::string_view text, std::string& problem) {
  const std::optional<json> doc = parse_document(text, problem);
  if (!doc) return nullptr;
  auto library = std::make_shared<ClipLibrary>();
  try {
    object_at(*doc, "");
    allow_keys(*doc, "", {"clips"});
    const json& clips = array_at(required(*doc, "", "clips"), "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
      const std::string path = index_path("clips", i);
      Clip clip = read_clip(clips[i], path);
      if (library->find(clip.name)) fail(path, "a second clip named \"" + clip.name + "\"");
      library->clips.push_back(std::move(clip));
    }
  } catch (const ReadError& e) {
    problem = e.what();
    return nullptr;
  }
  return library;
}

}  // namespace wf::animation
