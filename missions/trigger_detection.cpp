/*
 * Turns the volumes the car drives into, told apart by their tags, into mission progress. Start
 * rings and checkpoints store a spawn point, which the respawn volume and the fall check use to
 * put the car back; checkpoints also move the counter and the course on. An end volume runs
 * EndMission, which decides and records the result, then shows it, then resets the course. The
 * zone flags in EnvScript are shared state that border crossings clear at once and delayed calls
 * set again.
 */
#include "missions/trigger_detection.h"

#include <string>

#include "kernel/game_results.h"
#include "kernel/mission_table.h"
#include "missions/car_controller_extension.h"
#include "missions/env_script.h"
#include "missions/ghost_recorder.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/scene_effects.h"
#include "missions/vehicle_link.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr {

namespace {

CarControllerExtension* FirstExtension() {
  VehicleLink* link = FirstVehicleInScene();
  return link ? link->GetComponent<CarControllerExtension>() : nullptr;
}

void ShowReward(std::string_view text) {
  if (Hudscript* hud = Hudscript::Instance()) SetActiveIf(hud->MissionCompletePanel, true);
  if (MissionCompleteAttributes* attrs = MissionCompleteAttributes::Instance())
    SetLabel(attrs->Reward, std::string(text));
}

// Shows the course from its first checkpoint again, ready for another run.
void RewindActiveChain() {
  if (CheckpointsHolder* chain = CheckpointsHolder::Active()) chain->ShowCheckpoint(0);
}

void BackToNormalHandling(Hudscript* hud) {
  SetHandlingModeDrift(false);
  if (!hud) return;
  SetActiveIf(hud->DriftBtn, true);
  SetActiveIf(hud->GripBtn, false);
}

}  // namespace

// Prefers the component on the player's own vehicle; only when that car is missing or has none
// does the shared instance stand in.
TriggerDetection* TriggerDetection::Player() {
  if (GameObject* car = PlayerVehicleObject())
    if (TriggerDetection* td = car->GetComponent<TriggerDetection>()) return td;
  return Instance();
}

// Gives nullptr without a HUD or for a tag that starts no mission, so callers can pass the tag of
// any volume.
GameObject* StartPromptForTag(std::string_view tag) {
  Hudscript* hud = Hudscript::Instance();
  const MissionInfo* mission = MissionForStartTag(tag);
  return hud && mission ? hud->StartPromptOf(*mission) : nullptr;
}

MissionOutcome DecideOutcome(const MissionInfo& mission, int drifted) {
  // For whole numbers this means at least the goal: with a goal of 300, a drift of 300 completes
  // the mission and 299 fails it. Other kinds are completed by reaching the end.
  const bool completed = mission.kind != MissionKind::Drift || drifted > mission.driftGoal - 1;
  return {&mission, completed, drifted};
}

// The mission number and cash are stored only on success, and before GameResults is told; a failed
// run is reported as well. An outcome without a mission leaves no trace.
void RecordOutcome(const MissionOutcome& outcome) {
  if (!outcome.mission) return;
  if (outcome.completed) {
    PlayerPrefs::SetInt(TriggerDetection::kMissionNumKey, outcome.mission->index);
    GameData::AddCash(outcome.mission->reward);
  }
  GameResults::MissionEnded(outcome);
}

void TriggerDetection::OnTriggerEnter(Collider& other) { EnterVolume(other.gameObject()); }
void TriggerDetection::OnTriggerStay(Collider& other) { StayInVolume(other.gameObject()); }
void TriggerDetection::OnTriggerExit(Collider& other) { ExitVolume(other.gameObject()); }

void TriggerDetection::EnterVolume(GameObject& volume) {
  const std::string tag = volume.tag();
  if (tag == "Respawn") {
    PutAtMissionSpawn(10.f);
  } else if (tag == "Diamond") {
    Hudscript* hud = Hudscript::Instance();
    // The return of the diamond is arranged through the HUD before the diamond is switched off.
    if (hud) hud->ReenableObject(&volume, 20);
    volume.SetActive(false);
    GameData::AddDiamonds(1);
    GameResults::DiamondCollected();
    if (hud) hud->DisplayDiamondCollectEffect();
  } else if (tag == "MissionCheckpoint") {
    PassCheckpoint(volume);
  } else if (MissionForStartTag(tag)) {
    // Entering a start ring only stores where to respawn; the prompt comes from StayInVolume.
    RecordSpawnPoint(volume);
  } else if (const MissionInfo* mission = MissionForEndTag(tag)) {
    EndMission(volume, *mission);
  }
  // Runs after every tag, because the border tags match none of the branches above.
  CrossZoneBorder(tag);
}

void TriggerDetection::StayInVolume(GameObject& volume) {
  // Repeated for as long as the car stays inside, so a prompt hidden by something else comes back
  // until the car leaves.
  if (GameObject* prompt = StartPromptForTag(volume.tag())) prompt->SetActive(true);
}

