// Holders that give the mission flow its scene objects. The scene author fills
// every field; nothing here acts on its own. Main thread only.
#pragma once

#include <array>
#include <vector>

#include "kernel/mission_table.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class ParticleSystem;

// The ramp sets of the five stunt missions and the checkpoint courses of the
// drift missions and time attacks; each is on only while its mission runs.
class RampsHolder : public Component, public FoundOnFirstUse<RampsHolder> {
 public:
  std::array<Ref<GameObject>, kStuntMissionCount> Ramps;
  std::array<Ref<GameObject>, kDriftMissionCount> DriftCheckpointsParent;
  std::array<Ref<GameObject>, kTimeAttackCount> TimeCheckpointsParent;

  // The ramp set or course of MISSION, or nullptr.
  GameObject* CourseOf(const MissionInfo& mission) const {
    const size_t i = static_cast<size_t>(mission.slot);
    switch (mission.kind) {
      case MissionKind::Stunt: return i < Ramps.size() ? Ramps[i].Get() : nullptr;
      case MissionKind::Drift: return i < DriftCheckpointsParent.size() ? DriftCheckpointsParent[i].Get() : nullptr;
      case MissionKind::TimeAttack: return i < TimeCheckpointsParent.size() ? TimeCheckpointsParent[i].Get() : nullptr;
    }
    return nullptr;
  }
};

// The checkpoint chain of one course, in order. Only the running mission's
// course is on, so the first active holder is that mission's.
class CheckpointsHolder : public Component, public FoundOnFirstUse<CheckpointsHolder> {
 public:
  std::vector<Ref<GameObject>> Checkpoints;

  // The first active holder of the loaded scenes (a fresh lookup), or nullptr.
  static CheckpointsHolder* Active() { return FindObjectOfType<CheckpointsHolder>(); }
  // Switches element INDEX on when it exists.
  void ShowCheckpoint(size_t index) {
    if (index < Checkpoints.size())
      if (GameObject* o = Checkpoints[index].Get()) o->SetActive(true);
  }
  // How many of the chain's gates are checkpoints (the rest is its end volume).
  int CheckpointCount() const {
    int n = 0;
    for (const auto& c : Checkpoints)
      if (const GameObject* o = c.Get(); o && o->CompareTag("MissionCheckpoint")) ++n;
    return n;
  }
  // Every checkpoint off, then the first on: the chain is ready for the next run.
  void Rewind() {
    for (auto& c : Checkpoints)
      if (GameObject* o = c.Get()) o->SetActive(false);
    ShowCheckpoint(0);
  }
};

// Every mission start point of the world.
class MissionStartPointHolder : public Component, public FoundOnFirstUse<MissionStartPointHolder> {
 public:
  std::vector<Ref<GameObject>> MissionStartPoints;
  void SetAll(bool on) {
    for (auto& p : MissionStartPoints)
      if (GameObject* o = p.Get()) o->SetActive(on);
  }
};

// The reward line of the completion panel.
class MissionCompleteAttributes : public Component, public FoundOnFirstUse<MissionCompleteAttributes> {
 public:
  Ref<Text> Reward;
};

// The distance driven and the distance required, on the failure panel, and
// the run's time and checkpoints reached.
class MissionFailedAttributes : public Component, public FoundOnFirstUse<MissionFailedAttributes> {
 public:
  Ref<Text> DriftCompleted;
  Ref<Text> DriftRequired;
  Ref<Text> TimeTaken;
  Ref<Text> CheckpointsReached;
};

// The time-out panel's result: the time driven and the checkpoints reached.
class TimeUpAttributes : public Component, public FoundOnFirstUse<TimeUpAttributes> {
 public:
  Ref<Text> TimeTaken;
  Ref<Text> CheckpointsReached;
};

// The five bursts of a completed mission's celebration.
class FireworksEffect : public Component, public FoundOnFirstUse<FireworksEffect> {
 public:
  std::array<Ref<ParticleSystem>, 5> Fireworks;
};

}  // namespace fr
