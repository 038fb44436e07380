// The game's extension of the vehicle controller: drift scoring (the distance
// shown while the vehicle slides, the drift-mission total and a cash bonus
// after each slide), speed cameras (photo and reward, or a too-slow notice),
// the upright reset and the vehicle's sounds off and on. One per vehicle,
// beside the vehicle link. Main thread only; the scoring runs in physics
// steps, the settling in frames, in game time.
#pragma once

#include <array>
#include <string_view>

#include "kernel/player_vehicle.h"
#include "platform/engine.h"

namespace fr {

class Camera;
class Hudscript;

class CarControllerExtension : public Component, public VehicleResetTarget {
 public:
  static constexpr float kSlideSlip = 0.15f;
  static constexpr float kSettleDelay = 0.5f;
  static constexpr float kBonusShown = 1.f;
  // A hit taking this much speed (m/s) off the car jolts the view and sounds.
  static constexpr float kCrashImpact = 6.f;

  Ref<Hudscript> hud;                 // looked up when the vehicle is created; none in the garage
  int count = 0;                      // distance of the running slide, "m"
  int DisplayDriftCounter = 0;        // distance shown on the drift label
  int MissionDriftCounter = 0;        // the running slide's distance, for the mission total
  int MissionDriftDisplay = 0;        // the running drift mission's total
  int CalculateBonus = 0;             // bonus of the slide that just ended
  bool driftingflag = false;          // a slide took place since the last bonus
  Ref<GameObject> SpeedCheckTrigger;  // the camera last passed
  Ref<Camera> tempMainCam;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;  // due settles
  void OnTriggerEnter(Collider& other) override;

  // Slide detection and drift counting; every physics step.
  void DriftVariables();
  // What one settle does, half a second after a step without a slide.
  void waitForDriftDisplayDisable();
  // A speed camera volume was entered.
  void EnterSpeedCamera(GameObject& volume);
  Routine CapPic();
  Routine waitForDisableSpeedCheckItems();
  void DisbleCamSpeed();
  void ResetCarNow() override;
  void OnSoundOff();
  void OnSoundOn();

  // A hard hit: the crash sound and a jolt of the gameplay camera (at most a
  // few a second).
  void Crash(float impactSpeed);

  // Settles due but not yet run (tests, diagnostics).
  int pendingSettles() const { return static_cast<int>(settleCount_); }

 private:
  Hudscript* Hud() const;
  void QueueSettle(double due);

  // Settles are queued by due time (game seconds), oldest first, in a fixed
  // ring: at most kSettleDelay / step + 1 are ever pending.
  static constexpr size_t kSettleRing = 64;
  std::array<double, kSettleRing> settleDue_{};
  size_t settleHead_ = 0;
  size_t settleCount_ = 0;
  double bonusHideAt_ = -1.0;  // game time the bonus display goes off; < 0 none
  double quietUntil_ = -1.0;   // game time before which another crash stays silent
  float airborne_ = 0.f;       // seconds with no wheel on the ground, for the landing's rumble
};

}  // namespace fr
