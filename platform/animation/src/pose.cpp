// Sampling, blending and reading pose clips.
#include "wf/animation/pose.h"

#include <algorithm>
#include <cmath>

#include "json_reading.h"

namespace wf::animation {

using namespace detail;

// A linear search in joint order. While read_skeleton is still filling the list, it sees only the
// joints already added, which the reader uses for its name and parent checks.
std::optional<std::size_t> Skeleton::find(std::string_view name) const {
  for (std::size_t i = 0; i < joints.size(); ++i) {
    if (joints[i].name == name) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> PoseLibrary::find(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name == name) return i;
  }
  return std::nullopt;
}

// `out` must have room for at least as many poses as the skeleton has joints; nothing here checks
// it.
void rest_pose(const Skeleton& skeleton, std::span<JointPose> out) {
  for (std::size_t i = 0; i < skeleton.joints.size(); ++i) out[i] = skeleton.joints[i].rest;
}

// Starts from the rest pose and overwrites only what the clip drives: rotations of joints that
// have a track, and the first joint's position. A joint without a track therefore keeps its rest
// rotation, and a clip without key times gives the plain rest pose.
void sample(const Skeleton& skeleton, const PoseClip& clip, float time, bool loop,
            std::span<JointPose> out) {
  rest_pose(skeleton, out);
  if (clip.times.empty()) return;
  float t = time;
  if (loop && clip.length > 0) {
    t = std::fmod(t, clip.length);
    // fmod keeps the sign of the time, so backward play needs the shift: -0.25 in a clip of length
    // 1 becomes 0.75.
    if (t < 0) t += clip.length;
  }
  // Outside the keys the nearest one holds, also in a loop: with keys at 0 and 0.5 in a clip of
  // length 1, time 0.8 shows the key at 0.5 and does not blend towards the first. The clamp also
  // keeps the search below from returning begin(), where subtracting 1 would underflow.
  t = std::clamp(t, clip.times.front(), clip.times.back());
  // Finds the first key later than t; the one before it is i. With keys at 0, 0.5 and 1 and t =
  // 0.6, next is key 2, so i = 1, j = 2 and f = 0.2. On the last key there is no later one: i and
  // j are both the last, the span is 0 and f stays 0 without a division.
  const auto next = std::upper_bound(clip.times.begin(), clip.times.end(), t);
  const std::size_t i = next == clip.times.end()
                            ? clip.times.size() - 1
                            : static_cast<std::size_t>(next - clip.times.begin()) - 1;
  const std::size_t j = std::min(i + 1, clip.times.size() - 1);
  const float span = clip.times[j] - clip.times[i];
  const float f = span > 0 ? (t - clip.times[i]) / span : 0.0f;
  for (const JointTrack& track : clip.tracks) {
    out[track.joint].rotation = glm::slerp(track.rotations[i], track.rotations[j], f);
  }
  if (!clip.root.empty() && !out.empty()) {
    // Root keys are offsets added to the first joint's rest position, not positions that replace
    // it.
    out[0].position += glm::mix(clip.root[i], clip.root[j], f);
  }
}

// A `t` of 0 gives `a` and 1 gives `b`; values outside are clamped. `out` may be the same span as
// `a` or `b`, since each element is read before it is overwritten and no other element is looked
// at; PosedFigure relies on this. The length comes from `out`, so both inputs must be at least as
// long.
void blend(std::span<const JointPose> a, std::span<const JointPose> b, float t,
           std::span<JointPose> out) {
  const float w = std::clamp(t, 0.0f, 1.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].position = glm::mix(a[i].position, b[i].position, w);
    out[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
  }
}

// One forward pass is enough because a parent stands before its children in the list, so
// out[parent] is already in model space when a child multiplies by it. read_skeleton enforces that
// order. `out` must not be shorter than the joint list.
void to_model_space(const Skeleton& skeleton, std::span<const JointPose> local,
                    std::span<glm::mat4> out) {
  for (std::size_t i = 0; i < skeleton.joints.size(); ++i) {
    const glm::mat4 own =
        glm::translate(glm::mat4(1), local[i].position) * glm::mat4_cast(local[i].rotation);
    const int parent = skeleton.joints[i].parent;
    out[i] = parent < 0 ? own : out[static_cast<std::size_t>(parent)] * own;
  }
}

namespace {

Skeleton read_skeleton(const json& list, const std::string& path) {
  Skeleton skeleton;
  array_at(list, path);
  if (list.empty()) fail(path, "a figure needs a joint");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = index_path(path, i);
    const json& j = object_at(list[i], at);
    allow_keys(j, at, {"name", "parent", "position", "rotation"});
    Joint joint;
    joint.name = string_at(required(j, at, "name"), key_path(at, "name"));
    // Uniqueness matters because clip tracks, parents and scene objects are all matched to joints
    // by name.
    if (joint.name.empty() || skeleton.find(joint.name)) {
      fail(key_path(at, "name"), "joint names are non-empty and unique");
    }
    if (j.contains("parent")) {
      const std::string parent = string_at(j["parent"], key_path(at, "parent"));
      // The joint being read is not in the list yet, so this refuses a later joint and the joint
      // itself as parent. That rules out cycles and gives the parent-first order to_model_space
      // needs.
      const auto found = skeleton.find(parent);
      if (!found) fail(key_path(at, "parent"), "\"" + parent + "\" is not an earlier joint");
      joint.parent = static_cast<int>(*found);
    }
    if (j.contains("position"))
      joint.rest.position = vec3_at(j["position"], key_path(at, "position"));
    if (j.contains("rotation")) {
      joint.rest.rotation = euler_degrees(vec3_at(j["rotation"], key_path(at, "rotation")));
    }
    skeleton.joints.push_back(std::move(joint));
  }
  return skeleton;
}

// Repeated names are kept. A parameter listed twice in a mix entry is multiplied in twice, so a
// value of 0.5 then counts as 0.25.
std::vector<std::string> names_at(const json& j, const std::string& path) {
  std::vector<std::string> names;
  array_at(j, path);
  for (std::size_t i = 0; i < j.size(); ++i) names.push_back(string_at(j[i], index_path(path, i)));
  return names;
}

// Reads one clip, throwing ReadError at the first problem. For a mix only the name is taken here;
// read_mix fills in the rest in a second pass, so a mix may name clips that come later in the
// file.
PoseClip read_clip(const json& j, const std::string& path, const Skeleton& skeleton) {
  object_at(j, path);
  allow_keys(j, path, {"name", "length", "times", "rotations", "root", "mix", "rest"});
  PoseClip clip;
  clip.name = string_at(required(j, path, "name"), key_path(path, "name"));
  if (j.contains("mix")) return clip;  // entries resolved once every clip is known
  clip.length = number_at(required(j, path, "length"), key_path(path, "length"));
  // Written as a negation so that NaN is refused too. Players divide by the length and take
  // remainders of it.
  if (!(clip.length > 0)) fail(key_path(path, "length"), "expected more than zero");
  const std::string times_path = key_path(path, "times");
  const json& times = array_at(required(j, path, "times"), times_path);
  if (times.empty()) fail(times_path, "a clip needs a key time");
  for (std::size_t i = 0; i < times.size(); ++i) {
    const float t = number_at(times[i], index_path(times_path, i));
    // Strictly rising times keep the binary search in sample valid and the span between
    // neighbouring keys above zero. Times 0, 0.5, 0.5 fail at the third. The first key need not be
    // at 0.
    if (t < 0 || t > clip.length || (!clip.times.empty() && t <= clip.times.back())) {
      fail(index_path(times_path, i), "key times rise within the clip's length");
    }
    clip.times.push_back(t);
  }
  // sample uses the same key indices for times, rotations and root, so a list of another size
  // would be read out of range or leave keys unused.
  const auto per_key = [&](const json& values, const std::string& at) {
    array_at(values, at);
    if (values.size() != clip.times.size()) {
      fail(at, "expected " + std::to_string(clip.times.size()) + " values, one per key time");
    }
  };
  if (j.contains("rotations")) {
    const std::string at = key_path(path, "rotations");
    object_at(j["rotations"], at);
    for (const auto& [name, values] : j["rotations"].items()) {
      const std::string track_path = key_path(at, name);
      const auto joint = skeleton.find(name);
      if (!joint) fail(track_path, "no joint of that name");
      per_key(values, track_path);
      JointTrack track{*joint, {}};
      for (std::size_t k = 0; k < values.size(); ++k) {
        // Angles become quaternions once, at load, so sampling only has to slerp between them.
        track.rotations.push_back(euler_degrees(vec3_at(values[k], index_path(track_path, k))));
      }
      clip.tracks.push_back(std::move(track));
    }
  }
  if (j.contains("root")) {
    const std::string at = key_path(path, "root");
    per_key(j["root"], at);
    for (std::size_t k = 0; k < j["root"].size(); ++k) {
      clip.root.push_back(vec3_at(j["root"][k], index_path(at, k)));
    }
  }
  return clip;
}

// Needs all clips of the file to be in the library already. Entries hold clip indices rather than
// pointers.
void read_mix(const json& j, const std::string& path, PoseLibrary& library, PoseClip& clip) {
  const auto clip_named = [&](const json& name, const std::string& at) {
    const std::string wanted = string_at(name, at);
    const auto found = library.find(wanted);
    // Only key frame clips may be mixed, because a figure samples the parts directly and does not
    // descend into a nested mix. The test on times is needed beside the one on mix: a mix further
    // down the file has not had its entries filled yet, but its times are empty.
    if (!found || !library.clips[*found].mix.empty() || library.clips[*found].times.empty()) {
      fail(at, "\"" + wanted + "\" is not a clip of key frames in this file");
    }
    return *found;
  };
  const std::string at = key_path(path, "mix");
  const json& entries = array_at(j["mix"], at);
  if (entries.empty()) fail(at, "a mix needs an entry");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string entry_path = index_path(at, i);
    const json& e = object_at(entries[i], entry_path);
    allow_keys(e, entry_path, {"clip", "times", "unless"});
    MixEntry entry;
    entry.clip = clip_named(required(e, entry_path, "clip"), key_path(entry_path, "clip"));
    if (e.contains("times")) entry.times = names_at(e["times"], key_path(entry_path, "times"));
    if (e.contains("unless")) entry.unless = names_at(e["unless"], key_path(entry_path, "unless"));
    clip.mix.push_back(std::move(entry));
  }
  if (j.contains("rest")) clip.rest = clip_named(j["rest"], key_path(path, "rest"));
}

}  // namespace

