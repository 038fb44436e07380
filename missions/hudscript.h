// The gameplay scene's mission controller and heads-up display: the mission
// state, the three kinds of mission start with their countdown, the
// time-attack clock and its time-out, abandoning a mission, and the HUD's
// buttons for nitro, brake lights, mission reset and the speed-camera photo.
// Other components reach it through Instance(). Main thread only; the
// countdown and the clock wait in game time, the re-enable waits in real time.
#pragma once

#include <array>
#include <string>

#include "kernel/mission_table.h"
#include "kernel/pref_keys.h"
#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class MobileDriveButtons;

class Hudscript : public Component, public FoundOnFirstUse<Hudscript>, public SceneFieldOwner {
 public:
  // 1 when the player chose traffic mode, 0 for free mode.
  static constexpr const char* kSceneKey = pref_keys::kSceneKey;
  // The drift mission running now (0 or 1), read by the vehicle's drift scoring.
  static constexpr const char* kDriftKey = pref_keys::kDriftKey;
  // 1: abandoning a time attack also clears its clock and time-out panel.
  static constexpr const char* kSkipMissionsKey = pref_keys::kSkipMissionsKey;
  // Where the pause menu leads ("Garage" is SceneSwitch::kGarageScene).
  static constexpr const char* kGameplayScene = scene_names::kGameplay;
  static constexpr const char* kMainMenuScene = scene_names::kMainMenu;
  static constexpr float kBannerDelay = 3.f;

  // ---- Mission state (false / 0 at scene load; never stored) ----
  bool stuntMissionStarted = false;
  bool isDriftMissionStarted = false;
  bool isTimeMissionStarted = false;
  int missionStarted = 0;       // stunt mission last started, 0..4
  int DriftMissionStarted = 0;  // drift mission last started, 0..1
  int TimeMissionStarted = 0;   // time attack last started, 0..1
  float remTime = 0.f;          // seconds left on the time-attack clock
  bool _NosPressing = false;  // the nitro button is held (NosBtnDown until NosBtnUp)

  // ---- Scene-supplied ----
  SceneRef<GameObject> itsManager{this, "itsManager"};  // traffic manager and spawner
  SceneRef<GameObject> itsSpawn{this, "itsSpawn"};
  SceneRef<GameObject> OnGoingMissionIndicator{this, "OnGoingMissionIndicator"};
  SceneRef<GameObject> FadeOutImage{this, "FadeOutImage"};  // hides itself
  SceneRef<Text> MissionStartCountDown{this, "MissionStartCountDown"};
  SceneRef<GameObject> ControlsCanvas{this, "ControlsCanvas"};
  SceneRef<Text> MissionTimeDisplay{this, "MissionTimeDisplay"};
  SceneRef<GameObject> timeImage{this, "timeImage"};
  SceneRef<GameObject> TimeupPanel{this, "TimeupPanel"};
  SceneRef<Text> MissionDriftDisplay{this, "MissionDriftDisplay"};
  SceneRef<GameObject> driftImage{this, "driftImage"};
  SceneRef<GameObject> DriftBtn{this, "DriftBtn"};  // exactly one of DriftBtn, GripBtn is shown
  SceneRef<GameObject> GripBtn{this, "GripBtn"};
  SceneRef<Text> driftCheckPoints{this, "driftCheckPoints"};
  SceneRef<Text> timeCheckPoints{this, "timeCheckPoints"};
  SceneRef<Text> stuntCheckPoints{this, "stuntCheckPoints"};      // shown while a stunt mission runs
  SceneRef<GameObject> CheckpointFlash{this, "CheckpointFlash"};  // fades by itself
  SceneRefs<GameObject, kStuntMissionCount> MissionStartPanels{this, "MissionStartPanels"};
  SceneRefs<GameObject, kDriftMissionCount> DriftMissionStartPanels{this, "DriftMissionStartPanels"};
  SceneRefs<GameObject, kTimeAttackCount> TimeMissionStartPanels{this, "TimeMissionStartPanels"};
  SceneRef<GameObject> MissionCompletePanel{this, "MissionCompletePanel"};
  SceneRef<GameObject> MissionFailedPanel{this, "MissionFailedPanel"};
  SceneRef<GameObject> GameplayReset{this, "GameplayReset"};  // exactly one of GameplayReset, MissionReset is shown
  SceneRef<GameObject> MissionReset{this, "MissionReset"};
  SceneRef<GameObject> DiamondPickScreen{this, "DiamondPickScreen"};  // hides itself
  SceneRef<MobileDriveButtons> GasButton{this, "GasButton"};
  SceneRef<GameObject> Oncam{this, "Oncam"};  // carries the gameplay camera
  // The pause menu: its button on the driving controls, the panel, the
  // skip-mission button on it (shown only while a mission runs), the held
  // loader panel that Restart and Garage load behind, and the two bar-only
  // overlays that park the car (home) and drive it off again.
  SceneRef<GameObject> PauseButton{this, "PauseButton"};
  SceneRef<GameObject> PausePanel{this, "PausePanel"};
  SceneRef<GameObject> SkipMissionBtn{this, "SkipMissionBtn"};
  SceneRef<GameObject> LoadingPanel{this, "LoadingPanel"};
  SceneRef<GameObject> LoadingScreen{this, "LoadingScreen"};
  SceneRef<GameObject> LoadingScreenToGameplay{this, "LoadingScreenToGameplay"};
  // From the mission table; a scene may change them.
  std::array<int, kDriftMissionCount> totalDrift = DriftGoals();
  std::array<int, kMissionCount> rewardCoin = MissionRewards();

