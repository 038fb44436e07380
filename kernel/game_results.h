// The game's results as its leaderboards and achievements count them. The
// mission ending's rule step, the speed cameras, the diamond pickup and the
// purchases each make one call here; it keeps what the achievements are
// counted from (missions completed, cameras passed, diamonds found) in the
// preferences and posts through the ad facade's leaderboard forwards
// (Port<AdHooks>), which drop posts while nobody is signed in. Achievements are posted as a share of
// what is stored, never as increments, so posting again changes nothing and
// the services' ResultsReporter can post everything once the player signs in.
// Main thread only.
#pragma once

#include "kernel/mission_outcome.h"
#include "kernel/pref_keys.h"
#include "kernel/speed_camera_table.h"

namespace fr {

class GameResults {
 public:
  GameResults() = delete;

  // Bit i set: mission i of the mission table was completed at least once.
  static constexpr const char* kMissionsDoneKey = pref_keys::kMissionsDoneKey;
  // Bit i set: speed camera i of the camera table paid at least once.
  static constexpr const char* kCamerasPassedKey = pref_keys::kCamerasPassedKey;
  // Diamonds picked up, ever (the wallet's diamonds can be spent).
  static constexpr const char* kDiamondsFoundKey = pref_keys::kDiamondsFoundKey;

  // A mission ended: a time attack's time and a drift mission's total go to
  // their boards (a drift total also when the goal was missed); a completed
  // mission counts for the achievements.
  static void MissionEnded(const MissionOutcome& outcome);
  static void SpeedCameraPaid(const SpeedCameraInfo& camera);
  static void DiamondCollected();
  // A car was bought or given; the garage calls it after storing ownership.
  static void CarsOwnedChanged();
  // Posts the cash earned and every achievement's share from what is stored.
  static void PostEverything();
};

}  // namespace fr