void TriggerDetection::ExitVolume(GameObject& volume) {
  if (GameObject* prompt = StartPromptForTag(volume.tag())) prompt->SetActive(false);
}

void TriggerDetection::PutAtMissionSpawn(float raise) {
  VehicleLink* link = FirstVehicleInScene();
  if (!link) return;
  link->transform().SetPositionAndRotation(MissionSpawnPosition + Vec3{0.f, raise, 0.f},
                                           QuatFromEuler(MissionSpawnEuler()));
  // The stored spawn point may lie in another zone than the one the car left, so that zone is
  // entered along with the move.
  if (EnvScript* env = EnvScript::instance.Get()) env->EnterZone(MissionSpawnZone);
}

void TriggerDetection::FixedUpdate() {
  // Vehicles other than the player's are left alone, however far they fall.
  if (transform().position().y >= kBelowWorld || PlayerVehicleObject() != &gameObject()) return;
  Log::Warning("The player vehicle fell below the world (height " +
               std::to_string(static_cast<int>(transform().position().y)) +
               "); it is put back on the mission spawn point");
  PutAtMissionSpawn(10.f);
}

void TriggerDetection::RecordSpawnPoint(GameObject& from) {
  MissionSpawnPosition = from.transform().position();
  // When no zone is found for the object, the last known zone is kept instead of being overwritten
  // with None.
  if (EnvScript* env = EnvScript::instance.Get())
    if (const WorldZone zone = env->ZoneOf(from); zone != WorldZone::None) MissionSpawnZone = zone;
  const Vec3 e = from.transform().eulerAngles();
  MissionSpawnRotationX = e.x;
  MissionSpawnRotationY = e.y;
  MissionSpawnRotationZ = e.z;
}

void TriggerDetection::PassCheckpoint(GameObject& checkpoint) {
  // Raised first, because the new value is both the number passed and the index of the next
  // checkpoint: after the first one, index 0, the counter is 1 and checkpoint 1 is shown below.
  ++CheckpointCounter;
  if (GhostRecorder* ghost = GhostRecorder::Instance()) ghost->Checkpoint(CheckpointCounter);
  ShowCheckpointCount(CheckpointCounter);
  if (Hudscript* hud = Hudscript::Instance()) hud->CheckpointPassed();
  RecordSpawnPoint(checkpoint);
  checkpoint.SetActive(false);
  // A negative counter would turn into a huge index in the cast, so it shows nothing.
  if (CheckpointsHolder* chain = CheckpointsHolder::Active())
    if (CheckpointCounter >= 0) chain->ShowCheckpoint(static_cast<size_t>(CheckpointCounter));
}

// The rule (outcome, reward, "MissionNum") is one step; what the player sees
// and the course's reset follow it.
void TriggerDetection::EndMission(GameObject& volume, const MissionInfo& mission) {
  CarControllerExtension* ext = FirstExtension();
  // Read here because the display is set back to 0 further down; missions that are not drifts
  // count 0.
  const int drifted = mission.kind == MissionKind::Drift && ext ? ext->MissionDriftDisplay : 0;
  MissionOutcome outcome = DecideOutcome(mission, drifted);
  // The time is taken before ShowOutcome tells the HUD that the mission has ended.
  if (Hudscript* hud = Hudscript::Instance(); hud && mission.kind == MissionKind::TimeAttack)
    outcome.seconds = hud->TimeMissionElapsed();
  RecordOutcome(outcome);
  if (GhostRecorder* ghost = GhostRecorder::Instance()) ghost->Finish(outcome);
  volume.SetActive(false);
  // Must come before ResetCourse, which zeroes the checkpoint counter that the failure panel still
  // prints.
  ShowOutcome(outcome);
  if (mission.kind == MissionKind::Drift && ext) ext->MissionDriftDisplay = 0;
  ResetCourse(mission);
}

void TriggerDetection::ShowOutcome(const MissionOutcome& outcome) {
  // Dereferenced unchecked, so unlike RecordOutcome this needs an outcome with a mission.
  const MissionInfo& m = *outcome.mission;
  Hudscript* hud = Hudscript::Instance();
  if (hud) hud->MissionEnded(m.kind);
  if (m.kind != MissionKind::Stunt) BackToNormalHandling(hud);
  if (outcome.completed) {
    ShowReward(m.rewardText);
    StartFireworks();
  } else {
    if (hud) {
      SetActiveIf(hud->MissionFailedPanel, true);
      hud->OfferRetry(m);
    }
    if (MissionFailedAttributes* attrs = MissionFailedAttributes::Instance()) {
      SetLabel(attrs->DriftCompleted, std::to_string(outcome.drifted) + " m");
      SetLabel(attrs->DriftRequired, std::string(m.driftGoalText));
      // Without a HUD there is no clock to ask, so the time is given as zero.
      SetLabel(attrs->TimeTaken, Hudscript::ClockText(hud ? hud->MissionElapsed() : 0.f));
      SetLabel(attrs->CheckpointsReached, CheckpointLabel(CheckpointCounter));
    }
  }
}