// Returns the library, or null with `problem` set. The first pass reads the skeleton and all
// clips, the second resolves the mixes. A ReadError thrown at any depth ends up here, and the
// half-built library is dropped.
std::shared_ptr<const PoseLibrary> parse_pose_library(std::string_view text, std::string& problem) {
  const std::optional<json> doc = parse_document(text, problem);
  if (!doc) return nullptr;
  try {
    object_at(*doc, "");
    allow_keys(*doc, "", {"joints", "clips"});
    auto library = std::make_shared<PoseLibrary>();
    library->skeleton = read_skeleton(required(*doc, "", "joints"), "joints");
    const json& clips = array_at(required(*doc, "", "clips"), "clips");
    for (std::size_t i = 0; i < clips.size(); ++i) {
      PoseClip clip = read_clip(clips[i], index_path("clips", i), library->skeleton);
      // Checked before the clip is added, so it cannot find itself.
      if (library->find(clip.name))
        fail(key_path(index_path("clips", i), "name"), "clip names are unique");
      library->clips.push_back(std::move(clip));
    }
    // The first pass added one clip per entry, so index i means the same clip in both lists.
    // Nothing is added now, which keeps the reference given to read_mix valid.
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (clips[i].contains("mix"))
        read_mix(clips[i], index_path("clips", i), *library, library->clips[i]);
    }
    return library;
  } catch (const ReadError& e) {
    problem = e.what();
    return nullptr;
  }
}

}  // namespace wf::animation
