#pragma once
// Posed figures: a skeleton of joints, poses as plain arrays of joint
// transforms, and pose clips of joint tracks, with the pure functions that
// sample, blend and turn them into model space.
//
// A pose file of the data folder (assets/animation/poses/*.json) holds a
// figure's skeleton and its clips:
//
//   {"joints": [{"name": "pelvis", "position": [0, 0.95, 0]},
//               {"name": "thigh_l", "parent": "pelvis", "position": [0.1, 0, 0],
//                "rotation": [0, 0, 0]}],
//    "clips": [
//      {"name": "walk", "length": 1.0,
//       "times": [0, 0.5, 1.0],                       // key times, shared by every track
//       "rotations": {"thigh_l": [[30, 0, 0], [-30, 0, 0], [30, 0, 0]]},  // Euler degrees
//       "root": [[0, 0, 0], [0, 0.03, 0], [0, 0, 0]]},  // optional: offset of the first joint
//      {"name": "walk_run", "rest": "idle",           // a mix of other clips
//       "mix": [{"clip": "walk", "times": ["Speed"], "unless": ["Run"]},
//               {"clip": "run", "times": ["Speed", "Run"]}]}]}
//
// Joints come parents first; a joint without "parent" hangs from the
// figure's object. Positions and rotations are the rest pose in the
// parent's frame; a track's rotation replaces the rest rotation, the root
// track adds to the first joint's rest position. Between keys rotations
// follow the shorter arc and positions a straight line; time wraps for
// clips played looping.
//
// A mix weighs each entry by the product of the named state-machine
// parameters (absolute values, clamped to [0, 1]) times one minus each
// parameter under "unless"; the "rest" clip takes what is left of 1. Mixed
// clips play at the same phase.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wf/core/math.h"

namespace wf::animation {

struct PoseFile {};  // asset kind tag: pose files by data-folder path

struct JointPose {
  vec3 position{0, 0, 0};
  quat rotation{1, 0, 0, 0};
};

using Pose = std::vector<JointPose>;

struct Joint {
  std::string name;
  int parent = -1;  // index of an earlier joint, or -1
  JointPose rest;
};

struct Skeleton {
  std::vector<Joint> joints;
  std::optional<std::size_t> find(std::string_view name) const;
};

struct JointTrack {
  std::size_t joint = 0;
  std::vector<quat> rotations;  // one per key time
};

struct MixEntry {
  std::size_t clip = 0;
  std::vector<std::string> times;
  std::vector<std::string> unless;
};

struct PoseClip {
  std::string name;
  float length = 1;
  std::vector<float> times;  // rising, within [0, length]
  std::vector<JointTrack> tracks;
  std::vector<vec3> root;  // empty, or one per key time
  // A mix when not empty: entries and the clip that takes the rest.
  std::vector<MixEntry> mix;
  std::optional<std::size_t> rest;
};

struct PoseLibrary {
  Skeleton skeleton;
  std::vector<PoseClip> clips;
  std::optional<std::size_t> find(std::string_view name) const;
};

// The skeleton's rest pose.
void rest_pose(const Skeleton& skeleton, std::span<JointPose> out);
// `clip` (not a mix) at `time` seconds, wrapped when `loop`, else held at
// the ends; joints the clip has no track for keep their rest pose. `out`
// must hold one entry per joint.
void sample(const Skeleton& skeleton, const PoseClip& clip, float time, bool loop,
            std::span<JointPose> out);
// `a` toward `b` by `t` in [0, 1], joint by joint, into `out` (which may be
// `a` or `b`).
void blend(std::span<const JointPose> a, std::span<const JointPose> b, float t,
           std::span<JointPose> out);
// Each joint's transform in the figure's frame, parents first.
void to_model_space(const Skeleton& skeleton, std::span<const JointPose> local,
                    std::span<mat4> out);

// The library that `text` describes, or null with `problem` naming the key.
std::shared_ptr<const PoseLibrary> parse_pose_library(std::string_view text, std::string& problem);

}  // namespace wf::animation
