/*
 * Every call resolves its reference afresh, makes one engine call when the target is there and
 * otherwise does nothing, or returns 0, "none" or an empty result; no state is kept between calls.
 * Field of view is more than plain forwarding: reading and writing both pass through SpeedWiden,
 * so a mission can read a value, change it and put it back while a chasing camera widens the view.
 */
#include "missions/scene_effects.h"

#include <algorithm>

#include "kernel/vehicle_body.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/vehicle.h"

namespace fr {

void PlaySound(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Play();
}
void PlaySoundAt(const Ref<AudioSource>& source, float volumeScale) {
  // PlayOneShot needs a clip, so a source without one is skipped; a scale of 1.4 plays as 1.
  if (AudioSource* s = source.Get(); s && s->clip) s->PlayOneShot(s->clip, std::clamp(volumeScale, 0.f, 1.f));
}
void SetNitroSound(GameObject& vehicle, bool on) {
  if (VehicleSounds* s = vehicle.GetComponent<VehicleSounds>()) s->nitroOn = on;
}
void StopSound(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Stop();
}
void PlayEffect(const Ref<ParticleSystem>& effect) {
  if (ParticleSystem* e = effect.Get()) e->Play();
}
namespace {
namespace {
// A chasing camera widens the view with speed on top of what is set here,
// so the missions read and set the field of view without that share.
float SpeedWiden(const Camera& c) {
  const PlayerCamera* chase = c.GetComponent<PlayerCamera>();
  // A chase component that is switched off adds nothing, so the camera's value is then taken as it
  // stands.
  return chase && chase->isActiveAndEnabled() ? chase->fovWiden() : 0.f;
}
}  // namespace
}  // namespace

float FieldOfView(const Ref<Camera>& camera) {
  const Camera* c = camera.Get();
  return c ? c->fieldOfView - SpeedWiden(*c) : 0.f;
}
void SetFieldOfView(const Ref<Camera>& camera, float degrees) {
  // With 8 degrees of widening, setting 60 stores 68, and FieldOfView gives back 68 - 8 = 60.
  if (Camera* c = camera.Get()) c->fieldOfView = degrees + SpeedWiden(*c);
}
Ref<Camera> CameraOn(GameObject* object) {
  return Ref<Camera>(object ? object->GetComponentInChildren<Camera>(true) : nullptr);
}
Ref<Camera> MainCamera() { return Ref<Camera>(Camera::main()); }
std::string CameraName(const Ref<Camera>& camera) {
  const Camera* c = camera.Get();
  return c ? c->gameObject().name() : std::string("none");
}
void SetCameraEnabled(const Ref<Camera>& camera, bool enabled) {
  if (Camera* c = camera.Get()) c->SetEnabled(enabled);
}
void SetMasterVolume(float volume) { AudioListener::SetVolume(volume); }

void HoldGas(const Ref<MobileDriveButtons>& ref, bool held) {
  MobileDriveButtons* buttons = ref.Get();
  if (!buttons) return;
  if (held)
    buttons->PressGas();
  else
    buttons->ReleaseGas();
}

void SetBrakeLights(bool on) {
  if (VehicleBody* body = FindObjectOfType<VehicleBody>()) body->SetBrakeLights(on);
}
GameObject* SpeedCameraOf(GameObject& vehicle) {
  const VehicleBody* body = vehicle.GetComponentInChildren<VehicleBody>(true);
  return body ? body->PhotoCamera() : nullptr;
}

}  // namespace fr
