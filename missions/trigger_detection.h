// The player vehicle's trigger handling: respawn zones, diamonds, mission
// start volumes and their prompts, checkpoints, the missions' end volumes with
// their outcome and reward, and the borders between the world's zones.
// The engine calls the trigger handlers during the physics step; each forwards
// the other volume's object to the *Volume operation, which tests call too.
// Main thread only.
#pragma once

#include <string_view>

#include "platform/engine.h"

namespace fr {

class TriggerDetection : public Component, public FoundOnFirstUse<TriggerDetection> {
 public:
  // Checkpoints passed in the running mission.
  int CheckpointCounter = 0;
  // The mission spawn point: where the countdown, the mission reset and the
  // respawn zones put the vehicle. Angles are Euler degrees.
  Vec3 MissionSpawnPosition{0.f};
  float MissionSpawnRotationX = 0.f;
  float MissionSpawnRotationY = 0.f;
  float MissionSpawnRotationZ = 0.f;

  // The player vehicle's trigger handling (a fresh lookup, so a vehicle
  // changed in the scene's selection is followed), else Instance().
  static TriggerDetection* Player();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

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

  Vec3 MissionSpawnEuler() const {
    return {MissionSpawnRotationX, MissionSpawnRotationY, MissionSpawnRotationZ};
  }

 private:
  void RecordSpawnPoint(GameObject& from);
  void PassCheckpoint(GameObject& checkpoint);
  void EndStunt(GameObject& volume, int index);
  void EndDrift(GameObject& volume, int index);
  void EndTimeAttack(GameObject& volume, int index);
  void CrossZoneBorder(std::string_view tag);
  void StartFireworks();
};

// The start prompt a start-volume tag belongs to, or nullptr for other tags.
GameObject* StartPromptForTag(std::string_view tag);

}  // namespace fr
