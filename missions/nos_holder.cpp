/*
 * Turns IsNosRun into flame, trails, sound, thrust and camera zoom, once per physics step. Start
 * looks up the body link and the camera that FixedUpdate then uses, and thrust and zoom are
 * handled separately, so a missing camera does not stop the push.
 */
#include "missions/nos_holder.h"

#include "kernel/vehicle_body.h"
#include "missions/hudscript.h"
#include "missions/scene_effects.h"
#include "missions/vehicle_link.h"

namespace fr {

void NosHolder::Start() {
  m_rigidbody = Ref<VehicleLink>(GetComponent<VehicleLink>());
  const Scene* scene = SceneManager::GetActiveScene();
  const std::string sceneName = scene ? scene->name() : std::string();
  // The driving scenes take the camera from the mission controller and the garage takes the main
  // one; under another scene name mainCam keeps the value it already had.
  if (sceneName == "Example" || sceneName == "Example 1") {
    Hudscript* hud = Hudscript::Instance();
    mainCam = hud ? CameraOn(hud->Oncam.Get()) : Ref<Camera>();
  } else if (sceneName == "Garage") {
    mainCam = MainCamera();
  }
  Log::Info(std::string("Nitro camera of ") + name() + ": " + CameraName(mainCam));
}

void NosHolder::FixedUpdate() {
  const float step = Time::fixedDeltaTime();
  const Ref<Camera>& cam = mainCam;
  const bool hasCam = FieldOfView(cam) > 0.f;
  ShowFlames(IsNosRun);
  SetNitroSound(gameObject(), IsNosRun);
  if (IsNosRun) {
    if (VehicleLink* body = m_rigidbody.Get())
      if (body->BodySpeed() < maxVelocity) body->PushForward(value);
    if (hasCam && FieldOfView(cam) < MaxFOV) SetFieldOfView(cam, FieldOfView(cam) + CameraFovSpeed * step);
  } else {
    if (!hasCam) return;
    const float fov = FieldOfView(cam);
    // One step may pass minFOV, and the next sets it exactly: at 10 degrees per second and 0.02 s
    // steps, 60.1 becomes 59.9, then 60.
    if (fov > minFOV)
      SetFieldOfView(cam, fov - CameraFovSpeed * step);
    else if (fov < minFOV)
      SetFieldOfView(cam, minFOV);
  }
}

void NosHolder::ShowFlames(bool on) {
  // Only on a change: switching an object on restarts its sparks and trails.
  GameObject* burner = AfterBurner.Get();
  if (burner && burner->activeSelf() != on) burner->SetActive(on);
  const VehicleBody* body = GetComponent<VehicleBody>();
  GameObject* trails = body ? body->NitroTrails() : nullptr;
  if (trails && trails->activeSelf() != on) trails->SetActive(on);
}

}  // namespace fr
