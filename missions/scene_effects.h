// The few renderer, sound, camera, bodywork and on-screen control calls the
// missions make, in one place. Every call takes a possibly empty reference
// and skips its step when the target is missing; the missions hold these
// targets only by reference, so they need none of their headers.
// Main thread only.
#pragma once

#include <string>

#include "platform/engine.h"

namespace fr {

class AudioSource;
class Camera;
class MobileDriveButtons;
class ParticleSystem;

// Plays SOURCE's clip from its start (again when it plays), or stops it.
void PlaySound(const Ref<AudioSource>& source);
void StopSound(const Ref<AudioSource>& source);
// Plays SOURCE's clip once over whatever it plays, at VOLUME_SCALE (0..1) of its volume.
void PlaySoundAt(const Ref<AudioSource>& source, float volumeScale);
// Starts a particle effect.
void PlayEffect(const Ref<ParticleSystem>& effect);
// The camera's vertical field of view in degrees; 0 without a camera.
float FieldOfView(const Ref<Camera>& camera);
void SetFieldOfView(const Ref<Camera>& camera, float degrees);
// The first camera on OBJECT, or nullptr.
Ref<Camera> CameraOn(GameObject* object);
// The scene's main camera, or nullptr.
Ref<Camera> MainCamera();
// The name of the camera's object, or "none".
std::string CameraName(const Ref<Camera>& camera);
void SetCameraEnabled(const Ref<Camera>& camera, bool enabled);
// The listener's master volume, 0..1.
void SetMasterVolume(float volume);
// The nitro's hiss of the car VEHICLE on or off (nothing without its sounds).
void SetNitroSound(GameObject& vehicle, bool on);
// Holds the on-screen gas control down from code (nitro), or lets it go.
void HoldGas(const Ref<MobileDriveButtons>& buttons, bool held);
// The brake lights of the first active vehicle bodywork in the scene.
void SetBrakeLights(bool on);
// The camera object on VEHICLE that frames the speed-camera photo, or nullptr.
GameObject* SpeedCameraOf(GameObject& vehicle);

}  // namespace fr
