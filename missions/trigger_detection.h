// The player vehicle's trigger handling: respawn zones, diamonds, mission
// start volumes and their prompts, checkpoints, the missions' end volumes with
// their outcome and reward, and the borders between the world's zones.
// The engine calls the trigger handlers during the physics step; each forwards
// the other volume's object to the *Volume operation, which tests call too.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "kernel/mission_outcome.h"
#include "kernel/mission_table.h"
#include "kernel/pref_keys.h"
#include "missions/env_script.h"
#include "platform/engine.h"

namespace fr {

// The rule: stunts and time attacks that reach their end are completed; a
// drift mission is completed when DRIFTED reaches its goal.
MissionOutcome DecideOutcome(const MissionInfo& mission, int drifted);
// A completed mission stores its index under "MissionNum" and pays its reward;
// a failed one changes nothing stored. Either way the result goes to the
// leaderboards and achievements.
void RecordOutcome(const MissionOutcome& outcome);

class TriggerDetection : public Component, public FoundOnFirstUse<TriggerDetection> {
 public:
  // The index (in the mission table) of the last mission completed.
  static constexpr const char* kMissionNumKey = pref_keys::kMissionNumKey;

  // Checkpoints passed in the running mission.
  int CheckpointCounter = 0;
  // The mission spawn point: where the countdown, the mission reset and the
  // respawn zones put the vehicle. Angles are Euler degrees.
  Vec3 MissionSpawnPosition{0.f};
  float MissionSpawnRotationX = 0.f;
  float MissionSpawnRotationY = 0.f;
  float MissionSpawnRotationZ = 0.f;
  // The world zone the spawn point lies in, recorded with it: a respawn or a
  // mission reset brings it on, so the car never lands where the ground is
  // switched off. The scene's own spawn point is in the zone the world starts in.
  WorldZone MissionSpawnZone = WorldZone::City;
  // A player vehicle below this height has left the world (whatever respawn
  // volumes there are) and is respawned as a respawn volume would.
  static constexpr float kBelowWorld = -80.f;

  // The player vehicle's trigger handling (a fresh lookup, so a vehicle
  // changed in the scene's selection is followed), else Instance().
  static TriggerDetection* Player();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  // The last line of defence: a player vehicle that fell below the world is respawned.
  void FixedUpdate() override;

  // The tag dispatch of an entered volume, then the zone borders.
  void EnterVolume(GameObject& volume);
  // Shows (stay) or hides (exit) the start prompt of a start volume.
  void StayInVolume(GameObject& volume);
  void ExitVolume(GameObject& volume);

  void DisableMissionStartPoints(bool value);
  Routine _FireworksEffect();
  void OnAirport();
  void OnCity();
  void OnOffRoad();

  // Puts the player vehicle (the first one found) on the mission spawn point,
  // RAISE metres up, with its zone switched on. Its velocity is kept.
  void PutAtMissionSpawn(float raise);

  // "3 / 10": PASSED of the running course's checkpoints.
  static std::string CheckpointLabel(int passed);
  // Every checkpoint counter of the HUD reads CheckpointLabel(PASSED).
  static void ShowCheckpointCount(int passed);

  Vec3 MissionSpawnEuler() const { return {MissionSpawnRotationX, MissionSpawnRotationY, MissionSpawnRotationZ}; }
  // FROM's place, angles and zone become the mission spawn point.
  void RecordSpawnPoint(GameObject& from);

 private:
  void PassCheckpoint(GameObject& checkpoint);
  // An end volume was reached: the rule, then what the player sees, then the course's reset.
  void EndMission(GameObject& volume, const MissionInfo& mission);
  void ShowOutcome(const MissionOutcome& outcome);
  void ResetCourse(const MissionInfo& mission);
  void CrossZoneBorder(std::string_view tag);
  void StartFireworks();
};

// The start prompt a start-volume tag belongs to, or nullptr for other tags.
GameObject* StartPromptForTag(std::string_view tag);

}  // namespace fr
