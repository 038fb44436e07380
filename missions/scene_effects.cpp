#include "missions/scene_effects.h"

#if __has_include("platform/audio.h") && __has_include("platform/render.h")
#define FR_HAVE_RENDER_AUDIO 1
#include "platform/audio.h"
#include "platform/render.h"
#endif
#if __has_include("platform/vehicle.h")
#define FR_HAVE_VEHICLE_PACKAGE 1
#include "platform/vehicle.h"
#endif
#if __has_include("garage/car_body_holder.h")
#define FR_HAVE_CAR_BODY 1
#include "garage/car_body_holder.h"
#endif

namespace fr {

#ifdef FR_HAVE_RENDER_AUDIO
void PlaySound(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Play();
}
void StopSound(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Stop();
}
void PlayEffect(const Ref<ParticleSystem>& effect) {
  if (ParticleSystem* e = effect.Get()) e->Play();
}
float FieldOfView(const Ref<Camera>& camera) {
  const Camera* c = camera.Get();
  return c ? c->fieldOfView : 0.f;
}
void SetFieldOfView(const Ref<Camera>& camera, float degrees) {
  if (Camera* c = camera.Get()) c->fieldOfView = degrees;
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
#else
// Without the renderer and the mixer there is nothing to play or to look through.
void PlaySound(const Ref<AudioSource>&) {}
void StopSound(const Ref<AudioSource>&) {}
void PlayEffect(const Ref<ParticleSystem>&) {}
float FieldOfView(const Ref<Camera>&) { return 0.f; }
void SetFieldOfView(const Ref<Camera>&, float) {}
Ref<Camera> CameraOn(GameObject*) { return {}; }
Ref<Camera> MainCamera() { return {}; }
std::string CameraName(const Ref<Camera>&) { return "none"; }
void SetCameraEnabled(const Ref<Camera>&, bool) {}
void SetMasterVolume(float) {}
#endif

#ifdef FR_HAVE_VEHICLE_PACKAGE
void HoldGas(const Ref<MobileDriveButtons>& ref, bool held) {
  MobileDriveButtons* buttons = ref.Get();
  if (!buttons) return;
  if (held)
    buttons->PressGas();
  else
    buttons->ReleaseGas();
}
#else
void HoldGas(const Ref<MobileDriveButtons>&, bool) {}
#endif

#ifdef FR_HAVE_CAR_BODY
void SetBrakeLights(bool on) {
  CarBodyHolder* body = FindObjectOfType<CarBodyHolder>();
  if (!body) return;
  if (on)
    body->OnEnableBrakeLight();
  else
    body->OnDisableBrakeLight();
}
GameObject* SpeedCameraOf(GameObject& vehicle) {
  CarBodyHolder* body = vehicle.GetComponentInChildren<CarBodyHolder>(true);
  return body ? body->SpeedCamera.Get() : nullptr;
}
#else
void SetBrakeLights(bool) {}
// Without the bodywork component the photo camera is the vehicle's child "SpeedCamera".
GameObject* SpeedCameraOf(GameObject& vehicle) {
  Transform* t = vehicle.transform().Find("SpeedCamera");
  return t ? &t->gameObject() : nullptr;
}
#endif

}  // namespace fr
