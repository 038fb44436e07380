/*
 * Turns what the player's car does into score, sound and screen effects. Each physics step looks
 * at slides, crashes and landings; a step without a slide can queue a delayed settle, and Update
 * runs the settles that are due, which add the mission's metres and pay the bonus. Speed camera
 * volumes take a separate path: a fast pass pays, then CapPic freezes the game until
 * DisbleCamSpeed undoes it, while a slow pass only shows a notice. The hud may be missing, so each
 * use tests it first.
 */
#include "missions/car_controller_extension.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kernel/ad_hooks.h"
#include "kernel/game_results.h"
#include "kernel/speed_camera_table.h"
#include "missions/hudscript.h"
#include "missions/scene_effects.h"
#include "missions/sound_manager.h"
#include "missions/vehicle_link.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/vehicle.h"
#include "progress/game_data.h"

namespace fr {

void CarControllerExtension::Awake() { hud = Ref<Hudscript>(FindObjectOfType<Hudscript>()); }

Hudscript* CarControllerExtension::Hud() const { return hud.Get(); }

void CarControllerExtension::FixedUpdate() {
  DriftVariables();
  if (const VehicleLink* link = GetComponent<VehicleLink>(); link && link->ImpactSpeed() >= kCrashImpact)
    Crash(link->ImpactSpeed());
  // A landing after a jump is felt in the gamepad, harder after a longer flight.
  if (const VehicleController* vc = GetComponent<VehicleController>()) {
    // airborne_ sums the seconds with no wheel down. Hops under 0.35 s are not felt; a 1 s flight
    // rumbles at 0.5, and from 1.6 s on the strength stays at 0.8.
    if (vc->groundedWheelCount() == 0) {
      airborne_ += Time::fixedDeltaTime();
    } else {
      if (airborne_ >= 0.35f && vc->groundedWheelCount() >= 2)
        Input::Rumble(std::clamp(airborne_ * 0.5f, 0.25f, 0.8f), 0.25f);
      airborne_ = 0.f;
    }
  }
}

void CarControllerExtension::Crash(float impactSpeed) {
  // One collision can report an impact over several steps, so further hits within 0.4 s are
  // dropped, harder ones included.
  if (Time::time() < quietUntil_) return;
  quietUntil_ = Time::time() + 0.4;
  // The harder the hit, the louder the thud and the bigger the jolt: a
  // nudge at the crash threshold is quiet, 30 m/s of speed lost is full.
  const float hard = std::clamp(impactSpeed / 30.f, 0.2f, 1.f);
  // An impact of 15 gives hard 0.5, a rumble of 0.6 and a shake of 0.225.
  if (SoundManager* sm = SoundManager::Instance()) PlaySoundAt(sm->CrashSound, hard);
  Input::Rumble(std::clamp(impactSpeed / 25.f, 0.3f, 1.f), 0.3f);
  if (Hudscript* h = Hud())
    if (GameObject* cam = h->Oncam.Get())
      if (PlayerCamera* chase = cam->GetComponent<PlayerCamera>()) chase->Shake(0.45f * hard);
}

// ---------------------------------------------------------------- drift

void CarControllerExtension::DriftVariables() {
  VehicleLink* link = GetComponent<VehicleLink>();
  if (!link) return;
  const float s = link->RearRightSlip();
  const float speed = link->SpeedKmh();
  Hudscript* h = Hud();
  bool drifting = false;
  // Slip is signed, so slides to either side count by their size. With a 0.02 s step, 120 km/h
  // adds 2 units (2.4 truncated), while anything under 50 km/h adds none.
  if (std::fabs(s) > kSlideSlip) {
    drifting = true;
    driftingflag = true;
    // Whole units per step: the product is truncated before it is added.
    count += static_cast<int>(speed * Time::fixedDeltaTime());
    // Follows count instead of adding to it, so the slide enters the mission total once, when
    // waitForDriftDisplayDisable adds it.
    if (h && h->isDriftMissionStarted && MissionDriftCounter < count) MissionDriftCounter = count;
    while (DisplayDriftCounter < count) {
      ++DisplayDriftCounter;
      if (h) {
        SetActiveIf(h->DriftDisplayParent, true);
        SetLabel(h->displayDriftText, std::to_string(DisplayDriftCounter) + " m");
      }
    }
  } else {
    // Due when a game-time wait started now would end: the frame's game time plus the delay.
    CalculateBonus = static_cast<int>(std::floor(DisplayDriftCounter * 0.5));
    // Every step without a slide queues a settle, not just the first one after it, so many can be
    // pending at once. While the preference is not 1 none is queued, and the counters keep their
    // values.
    if (PlayerPrefs::GetInt(pref_keys::kFunctionCallKey, 0) == 1) QueueSettle(detail::RoutineGameTime() + kSettleDelay);
  }
  // At 10 km/h or less the effects get a slip of 0, even if the wheel is sliding.
  link->SetDriftEffects(drifting, speed > 10.f ? s * 0.75f : 0.f);
}

void CarControllerExtension::QueueSettle(double due) {
  if (settleCount_ == kSettleRing) {
    // Cannot happen with a 0.02 s step; the newest due time covers the dropped one.
    settleDue_[(settleHead_ + settleCount_ - 1) % kSettleRing] = due;
    return;
  }
  // Due times are appended in rising order, which lets Update look at the head alone.
  settleDue_[(settleHead_ + settleCount_) % kSettleRing] = due;
  ++settleCount_;
}

void CarControllerExtension::Update() {
  const double now = Time::time();
  // Every settle does the same thing, and a second one in the same frame finds
  // nothing left to add or pay, so all that are due run as one.
  bool due = false;
  // The small tolerance keeps a rounding error in the due time from delaying the settle by a
  // frame.
  while (settleCount_ > 0 && settleDue_[settleHead_] <= now + 1e-6) {
    settleHead_ = (settleHead_ + 1) % kSettleRing;
    --settleCount_;
    due = true;
  }
  if (due) waitForDriftDisplayDisable();
  // A negative bonusHideAt_ means no bonus label is waiting to be hidden.
  if (bonusHideAt_ >= 0.0 && now + 1e-6 >= bonusHideAt_) {
    bonusHideAt_ = -1.0;
    if (Hudscript* h = Hud()) SetActiveIf(h->driftBonus, false);
  }
}

void CarControllerExtension::waitForDriftDisplayDisable() {
  Hudscript* h = Hud();
  if (h) SetActiveIf(h->DriftDisplayParent, false);
  MissionDriftDisplay += MissionDriftCounter;
  if (h) {
    const int index = PlayerPrefs::GetInt(Hudscript::kDriftKey, 0);
    // The stored index is checked against the list, so a missing goal reads as 0.
    const std::string goal = index >= 0 && static_cast<size_t>(index) < h->totalDrift.size()
                                 ? std::to_string(h->totalDrift[static_cast<size_t>(index)])
                                 : std::string("0");
    SetLabel(h->MissionDriftDisplay, "Drift: " + std::to_string(MissionDriftDisplay) + " m / " + goal + " m");
  }
  // Clearing the counters is what makes repeated settles harmless: the next one adds 0 metres.
  MissionDriftCounter = 0;
  count = 0;
  DisplayDriftCounter = 0;
  // A slide of 37 m pays 18; one of 3 m gives a bonus of 1, which is below the minimum and pays
  // nothing. Clearing both values stops the next settle from paying again.
  if (driftingflag && CalculateBonus >= 2) {
    if (h) {
      SetActiveIf(h->driftBonus, true);
      SetLabel(h->driftBonusText, std::to_string(CalculateBonus));
    }
    GameData::AddCash(CalculateBonus);
    Log::Info("Drift bonus: " + std::to_string(CalculateBonus));
    CalculateBonus = 0;
    driftingflag = false;
    // A new bonus overwrites the time, so the label stays up for the full span after the latest
    // one.
    bonusHideAt_ = Time::time() + kBonusShown;
  }
}

// ---------------------------------------------------------------- speed cameras

void CarControllerExtension::OnTriggerEnter(Collider& other) { EnterSpeedCamera(other.gameObject()); }

void CarControllerExtension::EnterSpeedCamera(GameObject& volume) {
  const SpeedCameraInfo* rule = SpeedCameraForTag(volume.tag());
  if (!rule) return;
  if (SoundManager* sm = SoundManager::Instance()) PlaySound(sm->CameraClick);
  VehicleLink* link = GetComponent<VehicleLink>();
  // Without a VehicleLink the speed is 0, which falls short at every camera of the table.
  const float speed = link ? link->SpeedKmh() : 0.f;
  Hudscript* h = Hud();
  if (speed >= rule->requiredKmh) {
    GameData::AddCash(rule->cash);
    GameResults::SpeedCameraPaid(*rule);
    // Switched off so that it cannot trigger again during the photo; the reference kept in
    // SpeedCheckTrigger lets CapPic read its tag and DisbleCamSpeed switch it back on.
    volume.SetActive(false);
    SpeedCheckTrigger = Ref<GameObject>(&volume);
    if (h) SetActiveIf(h->SpeedPictureEffect, true);
    StartCoroutine(CapPic());
  } else {
    if (h) {
      SetActiveIf(h->SpeedPictureEffect, true);
      SetActiveIf(h->SpeedCheckBG, true);
      SetLabel(h->RequiredSpeed, std::string(rule->requiredText));
      // Truncated, so 149.9 at the 150 camera shows 149 and never appears to meet the requirement.
      SetLabel(h->ActualSpeed, "Actual Speed: " + std::to_string(static_cast<int>(speed)) + "KMH");
    }
    StartCoroutine(waitForDisableSpeedCheckItems());
  }
}

Routine CarControllerExtension::CapPic() {
  co_await WaitForSeconds{0.3f};
  Hudscript* h = Hud();
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->HideBanner();  // the photo has the screen
  if (h) {
    SetActiveIf(h->speedCamImage, true);
    ShowLabel(h->SpeedCamReward, true);
    // What this camera actually paid (the cameras pay 500 to 1500).
    const SpeedCameraInfo* paid = SpeedCheckTrigger.Get() ? SpeedCameraForTag(SpeedCheckTrigger.Get()->tag()) : nullptr;
    SetLabel(h->SpeedCamReward, PhotoRewardLine(paid ? paid->cash : 0));
  }
  // Kept for DisbleCamSpeed, which enables this camera again.
  tempMainCam = MainCamera();
  OnSoundOff();
  if (h) SetActiveIf(h->ControlsCanvas, false);
  if (GameObject* cam = SpeedCameraOf(gameObject())) cam->SetActive(true);
  // Comes last, after the 0.3 s wait, since game time stands still from here until DisbleCamSpeed
  // restores the scale.
  Time::SetTimeScale(0.f);
}

// Undoes CapPic step by step, and also ends the flash effect that EnterSpeedCamera started. With
// its volume active again, the camera can pay on a later pass.
void CarControllerExtension::DisbleCamSpeed() {
  Time::SetTimeScale(1.f);
  OnSoundOn();
  SetCameraEnabled(tempMainCam, true);
  Hudscript* h = Hud();
  if (h) {
    SetActiveIf(h->speedCamImage, false);
    ShowLabel(h->SpeedCamReward, false);
  }
  if (GameObject* cam = SpeedCameraOf(gameObject())) cam->SetActive(false);
  if (h) SetActiveIf(h->ControlsCanvas, true);
  SetActiveIf(SpeedCheckTrigger, true);
  if (h) SetActiveIf(h->SpeedPictureEffect, false);
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->ShowBanner();
}

Routine CarControllerExtension::waitForDisableSpeedCheckItems() {
  co_await WaitForSeconds{0.5f};
  // The hud is fetched anew after each wait, as it may be gone by then. The flash ends after 0.5
  // s, the notice 4 s later.
  if (Hudscript* h = Hud()) SetActiveIf(h->SpeedPictureEffect, false);
  co_await WaitForSeconds{4.f};
  if (Hudscript* h = Hud()) SetActiveIf(h->SpeedCheckBG, false);
}

// ---------------------------------------------------------------- reset, sounds

void CarControllerExtension::ResetCarNow() {
  Transform& t = transform();
  // Only the heading survives: pitch and roll become zero, and the car is set 3 units above where
  // it stands, to drop back onto its wheels.
  const float heading = t.eulerAngles().y;
  t.SetPositionAndRotation(t.position() + Vec3{0.f, 3.f, 0.f}, QuatFromEuler({0.f, heading, 0.f}));
}

void CarControllerExtension::OnSoundOff() {
  // Switches the child object that holds the car's sounds; a car without a child of this name is
  // left as it is.
  if (Transform* a = transform().Find("All Audio Sources")) a->gameObject().SetActive(false);
}

void CarControllerExtension::OnSoundOn() {
  if (Transform* a = transform().Find("All Audio Sources")) a->gameObject().SetActive(true);
}

}  // namespace fr