void TriggerDetection::ResetCourse(const MissionInfo& mission) {
  if (mission.kind != MissionKind::Stunt) {
    CheckpointCounter = 0;
    if (Hudscript* hud = Hudscript::Instance()) {
      SetLabel(mission.kind == MissionKind::Drift ? hud->driftCheckPoints : hud->timeCheckPoints, CheckpointLabel(0));
    }
  }
  // The running chain is asked for here and in the label above, both before the course object is
  // switched off.
  RewindActiveChain();
  if (RampsHolder* ramps = RampsHolder::Instance())
    if (GameObject* course = ramps->CourseOf(mission)) course->SetActive(false);
  DisableMissionStartPoints(true);
}

std::string TriggerDetection::CheckpointLabel(int passed) {
  // The running course's own number of checkpoints: a stunt course has two.
  const CheckpointsHolder* chain = CheckpointsHolder::Active();
  // Gives "1 / 2" after the first of two checkpoints, and a total of 0 when no course is running.
  return std::to_string(passed) + " / " + std::to_string(chain ? chain->CheckpointCount() : 0);
}

void TriggerDetection::ShowCheckpointCount(int passed) {
  Hudscript* hud = Hudscript::Instance();
  if (!hud) return;
  const std::string label = CheckpointLabel(passed);
  // All three kinds of mission have their own label; writing each one saves asking which kind is
  // running.
  SetLabel(hud->driftCheckPoints, label);
  SetLabel(hud->timeCheckPoints, label);
  SetLabel(hud->stuntCheckPoints, label);
}

void TriggerDetection::CrossZoneBorder(std::string_view tag) {
  EnvScript* env = EnvScript::instance.Get();
  if (!env) return;
  if (tag == "Env") {
    // The two blocks cannot undo each other in one call: leaving the city clears isCity, but
    // isAirport is set only a second later by OnAirport. Until then both flags are false, so
    // touching the border again does nothing.
    if (env->isCity) {
      SetActiveIf(env->city, false);
      SetActiveIf(env->airport, true);
      SetActiveIf(env->connectionEnv, true);
      Invoke(&TriggerDetection::OnAirport, 1.f);
      env->isCity = false;
    }
    if (env->isAirport) {
      SetActiveIf(env->airport, false);
      SetActiveIf(env->connectionEnv, false);
      SetActiveIf(env->city, true);
      Invoke(&TriggerDetection::OnCity, 1.f);
      env->isAirport = false;
    }
  } else if (tag == "EnvOff") {
    // The same exchange between airport and off-road, told apart by the flag that is set on
    // arrival.
    if (env->isAirport) {
      SetActiveIf(env->airport, false);
      SetActiveIf(env->offRoad, true);
      Invoke(&TriggerDetection::OnOffRoad, 1.f);
      env->isAirport = false;
    }
    if (env->isoffRoad) {
      SetActiveIf(env->airport, true);
      SetActiveIf(env->offRoad, false);
      Invoke(&TriggerDetection::OnAirport, 1.f);
      env->isoffRoad = false;
    }
  }
}

namespace {
// A crossing names its zone a second later, unless the car was put into
// another zone meanwhile (parked, driven off, respawned): that switched the
// crossing's zone off again.
bool StillShown(const Ref<GameObject>& zone) { return !zone.Get() || zone.Get()->activeSelf(); }
}  // namespace

// An empty zone reference counts as shown, so the flag is set in that case too.
void TriggerDetection::OnAirport() {
  if (EnvScript* env = EnvScript::instance.Get(); env && StillShown(env->airport)) env->isAirport = true;
}
void TriggerDetection::OnCity() {
  if (EnvScript* env = EnvScript::instance.Get(); env && StillShown(env->city)) env->isCity = true;
}
void TriggerDetection::OnOffRoad() {
  if (EnvScript* env = EnvScript::instance.Get(); env && StillShown(env->offRoad)) env->isoffRoad = true;
}

// VALUE goes to SetAll as it is, not inverted; ResetCourse passes true once a mission is over.
void TriggerDetection::DisableMissionStartPoints(bool value) {
  if (MissionStartPointHolder* points = MissionStartPointHolder::Instance()) points->SetAll(value);
}

void TriggerDetection::StartFireworks() { StartCoroutine(_FireworksEffect()); }

Routine TriggerDetection::_FireworksEffect() {
  FireworksEffect* fx = FireworksEffect::Instance();
  if (!fx) co_return;
  // The object may be destroyed during a wait, so it is held by reference and looked up again
  // after each one; the raw pointer is used only between waits.
  Ref<FireworksEffect> keep(fx);
  for (size_t i = 0; i < fx->Fireworks.size(); ++i) {
    // The first effect starts at once and the others follow 0.3 s apart, so the fourth starts
    // after 0.9 s.
    if (i > 0) co_await WaitForSeconds{0.3f};
    FireworksEffect* live = keep.Get();
    if (!live) co_return;
    PlayEffect(live->Fireworks[i]);
  }
}

}  // namespace fr
