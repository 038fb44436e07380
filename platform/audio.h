// Sound: clips, sources that play them, the listener's master volume, and the
// mixer that sends them to the sound device (SDL2) or, headless and without
// sound hardware, to a null device. Either way the mixer records every play
// and stop, so tests can check what was heard. The game's sounds are
// synthesised, not loaded. Main thread only, unless a line says otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace fr {

// Mono samples in -1..1. A clip is made either from its samples or from a
// function that makes them the first time they are read (any thread; a
// second reader waits for the first), so a sound that never plays costs
// nothing. Immutable once made, so the mixer thread may read it.
class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  // SAMPLE_COUNT samples that MAKE returns on first use (cut or padded to that count).
  AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<std::vector<float>()> make);
  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const;
  size_t sampleCount() const { return count_; }
  // True once the samples exist (always for a clip made from samples).
  bool made() const { return made_.load(std::memory_order_acquire); }
  float length() const { return static_cast<float>(count_) / static_cast<float>(sampleRate_); }

 private:
  std::string name_;
  int sampleRate_;
  size_t count_;
  mutable std::once_flag once_;
  mutable std::function<std::vector<float>()> make_;  // cleared once used
  mutable std::vector<float> samples_;
  mutable std::atomic<bool> made_{false};
};

// The game's synthesised sounds: each call returns a new clip whose samples
// are made on first use. Pure functions.
namespace synth {
inline constexpr int kRate = 44100;
// A seamless one-second loop of a four-cylinder hum at idle; play it with
// pitch = EngineHumPitch(rpm share) so it follows the engine's speed.
std::shared_ptr<AudioClip> EngineHum();
float EngineHumPitch(float rpmShare);  // 0 idle .. 1 redline -> 0.8 .. 2.6
std::shared_ptr<AudioClip> Click();
std::shared_ptr<AudioClip> CameraShutter();
std::shared_ptr<AudioClip> ClockTick();
std::shared_ptr<AudioClip> PurchaseChime();
std::shared_ptr<AudioClip> CheckpointChime();  // a bright two-note ding
std::shared_ptr<AudioClip> CrashThud();        // a car body hitting something hard
// Seamless one-second loops for a moving car, played louder and higher as
// it slides or goes faster: a tyre's squeal, the wind, the nitro's hiss.
std::shared_ptr<AudioClip> TyreSqueal();
std::shared_ptr<AudioClip> Wind();
std::shared_ptr<AudioClip> NitroHiss();
// The ground under the tyres off the road: a low, uneven drumming, louder
// with the speed and the roughness (dirt, grass, rocks).
std::shared_ptr<AudioClip> SurfaceRumble();
// Metal dragged along a wall: a grinding rasp with a shriek in it.
std::shared_ptr<AudioClip> Scrape();
// Eight bars of a light loop for the menus and the drive.
std::shared_ptr<AudioClip> MusicLoop();
}  // namespace synth

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;  // 0..1
  float pitch = 1.f;   // playback speed; 0 or less is silent
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;  // plays CLIP each time the source is switched on

  // Plays CLIP from its start (again, when it was playing).
  void Play();
  void Stop();
  // Plays another clip once over whatever this source plays.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.f);
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(position_); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  bool playing_ = false;
  double position_ = 0.0;
  uint32_t serial_ = 0;  // bumped by every Play, so the mixer restarts the voice
  int slot_ = -1;
};

// The ear of the scene. Its volume scales everything the mixer plays.
class AudioListener : public Component {
 public:
  static float volume();
  static void SetVolume(float v);  // clamped to 0..1
};

struct AudioEvent {
  enum class Kind { Play, Stop, OneShot };
  Kind kind = Kind::Play;
  std::string source;  // the source's object name
  std::string clip;    // the clip's name
  float volume = 1.f;
  float time = 0.f;  // real seconds since start
};

class AudioSystem : public EngineSystem {
 public:
  enum class Output { Null, Device };
  // Device opens SDL's audio output; when that fails the mixer says so in one
  // log line and uses the null device.
  explicit AudioSystem(Output output = Output::Null);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Find();

  // Advances what plays by this frame's real time and hands it to the device.
  void EndFrame() override;

  bool hasDevice() const { return device_ != 0; }
  // In the background the device is paused (nothing is heard) and resumed
  // when the app comes back; the volumes are left as they are.
  void AppLifecycle(AppLifecycleEvent event) override;
  bool suspended() const { return suspended_; }
  float masterVolume() const { return master_; }
  void SetMasterVolume(float v);

  // The synthesised sounds by name: "EngineHum", "Click", "CameraShutter",
  // "ClockTick", "PurchaseChime", "CheckpointChime", "CrashThud", "Music",
  // "TyreSqueal", "Wind", "NitroHiss".
  // Unknown names give nullptr. The clip's samples are made when first heard
  // or read, not here.
  std::shared_ptr<AudioClip> Clip(std::string_view name);
  // With a sound device, makes the samples of every sound on a worker
  // thread, so the first play does not stall a frame. Without one (headless,
  // no sound hardware) it does nothing: sounds that are only recorded are
  // never synthesised.
  void PreloadSounds();

  // Everything played and stopped so far, oldest first (at most the last 4096).
  const std::vector<AudioEvent>& history() const { return history_; }
  int PlayCount(std::string_view clipName) const;
  void ClearHistory() { history_.clear(); }
  // Sources playing now.
  std::vector<AudioSource*> Playing() const;

  // Mixes FRAMES stereo frames of what plays now, as the device hears it.
  // Main thread; for the null device and tests.
  void MixNow(float* stereo, int frames);

  void Register(AudioSource& s);
  void Unregister(AudioSource& s);
  void Record(AudioEvent::Kind kind, const AudioSource& s, const AudioClip* c);
  void AddOneShot(const AudioSource& s, std::shared_ptr<AudioClip> clip, float volume);

  // What the mixer thread reads: one entry per voice.
  struct Voice {
    uint64_t key = 0;
    uint32_t serial = 0;
    std::shared_ptr<AudioClip> clip;
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
    double start = 0.0;  // seconds into the clip where a new voice begins
  };
  struct Mixer;

 private:
  void Publish();

  uint32_t device_ = 0;  // SDL_AudioDeviceID
  bool suspended_ = false;
  float master_ = 1.f;
  std::vector<AudioSource*> sources_;
  struct OneShot {
    uint64_t key;
    std::shared_ptr<AudioClip> clip;
    float gain;
    double position;
  };
  std::vector<OneShot> oneShots_;
  uint64_t nextOneShotKey_ = 1ull << 62;
  std::vector<AudioEvent> history_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> bank_;
  std::thread preload_;  // joined before the bank goes
  std::unique_ptr<Mixer> mixer_;
};

}  // namespace fr
