// The pause panel's own settings: the steering input, the graphics quality
// (two arrows and a "LOW" / "MEDIUM" / "HIGH" label), music on or off, the
// tilt sensitivity (two buttons held down to step it once a frame, shown on a
// fill bar) and the side of the screen the driving controls sit on, plus the
// shop, free-cash, more-apps, web and privacy controls and the leaderboards
// and achievements screens.
//
// It lives on an object of the gameplay scene that stays on (not on the
// hidden panel), so that its start applies the stored steering input,
// sensitivity and hand side as the scene begins. Each setting is written to
// the store as soon as it changes; the first start on a store without them
// writes the defaults (on-screen buttons, sensitivity 1, left hand). The
// newest one created is PauseSettings::instance.
// Main thread only.
#pragma once

#include "kernel/pref_keys.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace fr {

class PauseSettings : public Component, public SceneFieldOwner, public SetAtCreation<PauseSettings> {
 public:
  // Keys this panel owns ("ControlDirection" is the driving buttons'
  // MobileDriveButtons::kControlDirectionKey, which they read every frame).
  static constexpr const char* kSteerSensKey = pref_keys::kSteerSensKey;  // float: tilt sensitivity 0..5
  static constexpr const char* kSoundGameKey = pref_keys::kSoundGameKey;  // int: 0 music on, 1 off
  // int: 1 once the privacy policy was opened or accepted (the garage's
  // privacy dialog reads and writes it too).
  static constexpr const char* kPrivacyKey = pref_keys::kPrivacyKey;

  // Tilt sensitivity s in 0..5 shows as the fill s / 5; held buttons step
  // the fill this much a frame, between these bounds.
  static constexpr float kMaxSensitivity = 5.f;
  static constexpr float kDefaultFill = 0.2f;  // s = 1
  static constexpr float kFillStep = 0.003f;

  // ---- Scene-supplied ----
  SceneRefs<GameObject, 3> controlsButtons{this, "controlsButtons"};  // highlights, index = steering input
  SceneRef<GameObject> LeftSidePanel{this, "LeftSidePanel"};          // driving controls for the left hand
  SceneRef<GameObject> RightSidePanel{this, "RightSidePanel"};        // and for the right
  SceneRef<GameObject> LeftHandButton{this, "LeftHandButton"};        // first child: its selected mark
  SceneRef<GameObject> LeftHandOn{this, "LeftHandOn"};
  SceneRef<GameObject> LeftHandOff{this, "LeftHandOff"};
  SceneRef<GameObject> RightHandButton{this, "RightHandButton"};
  SceneRef<GameObject> RightHandOn{this, "RightHandOn"};
  SceneRef<GameObject> RightHandOff{this, "RightHandOff"};
  SceneRef<MobileDriveButtons> MobileButtons{this, "MobileButtons"};
  SceneRef<SteeringWheel> leftSteering{this, "leftSteering"};
  SceneRef<SteeringWheel> RightSteering{this, "RightSteering"};
  SceneRefs<HoldButton, 4> LeftSideButtons{this, "LeftSideButtons"};    // gas, brake, left, right
  SceneRefs<HoldButton, 4> RightSideButtons{this, "RightSideButtons"};  // gas, brake, left, right
  // Each side's handbrake goes with its layout too.
  SceneRef<HoldButton> LeftHandbrake{this, "LeftHandbrake"};
  SceneRef<HoldButton> RightHandbrake{this, "RightHandbrake"};
  SceneRef<GameObject> SoundOn{this, "SoundOn"};
  SceneRef<GameObject> SoundOff{this, "SoundOff"};
  SceneRef<GameObject> GameMusicSource{this, "GameMusicSource"};  // the music object
  SceneRef<Image> SteeringFill{this, "SteeringFill"};             // fill 0..1
  SceneRef<GameObject> TiltSensitivityRow{this, "TiltSensitivityRow"};  // shown only while tilt steers
  SceneRef<HoldButton> SteerLeft{this, "SteerLeft"};
  SceneRef<HoldButton> SteerRight{this, "SteerRight"};
  SceneRef<Button> leftGfxButton{this, "leftGfxButton"};
  SceneRef<Button> rightGfxButton{this, "rightGfxButton"};
  SceneRef<Text> gfxText{this, "gfxText"};
  SceneRef<GameObject> PrivacyPolicy{this, "PrivacyPolicy"};
  SceneRef<GameObject> ShopPanel{this, "ShopPanel"};
  SceneRef<GameObject> WatchVideo{this, "WatchVideo"};
  SceneRef<Text> GamePlayCashText{this, "GamePlayCashText"};
  SceneRef<Text> shopearn{this, "shopearn"};

  // ---- Lifecycle ----
  void Awake() override;
  void Start() override;   // the stored settings, applied
  void Update() override;  // held sensitivity steps, cash labels, graphics arrows

  // ---- Bound to the panel's controls ----
  void SetControls(int _index);
  void SetGfxLeft();
  void SetGfxRight();
  void SoundMakeOff();  // music on
  void SoundMakeOn();   // music off
  void SteerLeftDown() { isLeft = true; }
  void SteerLeftUp() { isLeft = false; }
  void SteerRightDown() { isRight = true; }
  void SteerRightUp() { isRight = false; }
  void LeftSideSelect();
  void RightSideSelect();
  void WatchVideoFunc();      // hides the free-cash offer
  void WatchVideoFuncShow();  // shows it
  void ShopShow();
  void ShopClose();
  void FreeCashAd();
  void FreeCashAdComplete();
  void MoreApp();
  // The game services' leaderboards and achievements screens, through the ad
  // facade (signing in first when signed out).
  void ShowLeaderBoard();
  void ShowAchievement();
  void VisitWeb();
  void PrivacyPolicyOpen();
  void AcceptFunc();

  // ---- Internal steps ----
  void TotalCheckSettings();
  void SetLeftButtons();
  void SetRightButtons();
  // Enables the graphics arrows for NUMBER between MIN and MAX.
  void SetLeftRightButtonsOfGfx(int number, int min, int max);
  void SteerSensitivityLeftButton();
  void SteerSensitivityRightButton();

  // ---- What is shown ----
  int shownGraphics() const { return tempValueofGraphics; }
  int controls() const { return controlsFinal_Values; }
  float fill() const { return fill_; }
  float sensitivity() const { return steerValue; }

 private:
  void ShowControls(int value);
  void ShowMusic(bool on);
  void ShowHandSide(bool left);
  void StepGraphics(int level);
  void SetLabelText(int level);
  void SetSensitivityFromFill();
  // One side's set into the driving buttons' slots: gas, brake, left, right.
  void AssignButtons(const SceneRefs<HoldButton, 4>& side, const Ref<HoldButton>& handbrake,
                     const Ref<SteeringWheel>& wheel);

  int controlsValue = 0;
  int controlsFinal_Values = 0;
  int gfxValue = 0;
  int tempValueofGraphics = 0;
  int graphicsFinal_Value = 0;
  float steerValue = 1.f;
  float fill_ = kDefaultFill;
  bool isLeft = false;
  bool isRight = false;
};

// The graphics label of LEVEL: "LOW", "MEDIUM", "HIGH"; empty for any other.
const char* GraphicsLabel(int level);

}  // namespace fr
