// A recorded run of a time attack or a drift mission: the player car's pose
// ten times a second from "Go!" to the end, the time at each checkpoint, and
// the result. Stored compactly: positions in centimetres and rotations as
// 16-bit quaternions, each sample written as its change from the one before
// in variable-length integers (about 8 KB a minute), with a format version
// and a checksum, so a damaged or foreign file is told from a good one.
// Pure data and codec: no engine needed. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace fr {

struct GhostPose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  float steer = 0.f;      // -1 .. 1
  float wheelSpin = 0.f;  // radians, the wheels' turn about their axle, 0 .. 2 pi
  bool brakeLights = false;
  bool nitro = false;
};

struct GhostRun {
  static constexpr float kStep = 0.1f;  // seconds between poses
  // What a file may hold at most: an hour of poses, a course's checkpoints.
  static constexpr size_t kMaxPoses = 36000;
  static constexpr size_t kMaxCheckpoints = 64;

  int mission = 0;  // index in kMissions
  int car = 0;      // roster index of the car driven
  std::vector<GhostPose> poses;  // poses[i] at i * kStep seconds after "Go!"
  std::vector<float> checkpointTimes;  // seconds after "Go!" at each checkpoint passed
  float seconds = 0.f;  // seconds from "Go!" to the end
  int drifted = 0;      // metres drifted (drift missions)

  // The pose at T seconds after "Go!", between the two recorded poses around
  // it; the last pose after the end. Needs at least one pose.
  GhostPose PoseAt(float t) const;
};

// The file's bytes for RUN (poses beyond kMaxPoses and checkpoints beyond
// kMaxCheckpoints are not written).
std::string EncodeGhostRun(const GhostRun& run);
// The run in BYTES, or nullopt with WHY set to one line (not a run, another
// format version, damaged, counts out of range).
std::optional<GhostRun> DecodeGhostRun(std::string_view bytes, std::string* why);

}  // namespace fr
