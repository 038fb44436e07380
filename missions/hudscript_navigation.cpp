// The mission controller's pause menu and in-play navigation.
#include "kernel/ad_hooks.h"
#include "kernel/promotion_run.h"
#include "kernel/scene_flow.h"
#include "kernel/scene_names.h"
#include "missions/car_controller_extension.h"
#include "missions/hudscript.h"
#include "missions/vehicle_link.h"
#include "platform/prefs.h"
#include "platform/vehicle.h"

namespace fr {

namespace {

CarControllerExtension* PlayerVehicleSounds() {
  GameObject* car = PlayerVehicleObject();
  return car ? car->GetComponent<CarControllerExtension>() : nullptr;
}

}  // namespace

bool Hudscript::paused() const {
  const GameObject* panel = PausePanel.Get();
  return panel && panel->activeSelf();
}

void Hudscript::OnPauseBtnPressed() {
  Time::SetTimeScale(0.f);
  AdHooks* ads = Port<AdHooks>::Get();
  if (ads) ads->PauseEventLog();
  if (CarControllerExtension* ext = PlayerVehicleSounds()) ext->OnSoundOff();
  SetActiveIf(SkipMissionBtn, MissionRunning());
  SetActiveIf(PausePanel, true);
  if (ads) {
    ads->PauseMenuAds();
    ads->HideBanner();
  }
}

void Hudscript::OnBackKey() {
  if (const GameObject* button = PauseButton.Get(); !paused() && button && button->activeInHierarchy())
    OnPauseBtnPressed();
}

void Hudscript::OnResumeBtnPressed() {
  Time::SetTimeScale(1.f);
  if (CarControllerExtension* ext = PlayerVehicleSounds()) ext->OnSoundOn();
  SetActiveIf(PausePanel, false);
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->ShowBanner();
}

void Hudscript::OnRestart() {
  StopMissionRoutines();
  LoadBehindLoader(LoadingPanel, kGameplayScene);
  if (AdHooks* ads = Port<AdHooks>::Get()) {
    ads->Pause_RestartAds();
    ads->HideBanner();
  }
}

void Hudscript::ONGarage() {
  StopMissionRoutines();
  LoadBehindLoader(LoadingPanel, scene_names::kGarage);
  PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
  if (AdHooks* ads = Port<AdHooks>::Get()) {
    ads->Pause_HomeAds();
    ads->HideBanner();
  }
}

void Hudscript::OnHomeBtnPressed() {
  SetActiveIf(LoadingScreen, true);
  // The driving controls make way for the parked selection, as the CARS control does.
  SetActiveIf(ControlsCanvas, false);
  SkipMission();
}

void Hudscript::MainMenuPressed() {
  StopMissionRoutines();
  PromotionRun::Current().leavingDriveForMenu = true;  // the menu may open the full-screen promotion
  SceneManager::LoadScene(kMainMenuScene);
  VehicleSettings::SetSteeringInput(SteeringInput::Buttons);
}

void Hudscript::OnSelectVehiclePressed() { SetActiveIf(LoadingScreenToGameplay, true); }

void Hudscript::OnLeftRightControls() { VehicleSettings::SetSteeringInput(SteeringInput::Buttons); }
void Hudscript::GyroControls() { VehicleSettings::SetSteeringInput(SteeringInput::Tilt); }
void Hudscript::SteeringControls() { VehicleSettings::SetSteeringInput(SteeringInput::SteeringWheel); }

void Hudscript::OnBanner() {
  CancelInvoke(&Hudscript::OnBanner);
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->ShowBanner();
}

void Hudscript::OnPrivacy(std::string link) { Application::OpenURL(link); }

void Hudscript::OnApplicationPause(bool pause) {
  // Losing the window is a phone's home button: play stops where it is. Only
  // while driving, when the pause button is there; a parked car or the
  // speed-camera photo has nothing running to pause.
  const GameObject* button = PauseButton.Get();
  if (pause && !paused() && button && button->activeInHierarchy()) OnPauseBtnPressed();
}

void Hudscript::OnDestroy() { Time::SetTimeScale(1.f); }

}  // namespace fr
