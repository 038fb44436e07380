#include "missions/trigger_detection.h"

#include <string>

#include "missions/car_controller_extension.h"
#include "missions/env_script.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/scene_effects.h"
#include "missions/vehicle_link.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

#if __has_include("platform/physics.h")
#include "platform/physics.h"
#define FR_HAVE_PHYSICS 1
#endif

namespace fr {

namespace {

struct EndRule {
  int missionNum;
  const char* rewardText;
  int cash;
};
constexpr EndRule kStuntEnds[5] = {{0, " 3000 Coins", 3000}, {1, " 4000 Coins", 4000}, {2, " 5000 Coins", 5000},
                                   {3, " 6000 Coins", 6000}, {4, " 7000 Coins", 7000}};
constexpr EndRule kDriftEnds[2] = {{5, " 2000 coins", 2000}, {6, " 5000 coins", 5000}};
constexpr int kDriftThreshold[2] = {1000, 2000};
constexpr const char* kDriftRequiredText[2] = {" 1000 m", " 2000 m"};
constexpr EndRule kTimeEnds[2] = {{7, " 2500 coins", 2500}, {8, " 5000 coins", 5000}};

// N when TAG is PREFIX + N + SUFFIX with N a single digit 1..COUNT, else 0.
int Numbered(std::string_view tag, std::string_view prefix, std::string_view suffix, int count) {
  if (tag.size() != prefix.size() + 1 + suffix.size()) return 0;
  if (tag.substr(0, prefix.size()) != prefix || tag.substr(prefix.size() + 1) != suffix) return 0;
  const int n = tag[prefix.size()] - '0';
  return n >= 1 && n <= count ? n : 0;
}

int StuntStart(std::string_view t) { return Numbered(t, "Mission", "Start", 5); }
int DriftStart(std::string_view t) { return Numbered(t, "DriftMissionStart", "", 2); }
int TimeStart(std::string_view t) { return Numbered(t, "TimeAttackStart", "", 2); }

CarControllerExtension* FirstExtension() {
  VehicleLink* link = FirstVehicleInScene();
  return link ? link->GetComponent<CarControllerExtension>() : nullptr;
}

void PayCash(int amount) { GameData::AddCash(amount); }

void ShowReward(const char* text) {
  if (Hudscript* hud = Hudscript::Instance()) SetActiveIf(hud->MissionCompletePanel, true);
  if (MissionCompleteAttributes* attrs = MissionCompleteAttributes::Instance()) SetLabel(attrs->Reward, text);
}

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

TriggerDetection* TriggerDetection::Player() {
  if (GameObject* car = PlayerVehicleObject())
    if (TriggerDetection* td = car->GetComponent<TriggerDetection>()) return td;
  return Instance();
}

GameObject* StartPromptForTag(std::string_view tag) {
  Hudscript* hud = Hudscript::Instance();
  if (!hud) return nullptr;
  if (int n = StuntStart(tag)) return hud->MissionStartPanels[static_cast<size_t>(n - 1)].Get();
  if (int n = DriftStart(tag)) return hud->DriftMissionStartPanels[static_cast<size_t>(n - 1)].Get();
  if (int n = TimeStart(tag)) return hud->TimeMissionStartPanels[static_cast<size_t>(n - 1)].Get();
  return nullptr;
}

#ifdef FR_HAVE_PHYSICS
void TriggerDetection::OnTriggerEnter(Collider& other) { EnterVolume(other.gameObject()); }
void TriggerDetection::OnTriggerStay(Collider& other) { StayInVolume(other.gameObject()); }
void TriggerDetection::OnTriggerExit(Collider& other) { ExitVolume(other.gameObject()); }
#else
// Without the physics no trigger events arrive.
void TriggerDetection::OnTriggerEnter(Collider&) {}
void TriggerDetection::OnTriggerStay(Collider&) {}
void TriggerDetection::OnTriggerExit(Collider&) {}
#endif

void TriggerDetection::EnterVolume(GameObject& volume) {
  const std::string tag = volume.tag();
  if (tag == "Respawn") {
    if (VehicleLink* link = FirstVehicleInScene())
      link->transform().SetPositionAndRotation(MissionSpawnPosition + Vec3{0.f, 10.f, 0.f},
                                               QuatFromEuler(MissionSpawnEuler()));
  } else if (tag == "Diamond") {
    Hudscript* hud = Hudscript::Instance();
    if (hud) hud->ReenableObject(&volume, 20);
    volume.SetActive(false);
    GameData::AddDiamonds(1);
    if (hud) hud->DisplayDiamondCollectEffect();
  } else if (tag == "MissionCheckpoint") {
    PassCheckpoint(volume);
  } else if (StuntStart(tag) || DriftStart(tag) || TimeStart(tag)) {
    RecordSpawnPoint(volume);
  } else if (int n = Numbered(tag, "Mission", "End", 5)) {
    EndStunt(volume, n - 1);
  } else if (int d = Numbered(tag, "DriftMissionEnd", "", 2)) {
    EndDrift(volume, d - 1);
  } else if (int t = Numbered(tag, "TimeAttackEnd", "", 2)) {
    EndTimeAttack(volume, t - 1);
  }
  CrossZoneBorder(tag);
}

void TriggerDetection::StayInVolume(GameObject& volume) {
  if (GameObject* prompt = StartPromptForTag(volume.tag())) prompt->SetActive(true);
}

void TriggerDetection::ExitVolume(GameObject& volume) {
  if (GameObject* prompt = StartPromptForTag(volume.tag())) prompt->SetActive(false);
}

void TriggerDetection::RecordSpawnPoint(GameObject& from) {
  MissionSpawnPosition = from.transform().position();
  const Vec3 e = from.transform().eulerAngles();
  MissionSpawnRotationX = e.x;
  MissionSpawnRotationY = e.y;
  MissionSpawnRotationZ = e.z;
}

void TriggerDetection::PassCheckpoint(GameObject& checkpoint) {
  ++CheckpointCounter;
  if (Hudscript* hud = Hudscript::Instance()) {
    const std::string label = std::to_string(CheckpointCounter) + " / 10";
    SetLabel(hud->driftCheckPoints, label);
    SetLabel(hud->timeCheckPoints, label);
  }
  RecordSpawnPoint(checkpoint);
  checkpoint.SetActive(false);
  if (CheckpointsHolder* chain = CheckpointsHolder::Active())
    if (CheckpointCounter >= 0) chain->ShowCheckpoint(static_cast<size_t>(CheckpointCounter));
}

void TriggerDetection::EndStunt(GameObject& volume, int i) {
  const EndRule& r = kStuntEnds[i];
  Hudscript* hud = Hudscript::Instance();
  PlayerPrefs::SetInt("MissionNum", r.missionNum);
  volume.SetActive(false);
  if (hud) hud->stuntMissionStarted = false;
  ShowReward(r.rewardText);
  PayCash(r.cash);
  if (hud) {
    SetActiveIf(hud->GameplayReset, true);
    SetActiveIf(hud->MissionReset, false);
  }
  RewindActiveChain();
  if (RampsHolder* ramps = RampsHolder::Instance()) SetActiveIf(ramps->Ramps[static_cast<size_t>(i)], false);
  DisableMissionStartPoints(true);
  StartFireworks();
}

void TriggerDetection::EndDrift(GameObject& volume, int i) {
  Hudscript* hud = Hudscript::Instance();
  if (hud) hud->isDriftMissionStarted = false;
  CheckpointCounter = 0;
  if (hud) SetLabel(hud->driftCheckPoints, "0 / 10");
  volume.SetActive(false);
  BackToNormalHandling(hud);
  if (hud) {
    ShowLabel(hud->MissionDriftDisplay, false);
    SetActiveIf(hud->driftImage, false);
  }
  CarControllerExtension* ext = FirstExtension();
  const int total = ext ? ext->MissionDriftDisplay : 0;
  if (total > kDriftThreshold[i] - 1) {
    const EndRule& r = kDriftEnds[i];
    PlayerPrefs::SetInt("MissionNum", r.missionNum);
    ShowReward(r.rewardText);
    PayCash(r.cash);
    StartFireworks();
  } else {
    if (hud) SetActiveIf(hud->MissionFailedPanel, true);
    if (MissionFailedAttributes* attrs = MissionFailedAttributes::Instance()) {
      SetLabel(attrs->DriftCompleted, std::to_string(total) + " m");
      SetLabel(attrs->DriftRequired, kDriftRequiredText[i]);
    }
  }
  if (ext) ext->MissionDriftDisplay = 0;
  RewindActiveChain();
  if (RampsHolder* ramps = RampsHolder::Instance())
    SetActiveIf(ramps->DriftCheckpointsParent[static_cast<size_t>(i)], false);
  DisableMissionStartPoints(true);
}

void TriggerDetection::EndTimeAttack(GameObject& volume, int i) {
  const EndRule& r = kTimeEnds[i];
  Hudscript* hud = Hudscript::Instance();
  if (hud) hud->isTimeMissionStarted = false;
  volume.SetActive(false);
  PlayerPrefs::SetInt("MissionNum", r.missionNum);
  BackToNormalHandling(hud);
  if (hud) {
    ShowLabel(hud->MissionTimeDisplay, false);
    SetActiveIf(hud->timeImage, false);
    hud->StopClock();
  }
  ShowReward(r.rewardText);
  PayCash(r.cash);
  StartFireworks();
  RewindActiveChain();
  if (RampsHolder* ramps = RampsHolder::Instance())
    SetActiveIf(ramps->TimeCheckpointsParent[static_cast<size_t>(i)], false);
  CheckpointCounter = 0;
  if (hud) SetLabel(hud->timeCheckPoints, "0 / 10");
  DisableMissionStartPoints(true);
}

void TriggerDetection::CrossZoneBorder(std::string_view tag) {
  EnvScript* env = EnvScript::instance.Get();
  if (!env) return;
  if (tag == "Env") {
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

void TriggerDetection::OnAirport() {
  if (EnvScript* env = EnvScript::instance.Get()) env->isAirport = true;
}
void TriggerDetection::OnCity() {
  if (EnvScript* env = EnvScript::instance.Get()) env->isCity = true;
}
void TriggerDetection::OnOffRoad() {
  if (EnvScript* env = EnvScript::instance.Get()) env->isoffRoad = true;
}

void TriggerDetection::DisableMissionStartPoints(bool value) {
  if (MissionStartPointHolder* points = MissionStartPointHolder::Instance()) points->SetAll(value);
}

void TriggerDetection::StartFireworks() { StartCoroutine(_FireworksEffect()); }

Routine TriggerDetection::_FireworksEffect() {
  FireworksEffect* fx = FireworksEffect::Instance();
  if (!fx) co_return;
  Ref<FireworksEffect> keep(fx);
  for (size_t i = 0; i < fx->Fireworks.size(); ++i) {
    if (i > 0) co_await WaitForSeconds{0.3f};
    FireworksEffect* live = keep.Get();
    if (!live) co_return;
    PlayEffect(live->Fireworks[i]);
  }
}

}  // namespace fr