  // Drift display and speed cameras, written by the vehicle's stunt scoring.
  SceneRef<GameObject> DriftDisplayParent{this, "DriftDisplayParent"};
  SceneRef<Text> displayDriftText{this, "displayDriftText"};
  SceneRef<GameObject> driftBonus{this, "driftBonus"};
  SceneRef<Text> driftBonusText{this, "driftBonusText"};
  SceneRef<GameObject> SpeedPictureEffect{this, "SpeedPictureEffect"};
  SceneRef<GameObject> SpeedCheckBG{this, "SpeedCheckBG"};
  SceneRef<Text> RequiredSpeed{this, "RequiredSpeed"};
  SceneRef<Text> ActualSpeed{this, "ActualSpeed"};
  SceneRef<GameObject> speedCamImage{this, "speedCamImage"};
  SceneRef<Text> SpeedCamReward{this, "SpeedCamReward"};

  // Buying a car in the parked selection: the message panel for a short
  // wallet (its first child carries the text) and the customise control.
  SceneRef<GameObject> NotEnoughCash{this, "NotEnoughCash"};
  SceneRef<GameObject> CustomizeCarBtn{this, "CustomizeCarBtn"};

  // A jump counter and bonus the HUD carries; nothing drives them yet.
  Ref<Text> displayJumpText;
  Ref<Text> jumpBonusText;
  Ref<GameObject> JumpDisplayParent;
  int jumpBonus = 0;

  // ---- Lifecycle ----
  void Awake() override;   // traffic on or off from "scene"
  void Start() override;   // vehicle into driving, time scale 1, banner, volume
  void Update() override;  // the ongoing-mission indicator; Escape pauses and resumes
  // The window lost focus (a phone's home button): play pauses.
  void OnApplicationPause(bool paused) override;
  // Leaving the scene never leaves the game's time stopped.
  void OnDestroy() override;

  // ---- Mission state ----
  // True while any mission runs (from its start button to its end or abandon).
  bool MissionRunning() const { return stuntMissionStarted || isDriftMissionStarted || isTimeMissionStarted; }
  // The running mission of KIND is over: its flag, its HUD readouts and (for a
  // time attack) its clock go; for a stunt the free-play reset comes back.
  void MissionEnded(MissionKind kind);
  // A checkpoint was passed: the chime and the flash.
  void CheckpointPassed();
  // The start prompt of MISSION, or nullptr.
  GameObject* StartPromptOf(const MissionInfo& mission) const;

  // ---- Mission starts (bound to the start prompts' buttons) ----
  void StartMission(int value);       // stunt 0..4
  void StartDriftMission(int value);  // drift 0..1
  void StartTimeMission(int value);   // time attack 0..1
  Routine CountDown();                // the shared part of both countdowns
  Routine StartMissionDelay();        // the countdown
  Routine StartTimeMissionDelay();    // the countdown, then the clock
  Routine timer();                    // the time-attack clock
  void UpdateTimerBar(float time);    // "Time: 01:29"
  void DisplayTimesUp();
  // Game seconds since the time-attack clock started.
  float TimeMissionElapsed() const { return Time::time() - clockStartedAt_; }
  // Stops the clock routine, if one runs (a completed time attack does this).
  void StopClock();
  // Every way out of a mission (skip, choose car, garage, restart, main menu,
  // the time-out) calls this: the countdown stops with its digits hidden and
  // the car let go, and the clock stops.
  void StopMissionRoutines();
  bool clockRunning() const;

