#pragma once
// Key-framed clips for the clip player: each animates the local pose of the
// player's object or of objects below it (a chest lid, a grinding stone).
// A clip file of the data folder (assets/animation/*.json) holds a list:
//
//   {"clips": [{
//      "name": "chestOpen",
//      "wrap": "hold",                       // once (default), loop or hold
//      "length": 0.6,                        // optional; the last key's time
//      "tracks": [{
//        "target": "Lid",                    // a child path; "" is the object
//        "keys": [{"time": 0, "rotation": [0, 0, 0]},
//                 {"time": 0.6, "rotation": [-100, 0, 0], "position": [0, 0.1, 0]}]}]
//   }]}
//
// A key sets any of position, rotation (Euler degrees) and scale; each of
// the three is interpolated linearly between the keys that set it (rotations
// along the shorter arc) and held before the first and after the last.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/field_codec.h"
#include "wf/core/math.h"

namespace wf::animation {

struct ClipFile {};  // asset kind tag: clip files by data-folder path

enum class WrapMode { once, loop, hold };
WF_ENUM_NAMES(WrapMode, "once", "loop", "hold");

template <typename V>
struct Key {
  float time = 0;
  V value{};
};

struct Track {
  std::string target;
  std::vector<Key<vec3>> positions;
  std::vector<Key<quat>> rotations;
  std::vector<Key<vec3>> scales;
};

struct Clip {
  std::string name;
  float length = 0;
  WrapMode wrap = WrapMode::once;
  std::vector<Track> tracks;
};

struct ClipLibrary {
  std::vector<Clip> clips;
  std::optional<std::size_t> find(std::string_view name) const;
};

// Samples one channel at `time`; keys must not be empty.
vec3 sample(const std::vector<Key<vec3>>& keys, float time);
quat sample(const std::vector<Key<quat>>& keys, float time);

std::shared_ptr<const ClipLibrary> parse_clip_library(std::string_view text, std::string& problem);

}  // namespace wf::animation
