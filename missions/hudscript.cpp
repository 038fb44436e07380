/*
 * Runs a mission from its start button to its end. Each start checks its index, sets the state
 * flag and HUD for its kind, switches the course on and launches a countdown coroutine, which
 * holds the car and then lets it go; a time attack also starts its clock there. The bool flags say
 * what is running, while the two routine handles are non-empty only while a countdown or clock is
 * alive, so stopping code can test them. Running out of time goes through DisplayTimesUp into
 * SkipMission, the shared clean-up that puts course, handling mode and HUD back to free play. A
 * failed mission can be kept in retry_, from which RetryMission goes through the normal start
 * again.
 */
#include "missions/hudscript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kernel/ad_hooks.h"
#include "kernel/player_vehicle.h"
#include "missions/car_controller_extension.h"
#include "missions/ghost_recorder.h"
#include "missions/mission_holders.h"
#include "missions/nos_holder.h"
#include "missions/scene_effects.h"
#include "missions/sound_manager.h"
#include "missions/trigger_detection.h"
#include "missions/vehicle_link.h"
#include "platform/prefs.h"

namespace fr {

void SetActiveIf(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
void ShowLabel(const Ref<Text>& label, bool on) {
  if (Text* t = label.Get()) t->gameObject().SetActive(on);
}
void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

namespace {

// The ramp set or course of the mission of KIND numbered SLOT, on or off.
void SetCourse(MissionKind kind, int slot, bool on) {
  // Both lookups may come back empty (an unknown slot, or no ramps holder in the scene); the call
  // then changes nothing, so SkipMission can use it for all three kinds without checking first.
  const MissionInfo* mission = FindMission(kind, slot);
  RampsHolder* ramps = RampsHolder::Instance();
  if (!mission || !ramps) return;
  if (GameObject* course = ramps->CourseOf(*mission)) course->SetActive(on);
}

// The start volume the mission was started from goes off (when one is active).
void HideStartVolume(MissionKind kind, int slot) {
  if (const MissionInfo* mission = FindMission(kind, slot))
    if (GameObject* o = GameObject::FindWithTag(mission->startTag)) o->SetActive(false);
}

// Looked up afresh on each call, so a change of vehicle is picked up. Null without a player
// vehicle or when the vehicle lacks the component.
CarControllerExtension* PlayerExtension() {
  GameObject* car = PlayerVehicleObject();
  return car ? car->GetComponent<CarControllerExtension>() : nullptr;
}

// This clears the running total on the vehicle, not the HUD label of the same name in Hudscript.
void ResetPlayerDriftTotal() {
  if (CarControllerExtension* ext = PlayerExtension()) ext->MissionDriftDisplay = 0;
}

// The start methods call this before they touch any state, so a wrong index on a button leaves the
// current mission, its countdown and the retry offer as they were.
bool ValidIndex(int value, MissionKind kind, const char* what) {
  if (FindMission(kind, value)) return true;
  Log::Warning(std::string(what) + " " + std::to_string(value) + " does not exist; check the start button's index");
  return false;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void Hudscript::Awake() {
  // A missing preference reads as 0, so traffic stays off until the player has chosen it.
  const bool traffic = PlayerPrefs::GetInt(kSceneKey, 0) == 1;
  SetActiveIf(itsManager, traffic);
  SetActiveIf(itsSpawn, traffic);
}

void Hudscript::Start() {
  if (PlayerVehicles* selection = FoundPort<PlayerVehicles>::Get()) selection->SelectVehicle();
  // The countdown and the clock wait in game time; with a time scale of 0 left over they would
  // never advance.
  Time::SetTimeScale(1.f);
  Invoke(&Hudscript::OnBanner, kBannerDelay);
  SetMasterVolume(1.f);
}

// The indicator is derived from the flags every frame, so code that starts or ends a mission only
// has to set its flag.
void Hudscript::Update() { SetActiveIf(OnGoingMissionIndicator, MissionRunning()); }

// Only the flag, the readouts, the stunt reset buttons and the time-attack clock are handled here.
// Courses, start points and the handling mode stay as they are; SkipMission is the method that
// resets those.
void Hudscript::MissionEnded(MissionKind kind) {
  switch (kind) {
    case MissionKind::Stunt:
      stuntMissionStarted = false;
      ShowLabel(stuntCheckPoints, false);
      SetActiveIf(GameplayReset, true);
      SetActiveIf(MissionReset, false);
      break;
    case MissionKind::Drift:
      isDriftMissionStarted = false;
      ShowLabel(MissionDriftDisplay, false);
      SetActiveIf(driftImage, false);
      break;
    case MissionKind::TimeAttack:
      isTimeMissionStarted = false;
      ShowLabel(MissionTimeDisplay, false);
      SetActiveIf(timeImage, false);
      StopClock();
      break;
  }
}

void Hudscript::CheckpointPassed() {
  if (SoundManager* sm = SoundManager::Instance()) PlaySound(sm->CheckpointChime);
  // Off and on again, so a flash still fading starts over.
  SetActiveIf(CheckpointFlash, false);
  SetActiveIf(CheckpointFlash, true);
}

GameObject* Hudscript::StartPromptOf(const MissionInfo& mission) const {
  // A negative slot turns into a huge size_t and fails the bounds checks below, so one comparison
  // covers both ends of the range.
  const size_t i = static_cast<size_t>(mission.slot);
  switch (mission.kind) {
    case MissionKind::Stunt: return i < MissionStartPanels.size() ? MissionStartPanels[i].Get() : nullptr;
    case MissionKind::Drift: return i < DriftMissionStartPanels.size() ? DriftMissionStartPanels[i].Get() : nullptr;
    case MissionKind::TimeAttack: return i < TimeMissionStartPanels.size() ? TimeMissionStartPanels[i].Get() : nullptr;
  }
  return nullptr;
}

void Hudscript::WatchVideo(std::string kind) {
  if (AdHooks* ads = Port<AdHooks>::Get())
    ads->WatchVideo(kind);
  else
    Log::Warning(kNoFacadeForVideo);
}

void Hudscript::XDoubleReward() {
  // The panel, with its 2X REWARD, stays under the video and closes once the
  // doubled reward is paid: a video that does not finish leaves the offer.
  AdHooks* ads = Port<AdHooks>::Get();
  if (!ads) {
    Log::Warning(kNoFacadeForVideo);
    return;
  }
  // The callback captures its own reference to the panel instead of this object, so it does not
  // depend on this Hudscript when the video ends.
  ads->XDoubleReward(rewardCoin, PlayerPrefs::GetInt(TriggerDetection::kMissionNumKey, 0),
                     [panel = Ref<GameObject>(MissionCompletePanel)] { SetActiveIf(panel, false); });
}

// ---------------------------------------------------------------- starts

void Hudscript::StartMission(int value) {
  if (!ValidIndex(value, MissionKind::Stunt, "Stunt mission")) return;
  // Any new start withdraws the earlier retry offer, including a start made by RetryMission
  // itself.
  retry_ = -1;
  missionStarted = value;
  stuntMissionStarted = true;
  SetCourse(MissionKind::Stunt, value, true);
  HideStartVolume(MissionKind::Stunt, value);
  SetActiveIf(FadeOutImage, true);
  DisableMissionStartPoints(false);
  // Must come before the new countdown: it stops the routine that countdown_ still names. Once the
  // handle was overwritten, an older countdown could no longer be stopped and would run beside the
  // new one.
  StopMissionRoutines();
  countdown_ = StartCoroutine(StartMissionDelay());
  SetActiveIf(GameplayReset, false);
  if (TriggerDetection* td = TriggerDetection::Player()) td->CheckpointCounter = 0;
  TriggerDetection::ShowCheckpointCount(0);
  ShowLabel(stuntCheckPoints, true);
  SetActiveIf(MissionReset, true);
}

void Hudscript::StartDriftMission(int value) {
  if (!ValidIndex(value, MissionKind::Drift, "Drift mission")) return;
  retry_ = -1;
  PlayerPrefs::SetInt(kDriftKey, value);
  ResetPlayerDriftTotal();
  // Set before the countdown starts, because StartMissionDelay serves stunt and drift alike and
  // reads this flag at its end to decide whether a ghost runs.
  isDriftMissionStarted = true;
  ShowLabel(MissionDriftDisplay, true);
  SetActiveIf(driftImage, true);
  DriftMissionStarted = value;
  // A drift mission begins in drift mode, so the button offered is the one for grip; SkipMission
  // reverses all three settings.
  SetHandlingModeDrift(true);
  SetActiveIf(DriftBtn, false);
  SetActiveIf(GripBtn, true);
  SetCourse(MissionKind::Drift, value, true);
  HideStartVolume(MissionKind::Drift, value);
  SetActiveIf(FadeOutImage, true);
  DisableMissionStartPoints(false);
  if (TriggerDetection* td = TriggerDetection::Player()) td->CheckpointCounter = 0;
  TriggerDetection::ShowCheckpointCount(0);
  StopMissionRoutines();
  countdown_ = StartCoroutine(StartMissionDelay());
}

void Hudscript::StartTimeMission(int value) {
  if (!ValidIndex(value, MissionKind::TimeAttack, "Time attack")) return;
  retry_ = -1;
  // A clock left idling by an earlier abandon would count along with the new
  // one and run the time out twice as fast: only one clock lives.
  StopClock();
  isTimeMissionStarted = true;
  ShowLabel(MissionTimeDisplay, true);
  SetActiveIf(timeImage, true);
  TimeMissionStarted = value;
  SetHandlingModeDrift(false);
  SetCourse(MissionKind::TimeAttack, value, true);
  HideStartVolume(MissionKind::TimeAttack, value);
  SetActiveIf(FadeOutImage, true);
  // Filled now, but the clock routine starts only after the countdown, so the count costs the
  // player no time.
  remTime = kTimeAttackSeconds;
  DisableMissionStartPoints(false);
  if (TriggerDetection* td = TriggerDetection::Player()) td->CheckpointCounter = 0;
  TriggerDetection::ShowCheckpointCount(0);
  StopMissionRoutines();
  countdown_ = StartCoroutine(StartTimeMissionDelay());
}

namespace {

// Puts the player vehicle on the mission spawn point and holds it there.
void PlaceAndHoldPlayer() {
  GameObject* car = PlayerVehicleObject();
  TriggerDetection* td = TriggerDetection::Player();
  if (!car) return;
  // Without a trigger detection there is no recorded spawn point; the car is then held where it
  // stands.
  if (td) {
    car->transform().SetPositionAndRotation(td->MissionSpawnPosition, QuatFromEuler(td->MissionSpawnEuler()));
  }
  if (VehicleLink* link = car->GetComponent<VehicleLink>()) link->HoldInPlace();
}

void ReleaseFirstVehicle() {
  if (VehicleLink* link = FirstVehicleInScene()) link->ReleaseHold();
}

}  // namespace

// The count both countdowns share: hold the car on the spawn point, show
// "1", "2", "3", "Go!" a second apart, and hide the label half a second later.
Routine Hudscript::CountDown() {
  // The waits add up to 4.8 game seconds: the car is placed at 0.3, "1" shows at 1.3, "Go!" at
  // 4.3, and the label goes at 4.8. The callers let the car go only after that, half a second
  // after "Go!" appears.
  co_await WaitForSeconds{0.3f};
  PlaceAndHoldPlayer();
  co_await WaitForSeconds{1.f};
  ShowLabel(MissionStartCountDown, true);
  SetLabel(MissionStartCountDown, "1");
  co_await WaitForSeconds{1.f};
  SetLabel(MissionStartCountDown, "2");
  co_await WaitForSeconds{1.f};
  SetLabel(MissionStartCountDown, "3");
  co_await WaitForSeconds{1.f};
  SetLabel(MissionStartCountDown, "Go!");
  co_await WaitForSeconds{0.5f};
  ShowLabel(MissionStartCountDown, false);
}

Routine Hudscript::StartMissionDelay() {
  co_await CountDown();
  missionStartedAt_ = Time::time();
  // Cleared by the routine itself, so that a later StopMissionRoutines does not take a finished
  // countdown for a running one.
  countdown_ = {};
  ReleaseFirstVehicle();
  if (isDriftMissionStarted)
    if (const MissionInfo* m = FindMission(MissionKind::Drift, DriftMissionStarted))
      if (GhostRecorder* ghost = GhostRecorder::Instance()) ghost->Go(*m);
}

Routine Hudscript::StartTimeMissionDelay() {
  co_await CountDown();
  countdown_ = {};
  SetActiveIf(ControlsCanvas, true);
  // Both stamps take the same moment, so in a time attack MissionElapsed and TimeMissionElapsed
  // agree.
  clockStartedAt_ = missionStartedAt_ = Time::time();
  clock_ = StartCoroutine(timer());
  ReleaseFirstVehicle();
  if (const MissionInfo* m = FindMission(MissionKind::TimeAttack, TimeMissionStarted))
    if (GhostRecorder* ghost = GhostRecorder::Instance()) ghost->Go(*m);
}

// ---------------------------------------------------------------- clock

Routine Hudscript::timer() {
  for (;;) {
    // Written as a negated comparison so that a NaN also ends the clock instead of looping for
    // ever.
    if (!(remTime > 0.f)) {
      if (SoundManager* sm = SoundManager::Instance()) StopSound(sm->ClockTickingSound);
      clock_ = {};  // this routine ends here; nothing is left to stop
      // This calls StopClock more than once, directly and through SkipMission. With the handle
      // already empty those calls do nothing, and the routine is not stopped from inside itself.
      DisplayTimesUp();
      co_return;
    }
    if (isTimeMissionStarted) {
      // One step a second: from 90 the first step shows "Time: 01:29". The step from 1 to 0 still
      // shows "Time: 00:00", and the next pass of the loop ends the clock.
      co_await WaitForSeconds{1.f};
      remTime -= 1.f;
      UpdateTimerBar(remTime);
      if (SoundManager* sm = SoundManager::Instance()) {
        // Counting down in whole seconds, the tick plays at 9, 8 and so on to 1; at 10 and above,
        // and at 0, it is stopped.
        if (remTime > 0.f && remTime < 10.f)
          PlaySound(sm->ClockTickingSound);
        else
          StopSound(sm->ClockTickingSound);
      }
    } else {
      // Yields for a frame while no time attack is flagged; without a wait on this branch the loop
      // would never hand control back.
      co_await NextFrame{};
    }
  }
}

void Hudscript::UpdateTimerBar(float time) { SetLabel(MissionTimeDisplay, "Time: " + ClockText(time)); }

std::string Hudscript::ClockText(float time) {
  // Negative, infinite and NaN times read as "00:00"; the finite check also keeps such values out
  // of the integer casts below.
  if (!std::isfinite(time) || time < 0.f) time = 0.f;
  const int minutes = static_cast<int>(std::floor(time / 60.f));
  const int seconds = static_cast<int>(std::floor(std::fmod(time, 60.f)));
  char buf[32];
  // Fractions are dropped: 89.7 gives 1 minute and 29 seconds, "01:29". Only the minutes are
  // capped, so 6030 seconds reads "99:30".
  std::snprintf(buf, sizeof buf, "%02d:%02d", std::min(minutes, 99), seconds);
  return buf;
}

void Hudscript::StopClock() {
  if (clock_) StopCoroutine(clock_);
  clock_ = {};
}

void Hudscript::StopMissionRoutines() {
  // Each countdown routine empties this handle at its end, so the block runs only for one cut
  // short. That routine never reaches its own release, so without the release here the car would
  // stay held.
  if (countdown_) {
    StopCoroutine(countdown_);
    countdown_ = {};
    ShowLabel(MissionStartCountDown, false);
    ReleaseFirstVehicle();
  }
  StopClock();
}

bool Hudscript::clockRunning() const { return static_cast<bool>(clock_); }

void Hudscript::DisplayTimesUp() {
  SetActiveIf(TimeupPanel, true);
  // The result (its holder is found on the panel, now shown), before the abandon below rewinds the course.
  if (TimeUpAttributes* result = TimeUpAttributes::Instance()) {
    // Measured from the end of the countdown, not derived from remTime.
    SetLabel(result->TimeTaken, ClockText(MissionElapsed()));
    const TriggerDetection* td = TriggerDetection::Player();
    SetLabel(result->CheckpointsReached, TriggerDetection::CheckpointLabel(td ? td->CheckpointCounter : 0));
  }
  // The offer survives the SkipMission call below, which leaves retry_ alone; only a new start
  // clears it.
  if (const MissionInfo* m = FindMission(MissionKind::TimeAttack, TimeMissionStarted)) OfferRetry(*m);
  ShowLabel(MissionTimeDisplay, false);
  SetActiveIf(timeImage, false);
  StopClock();
  isTimeMissionStarted = false;
  SkipMission();
  if (RampsHolder* ramps = FindObjectOfType<RampsHolder>())
    for (auto it = ramps->TimeCheckpointsParent.rbegin(); it != ramps->TimeCheckpointsParent.rend(); ++it)
      SetActiveIf(*it, false);
  DisableMissionStartPoints(true);
}

// ---------------------------------------------------------------- abandon

void Hudscript::SkipMission() {
  // Whatever the skipMissions setting: no countdown or clock outlives its mission.
  StopMissionRoutines();
  isDriftMissionStarted = false;
  // The running course's chain, by a fresh lookup: a holder found once and
  // kept would be an earlier mission's course after the player moved on.
  if (CheckpointsHolder* chain = CheckpointsHolder::Active()) chain->Rewind();
  if (MissionStartPointHolder* points = MissionStartPointHolder::Instance()) points->SetAll(true);
  if (PlayerPrefs::GetInt(kSkipMissionsKey, 0) == 1) {
    remTime = 0.f;
    SetActiveIf(TimeupPanel, false);
  }
  stuntMissionStarted = false;
  isTimeMissionStarted = false;
  // Each kind switches off the course it started last. A kind not yet started still has slot 0, so
  // that course is switched off as well.
  SetCourse(MissionKind::Stunt, missionStarted, false);
  SetCourse(MissionKind::Drift, DriftMissionStarted, false);
  SetCourse(MissionKind::TimeAttack, TimeMissionStarted, false);
  SetActiveIf(GameplayReset, true);
  SetActiveIf(MissionReset, false);
  SetHandlingModeDrift(false);
  SetActiveIf(DriftBtn, true);
  SetActiveIf(GripBtn, false);
  ShowLabel(MissionDriftDisplay, false);
  SetActiveIf(driftImage, false);
  ShowLabel(MissionTimeDisplay, false);
  SetActiveIf(timeImage, false);
  ShowLabel(stuntCheckPoints, false);
  ResetPlayerDriftTotal();
  // Abandoning from the pause menu must also get play going again, so the resume path runs as the
  // last step of every abandon.
  OnResumeBtnPressed();
}

// Stores the index in the whole mission table, not the slot within its kind; the start points are
// looked up by the same index.
void Hudscript::OfferRetry(const MissionInfo& mission) { retry_ = mission.index; }

const MissionInfo* Hudscript::retryMission() const {
  return retry_ >= 0 && retry_ < kMissionCount ? &kMissions[static_cast<size_t>(retry_)] : nullptr;
}

void Hudscript::RetryMission() {
  // Points into the mission table, so it stays valid below even though the start methods set
  // retry_ back to -1.
  const MissionInfo* m = retryMission();
  if (!m || MissionRunning()) {
    Log::Warning(m ? "RETRY ignored: a mission is running" : "RETRY ignored: no failed mission to play again");
    return;
  }
  SetActiveIf(TimeupPanel, false);
  SetActiveIf(MissionFailedPanel, false);
  // Back to the start volume: the countdown puts the car on the spawn point,
  // which the course's checkpoints moved on.
  const MissionStartPointHolder* points = MissionStartPointHolder::Instance();
  GameObject* start = points && static_cast<size_t>(m->index) < points->MissionStartPoints.size()
                          ? points->MissionStartPoints[static_cast<size_t>(m->index)].Get()
                          : nullptr;
  if (TriggerDetection* td = TriggerDetection::Player()) {
    // Recorded before the car is moved, and needed again later: the countdown places the car from
    // the recorded spawn point. When no start volume is found, the last recorded point stays in
    // use.
    if (start) td->RecordSpawnPoint(*start);
    td->PutAtMissionSpawn(0.f);
  }
  Log::Info(std::string("RETRY: ") + std::string(m->name) + " again from its start");
  // The start methods take the slot within the kind, not the table index used for the start points
  // above.
  switch (m->kind) {
    case MissionKind::Stunt: StartMission(m->slot); break;
    case MissionKind::Drift: StartDriftMission(m->slot); break;
    case MissionKind::TimeAttack: StartTimeMission(m->slot); break;
  }
}

void Hudscript::OnSkipPref() { PlayerPrefs::SetInt(kSkipMissionsKey, 1); }
void Hudscript::OnSkipPrefZero() { PlayerPrefs::SetInt(kSkipMissionsKey, 0); }

// ---------------------------------------------------------------- buttons

void Hudscript::OnMissionResetBtn() {
  if (TriggerDetection* td = TriggerDetection::Player()) td->PutAtMissionSpawn(0.f);
}

// VALUE is passed on unchanged, whatever the name suggests: mission starts pass false, and the
// time-out passes true, the same value SkipMission gives to SetAll to bring the points back.
void Hudscript::DisableMissionStartPoints(bool value) {
  if (TriggerDetection* td = TriggerDetection::Player())
    td->DisableMissionStartPoints(value);
  else if (MissionStartPointHolder* points = MissionStartPointHolder::Instance())
    points->SetAll(value);
}

void Hudscript::NosBtnDown() {
  if (_NosPressing) return;
  _NosPressing = true;
  NosDown();
}

void Hudscript::NosBtnUp() {
  if (!_NosPressing) return;
  _NosPressing = false;
  NosUp();
}

// Does not look at _NosPressing, so a direct caller must pair it with NosUp itself. On a car
// without a nitro holder the gas is still held.
void Hudscript::NosDown() {
  GameObject* car = PlayerVehicleObject();
  if (!car) return;
  if (NosHolder* nos = car->GetComponent<NosHolder>()) nos->IsNosRun = true;
  HoldGas(GasButton, true);
  Log::Info("Nitro on: " + car->name());
}

void Hudscript::NosUp() {
  GameObject* car = PlayerVehicleObject();
  if (!car) return;
  if (NosHolder* nos = car->GetComponent<NosHolder>()) nos->IsNosRun = false;
  HoldGas(GasButton, false);
  Log::Info("Nitro off: " + car->name());
}

void Hudscript::OnKeyUp() { SetBrakeLights(true); }
void Hudscript::OnKeyDown() { SetBrakeLights(false); }

void Hudscript::DisplayDiamondCollectEffect() { SetActiveIf(DiamondPickScreen, true); }

void Hudscript::ReenableObject(GameObject* _object, int time) {
  if (!_object) return;
  // The routine carries a Ref instead of the raw pointer, because the object is resolved only
  // after the wait, when it may no longer exist.
  StartCoroutine(ReenableObjectWait(Ref<GameObject>(_object), time));
}

Routine Hudscript::ReenableObjectWait(Ref<GameObject> _object, int time) {
  co_await WaitForSecondsRealtime{static_cast<float>(time)};
  SetActiveIf(_object, true);
}

void Hudscript::OnDisableCam() {
  if (CarControllerExtension* ext = PlayerExtension()) ext->DisbleCamSpeed();
}

}  // namespace fr