  // ---- Trying a failed mission again ----
  // MISSION failed (its time ran out, too little drift): the result panel's
  // RETRY plays it again.
  void OfferRetry(const MissionInfo& mission);
  // The mission that failed last, or nullptr once it was retried or another started.
  const MissionInfo* retryMission() const;
  // RETRY: the failure panels close, the car goes back to the failed
  // mission's start volume and the mission starts again, countdown included.
  // Nothing happens (a log line) with no failed mission or while one runs.
  void RetryMission();
  // Game seconds since the running (or last) mission's countdown ended.
  float MissionElapsed() const { return Time::time() - missionStartedAt_; }
  // "01:29": SECONDS as minutes and seconds.
  static std::string ClockText(float seconds);

  // ---- Abandon and its setting ----
  void SkipMission();
  void OnSkipPref();      // "skipMissions" = 1
  void OnSkipPrefZero();  // "skipMissions" = 0

  // ---- Pause menu and in-play navigation ----
  // The back key with no panel open (the pause menu takes it while shown):
  // pauses while the pause button is there to press.
  void OnBackKey();
  // True while the pause menu is up.
  bool paused() const;
  // Stops game time, logs the pause event, mutes the vehicle, shows the menu
  // (with SKIP MISSION only during a mission), asks for the pause ad and hides the banner.
  void OnPauseBtnPressed();
  // Play resumes: time scale 1, vehicle sounds on, the menu hidden, the banner shown.
  void OnResumeBtnPressed();
  // Reloads the gameplay scene behind the held loader; the restart ad; the banner hidden.
  void OnRestart();
  // Loads the garage behind the held loader, its tap-to-continue cover skipped; the home ad; the banner hidden.
  void ONGarage();
  // Parks the car on the selection spot behind the bar overlay and ends any mission.
  void OnHomeBtnPressed();
  // Straight to the main menu, steering left on the on-screen buttons (not stored).
  void MainMenuPressed();
  // Drives the chosen car off again behind the bar overlay.
  void OnSelectVehiclePressed();
  // The steering input for this run only (not stored).
  void OnLeftRightControls();
  void GyroControls();
  void SteeringControls();
  // The delayed banner: any pending call of itself is cancelled first, then the banner shows.
  void OnBanner();
  // Opens LINK (https only).
  void OnPrivacy(std::string link);

  // ---- Rewarded videos ----
  // The free-cash button ("FreeCash"); see RewardButtons::WatchVideo.
  void WatchVideo(std::string kind);
  // The mission-complete panel's double reward: a video paying twice this
  // mission's reward (rewardCoin at "MissionNum"). The panel closes once the
  // video has paid; after one that did not finish it stays, with its offer.
  void XDoubleReward();

  // ---- HUD buttons ----
  void OnMissionResetBtn();
  void DisableMissionStartPoints(bool value);
  // The nitro button's press and release: the nitro burns from the press to
  // the release. A second press while held, or a release without a press (a
  // pointer let go after the screen changed), changes nothing, so a stray
  // release never lets go of the gas the player holds.
  void NosBtnDown();
  void NosBtnUp();
  // Nitro on (and the gas held) or off on the player vehicle, whatever the button.
  void NosDown();
  void NosUp();
  void OnKeyUp();    // brake lights on
  void OnKeyDown();  // brake lights off
  void DisplayDiamondCollectEffect();
  // Switches OBJECT on again after TIME seconds of real time (not frozen by pausing).
  void ReenableObject(GameObject* _object, int time);
  Routine ReenableObjectWait(Ref<GameObject> _object, int time);
  void OnDisableCam();  // close button of the speed-camera photo

  // ---- Buying the parked car (the selection's buy controls, after their question) ----
  void OnCarPurchaseCashYesBtn(int price);
  void OnCarPurchaseDiamondYesBtn(int price);

 private:
  RoutineHandle clock_;
  RoutineHandle countdown_;
  float clockStartedAt_ = 0.f;
  float missionStartedAt_ = 0.f;
  int retry_ = -1;  // index of the mission RETRY plays, or -1
};

// Shows or hides a label's object.
void ShowLabel(const Ref<Text>& label, bool on);
// Switches an object on or off when it exists.
void SetActiveIf(const Ref<GameObject>& object, bool on);
// Sets a label's text when it exists.
void SetLabel(const Ref<Text>& label, std::string text);

}  // namespace fr
