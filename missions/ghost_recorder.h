// Racing your best: while a time attack or a drift mission runs, the player
// car's pose is recorded from "Go!" to the end; a finished run that beats the
// stored best (a shorter time, or a longer drift) replaces it. On the next
// attempt a see-through copy of the best run's car (that car's own body, no
// collisions, no shadow) drives the recorded run in step with the mission
// clock, each checkpoint shows the time against the best run for a few
// seconds ("-0.8 s" green, "+1.2 s" red), and the mission-complete panel
// shows the new result against the old best. The "Ghosts" setting switches
// the ghost and the splits off; recording goes on.
//
// The mission flow calls Go, Checkpoint and Finish in that order; a mission
// left any other way (skipped, time out, a car change) just stops the
// recording, which is then thrown away. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "missions/ghost_run.h"
#include "kernel/mission_table.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "kernel/pref_keys.h"

namespace fr {

struct MissionOutcome;

class GhostRecorder : public Component, public FoundOnFirstUse<GhostRecorder>, public SceneFieldOwner {
 public:
  // 1 (the default): the best run's ghost and the splits are shown; 0: not.
  static constexpr const char* kGhostsKey = pref_keys::kGhostsKey;
  static constexpr float kSplitSeconds = 3.f;
  static constexpr float kGhostAlpha = 0.38f;

  // Scene-supplied.
  SceneRef<Text> splitLabel{this, "splitLabel"};  // the HUD's split, hidden between checkpoints
  SceneRef<Text> bestLabel{this, "bestLabel"};    // the mission-complete panel's line against the best

  static bool GhostsOn();

  // "Go!": recording starts; the stored best run's ghost starts beside the car.
  void Go(const MissionInfo& mission);
  // Checkpoint number PASSED (1 for the first) was just passed.
  void Checkpoint(int passed);
  // The end volume decided OUTCOME: the run is kept if it is the best.
  void Finish(const MissionOutcome& outcome);

  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;

  bool recording() const { return recording_; }
  // The run just driven (finished or not), for a replay; the stored best.
  const std::optional<GhostRun>& lastRun() const { return last_; }
  const std::optional<GhostRun>& bestRun() const { return best_; }
  // The ghost car while one drives, else nullptr.
  GameObject* ghost() const { return ghost_.Get(); }
  // The last split shown ("-0.8 s"), empty before the first.
  const std::string& lastSplit() const { return lastSplit_; }

  // "-0.8 s", "+1.2 s": what the HUD shows for a run DIFF seconds off the best.
  static std::string SplitText(float diff);
  // 75.3 -> "1:15.3".
  static std::string TimeText(float seconds);

 private:
  float Elapsed() const { return static_cast<float>(Time::time() - goTime_); }
  GhostPose PoseNow();
  void Sample(float poseTime);
  void Stop();
  void SpawnGhost(const GhostRun& run);
  void RemoveGhost();
  void HideSplit();

  bool recording_ = false;
  double goTime_ = 0.0;
  const MissionInfo* mission_ = nullptr;
  GhostRun run_;
  std::optional<GhostRun> best_, last_;
  float wheelSpin_ = 0.f;
  GhostPose previous_;  // the pose at the last physics step, and its time
  float previousTime_ = 0.f;
  bool havePrevious_ = false;
  Ref<GameObject> ghost_;
  std::string lastSplit_;
};

// A copy of the looks of the car RUN was driven with (that roster car's own
// body and paint; no colliders, no scripts) at the run's first pose:
// see-through and without shadow for a ghost, solid for a replay.
GameObject* SpawnRunCar(const GhostRun& run, bool seeThrough);
// Puts CAR (made by SpawnRunCar) at pose P: body, steered and turning wheels.
void PoseRunCar(GameObject& car, const GhostPose& p);

}  // namespace fr
