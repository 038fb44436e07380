/*
 * Turns the state of the active player vehicle into six looping sounds, updated once a frame.
 * Start decides whether sound runs at all, and LateUpdate creates the sources the first time its
 * car is the active one. From then on each frame works out a volume and pitch per loop from the
 * car's state, scales the volume by the shared master level and hands both to one helper that also
 * starts and stops playback. Losing active status or being disabled silences the loops but keeps
 * them for reuse.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/vehicle.h"
#include "platform/vehicle/package_state.h"

namespace fr {

namespace {

constexpr float kIdleRpm = 900.f, kRedlineRpm = 6800.f;  // the controller's gearbox range
constexpr float kShiftDipSeconds = 0.12f;
constexpr float kWindFullKmh = 220.f;
constexpr float kRumbleFullKmh = 80.f;
constexpr float kScrapeFullSpeed = 15.f;  // m/s of sliding along a wall

Ref<AudioSource> Loop(GameObject& parent, const char* name, const char* clip) {
  GameObject& o = parent.scene().CreateObject(name, &parent.transform());
  auto& s = o.AddComponent<AudioSource>();
  s.playOnAwake = false;
  s.loop = true;
  s.volume = 0.f;
  if (AudioSystem* mixer = AudioSystem::Find()) s.clip = mixer->Clip(clip);
  return Ref<AudioSource>(&s);
}

// Playback follows the volume: above 0.005 a stopped loop starts, at or below it a playing one
// stops, so callers silence a sound just by passing 0. A null source is ignored.
void Set(AudioSource* s, float volume, float pitch) {
  if (!s) return;
  s->volume = std::clamp(volume, 0.f, 1.f);
  s->pitch = pitch;
  if (volume > 0.005f && !s->isPlaying()) s->Play();
  if (volume <= 0.005f && s->isPlaying()) s->Stop();
}

}  // namespace

float VehicleSounds::volume() {
  auto* s = detail::VehicleState();
  return s ? s->soundVolume : 1.f;
}

void VehicleSounds::SetVolume(float v) {
  // std::clamp would let a NaN through, so non-finite values leave the old level in place.
  if (!std::isfinite(v)) return;
  if (auto* s = detail::VehicleState()) s->soundVolume = std::clamp(v, 0.f, 1.f);
}

AudioSource* VehicleSounds::engine() const { return engine_.Get(); }
AudioSource* VehicleSounds::squeal() const { return squeal_.Get(); }
AudioSource* VehicleSounds::wind() const { return wind_.Get(); }
AudioSource* VehicleSounds::hiss() const { return hiss_.Get(); }
AudioSource* VehicleSounds::rumble() const { return rumble_.Get(); }
AudioSource* VehicleSounds::scrape() const { return scrape_.Get(); }

void VehicleSounds::Start() {
  const AudioSystem* mixer = AudioSystem::Find();
  // runWithoutDevice makes up for a missing output device, but not for a missing mixer.
  off_ = !mixer || (!mixer->hasDevice() && !runWithoutDevice);
}

bool VehicleSounds::Build() {
  if (built_) return engine_.Get() != nullptr;
  // Set before the sources are made, so they are created at most once.
  built_ = true;
  const VehicleController* car = GetComponent<VehicleController>();
  GameObject* holder = car ? car->audioSources() : nullptr;
  if (!holder) holder = &gameObject();
  engine_ = Loop(*holder, "Engine Sound", "EngineHum");
  squeal_ = Loop(*holder, "Tyre Squeal", "TyreSqueal");
  wind_ = Loop(*holder, "Wind Sound", "Wind");
  hiss_ = Loop(*holder, "Nitro Hiss", "NitroHiss");
  rumble_ = Loop(*holder, "Surface Rumble", "SurfaceRumble");
  scrape_ = Loop(*holder, "Scrape Sound", "Scrape");
  return true;
}

void VehicleSounds::Silence() {
  for (AudioSource* s : {engine(), squeal(), wind(), hiss(), rumble(), scrape()}) Set(s, 0.f, 1.f);
}

void VehicleSounds::LateUpdate() {
  if (off_) return;
  const VehicleController* car = GetComponent<VehicleController>();
  if (!car || VehicleRegistry::activePlayerVehicle() != car) {
    if (built_) Silence();
    return;
  }
  if (!Build()) return;
  const float master = volume();
  const float dt = Time::deltaTime();

  // The engine: pitch with the revs, a short dip in volume at each gear change.
  if (car->gear() != lastGear_ && car->gear() > 0 && lastGear_ > 0) shiftDip_ = kShiftDipSeconds;
  lastGear_ = car->gear();
  // The dip loses this frame's time before it is tested below, so a frame of 0.12 s or longer
  // skips it.
  shiftDip_ = std::max(0.f, shiftDip_ - dt);
  // 3850 rpm gives 2950 / 5900 = 0.5.
  const float rpmShare = std::clamp((car->engineRpm() - kIdleRpm) / (kRedlineRpm - kIdleRpm), 0.f, 1.f);
  const float load = 0.35f + 0.35f * car->inputs().gas + 0.15f * rpmShare;
  Set(engine(), car->engineRunning() ? master * load * (shiftDip_ > 0.f ? 0.45f : 1.f) : 0.f,
      synth::EngineHumPitch(rpmShare));

  // The tyres: the hardest sliding wheel.
  float slide = 0.f;
  for (const VehicleWheel& w : car->wheels()) slide = std::max(slide, TyreEffects::Slide(w));
  // Slides up to 0.12 stay silent; 0.37 gives half strength and 0.62 full.
  const float squeal = car->speed() > 5.f ? std::clamp((slide - 0.12f) / 0.5f, 0.f, 1.f) : 0.f;
  Set(squeal_.Get(), master * 0.6f * squeal, 0.9f + 0.3f * slide);

  const float speedShare = std::clamp(car->speed() / kWindFullKmh, 0.f, 1.f);
  // Squaring keeps wind faint at low speed: at 110 km/h the share is 0.5 and the volume 0.125 of
  // master.
  Set(wind(), master * 0.5f * speedShare * speedShare, 0.8f + 0.6f * speedShare);
  Set(hiss(), nitroOn ? master * 0.5f : 0.f, 1.f);

  // The ground: the roughness under the wheels on it, growing with the speed
  // up to kRumbleFullKmh.
  float rough = 0.f;
  for (const VehicleWheel& w : car->wheels())
    if (w.isGrounded) rough += 0.25f * SurfaceInfoOf(w.surface).rumble;
  const float pace = std::clamp(car->speed() / kRumbleFullKmh, 0.f, 1.f);
  // The square root brings rumble in early: 20 km/h is a quarter of the pace but already half the
  // volume.
  Set(rumble(), master * 0.7f * rough * std::sqrt(pace), 0.7f + 0.5f * pace);

  // A scrape: from kScrapeSpeed up to full at kScrapeFullSpeed of sliding.
  const ContactPoint* sc = car->scrape();
  const float grind = sc ? std::clamp(sc->slideSpeed / kScrapeFullSpeed, 0.f, 1.f) : 0.f;
  Set(scrape(), master * (sc ? 0.25f + 0.55f * grind : 0.f), 0.8f + 0.5f * grind);
}

void VehicleSounds::OnDisable() {
  if (built_) Silence();
}

}  // namespace fr
