// The gameplay scene's mission controller and heads-up display: the mission
// state, the three kinds of mission start with their countdown, the
// time-attack clock and its time-out, abandoning a mission, and the HUD's
// buttons for nitro, brake lights, mission reset and the speed-camera photo.
// Other components reach it through Instance(). Main thread only; the
// countdown and the clock wait in game time, the re-enable waits in real time.
#pragma once

#include <array>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class MobileDriveButtons;

class Hudscript : public Component, public FoundOnFirstUse<Hudscript> {
 public:
  static constexpr float kTimeAttackSeconds = 90.f;

  // ---- Mission state (false / 0 at scene load; never stored) ----
  bool stuntMissionStarted = false;
  bool isDriftMissionStarted = false;
  bool isTimeMissionStarted = false;
  int missionStarted = 0;       // stunt mission last started, 0..4
  int DriftMissionStarted = 0;  // drift mission last started, 0..1
  int TimeMissionStarted = 0;   // time attack last started, 0..1
  float remTime = 0.f;          // seconds left on the time-attack clock
  bool _NosPressing = false;

  // ---- Scene-supplied ----
  Ref<GameObject> itsManager;  // traffic manager and spawner
  Ref<GameObject> itsSpawn;
  Ref<GameObject> OnGoingMissionIndicator;
  Ref<GameObject> FadeOutImage;  // hides itself
  Ref<Text> MissionStartCountDown;
  Ref<GameObject> ControlsCanvas;
  Ref<Text> MissionTimeDisplay;
  Ref<GameObject> timeImage;
  Ref<GameObject> TimeupPanel;
  Ref<Text> MissionDriftDisplay;
  Ref<GameObject> driftImage;
  Ref<GameObject> DriftBtn;  // exactly one of DriftBtn, GripBtn is shown
  Ref<GameObject> GripBtn;
  Ref<Text> driftCheckPoints;
  Ref<Text> timeCheckPoints;
  std::array<Ref<GameObject>, 5> MissionStartPanels;
  std::array<Ref<GameObject>, 2> DriftMissionStartPanels;
  std::array<Ref<GameObject>, 2> TimeMissionStartPanels;
  Ref<GameObject> MissionCompletePanel;
  Ref<GameObject> MissionFailedPanel;
  Ref<GameObject> GameplayReset;  // exactly one of GameplayReset, MissionReset is shown
  Ref<GameObject> MissionReset;
  Ref<GameObject> DiamondPickScreen;  // hides itself
  Ref<MobileDriveButtons> GasButton;
  Ref<GameObject> Oncam;  // carries the gameplay camera
  std::array<int, 2> totalDrift{1000, 2000};
  std::array<int, 9> rewardCoin{3000, 4000, 5000, 6000, 7000, 2000, 5000, 2500, 5000};

  // Drift display and speed cameras, written by the vehicle's stunt scoring.
  Ref<GameObject> DriftDisplayParent;
  Ref<Text> displayDriftText;
  Ref<GameObject> driftBonus;
  Ref<Text> driftBonusText;
  Ref<GameObject> SpeedPictureEffect;
  Ref<GameObject> SpeedCheckBG;
  Ref<Text> RequiredSpeed;
  Ref<Text> ActualSpeed;
  Ref<GameObject> speedCamImage;
  Ref<Text> SpeedCamReward;

  // A jump counter and bonus the HUD carries; nothing drives them yet.
  Ref<Text> displayJumpText;
  Ref<Text> jumpBonusText;
  Ref<GameObject> JumpDisplayParent;
  int jumpBonus = 0;

  // ---- Lifecycle ----
  void Awake() override;   // traffic on or off from "scene"
  void Start() override;   // vehicle into driving, time scale 1, banner, volume
  void Update() override;  // the ongoing-mission indicator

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
  // Stops the clock routine, if one runs (a completed time attack does this).
  void StopClock();
  bool clockRunning() const;

  // ---- Abandon and its setting ----
  void SkipMission();
  void OnSkipPref();      // "skipMissions" = 1
  void OnSkipPrefZero();  // "skipMissions" = 0
  // Play resumes: time scale 1, vehicle sounds on; the pause menu and the
  // banner add their own steps here.
  void OnResumeBtnPressed();
  // The delayed banner; the banner itself belongs to the ad facade.
  void OnBanner();

  // ---- HUD buttons ----
  void OnMissionResetBtn();
  void DisableMissionStartPoints(bool value);
  void NosBtnDown() { _NosPressing = true; }
  void NosBtnUp() { _NosPressing = false; }
  void NosDown();
  void NosUp();
  void OnKeyUp();    // brake lights on
  void OnKeyDown();  // brake lights off
  void DisplayDiamondCollectEffect();
  // Switches OBJECT on again after TIME seconds of real time (not frozen by pausing).
  void ReenableObject(GameObject* _object, int time);
  Routine ReenableObjectWait(Ref<GameObject> _object, int time);
  void OnDisableCam();  // close button of the speed-camera photo

 private:
  RoutineHandle clock_;
};

// Shows or hides a label's object.
void ShowLabel(const Ref<Text>& label, bool on);
// Switches an object on or off when it exists.
void SetActiveIf(const Ref<GameObject>& object, bool on);
// Sets a label's text when it exists.
void SetLabel(const Ref<Text>& label, std::string text);

}  // namespace fr
