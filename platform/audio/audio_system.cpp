/*
 * Plays named sounds through SDL and keeps a record of what was asked for, with or without a sound
 * device. Sources and one-shots live on the main thread, where EndFrame advances their positions
 * and Publish turns them into a list of voices. The mixer swaps that list in under a mutex, then
 * mixes it on SDL's callback thread, or on the caller's thread through MixNow. The two sides keep
 * separate playback positions, tied together by a voice's key and serial. Clips are shared by both
 * sides and make their samples at most once, on first read.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine/log.h"

namespace fr {

// ---- the mixer: main thread publishes voices, the device thread plays them ----

struct AudioSystem::Mixer {
  std::mutex mutex;
  std::vector<Voice> pending;  // guarded by mutex
  bool hasPending = false;     // guarded by mutex
  std::vector<Voice> current;  // the mixing thread's own
  // Playback progress of one voice between buffers. A slot belongs to a key while used is set; a
  // changed serial under the same key means the sound was started again.
  struct State {
    uint64_t key = 0;
    uint32_t serial = 0;
    double pos = 0.0;  // in clip samples
    bool done = false;
    bool used = false;
    bool seen = false;
  };
  std::array<State, 128> states{};
  int rate = synth::kRate;

  // Mixing thread (or the main thread with the device locked).
  void TakePending(bool wait) {
    // The device callback passes false and must not stall: if the main thread holds the mutex, the
    // previous list plays for one more buffer and the new one is taken on a later call.
    std::unique_lock lock(mutex, std::defer_lock);
    if (wait)
      lock.lock();
    else if (!lock.try_lock())
      return;
    if (!hasPending) return;
    // Swapping leaves the old list in pending, so the next Publish carries it off and its clip
    // references are dropped there rather than on the device thread.
    current.swap(pending);
    hasPending = false;
  }

  // Finds the slot of a voice or claims a free one. The whole array is searched before claiming,
  // since a match may lie behind a free slot.
  State* StateFor(const Voice& v) {
    State* freeSlot = nullptr;
    for (State& s : states) {
      if (s.used && s.key == v.key) {
        if (s.serial != v.serial) {
          s.serial = v.serial;
          s.pos = v.start * v.clip->sampleRate();
          s.done = false;
        }
        return &s;
      }
      if (!s.used && !freeSlot) freeSlot = &s;
    }
    // With all 128 slots taken the extra voice is skipped for this buffer and tried again in the
    // next.
    if (!freeSlot) return nullptr;
    *freeSlot = {v.key, v.serial, v.start * v.clip->sampleRate(), false, true, false};
    return freeSlot;
  }

  // Writes FRAMES interleaved stereo frames, so OUT must hold twice that many floats.
  void Mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.f);
    for (State& s : states) s.seen = false;
    for (const Voice& v : current) {
      if (!v.clip || v.clip->samples().empty()) continue;
      State* s = StateFor(v);
      if (!s) continue;
      s->seen = true;
      // A finished, muted or zero-pitch voice was marked seen above, so it keeps its slot. A
      // finished one therefore stays finished instead of starting over, and a muted one goes on
      // from where it was.
      if (s->done || v.pitch <= 0.f || v.gain <= 0.f) continue;
      const std::vector<float>& smp = v.clip->samples();
      const double n = static_cast<double>(smp.size());
      // Clip samples to advance per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz device
      // gives 0.5.
      const double step = static_cast<double>(v.pitch) * v.clip->sampleRate() / rate;
      double pos = s->pos;
      for (int i = 0; i < frames; ++i) {
        if (pos >= n) {
          if (!v.loop) {
            s->done = true;
            break;
          }
          // Keeps the overshoot so the loop stays in time: with 100 samples, 100.5 becomes 0.5. It
          // also brings the index below back into range.
          pos = std::fmod(pos, n);
        }
        const auto k = static_cast<size_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(k));
        const float a = smp[k];
        // Linear interpolation: position 10.25 takes three quarters of sample 10 and one quarter
        // of sample 11. Past the last sample a loop blends into its first one, and other sounds
        // into silence.
        const float b = k + 1 < smp.size() ? smp[k + 1] : (v.loop ? smp[0] : 0.f);
        const float x = (a + (b - a) * frac) * v.gain;
        out[2 * i] += x;
        out[2 * i + 1] += x;
        pos += step;
      }
      s->pos = pos;
    }
    // Voices missing from the list give up their slots here, after mixing, so those slots can be
    // claimed from the next buffer on.
    for (State& s : states)
      if (s.used && !s.seen) s.used = false;
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
  }
};

namespace {

void DeviceCallback(void* user, Uint8* stream, int bytes) {
  auto* m = static_cast<AudioSystem::Mixer*>(user);
  m->TakePending(false);
  // A stereo float frame is 8 bytes, so 8192 bytes are 1024 frames.
  m->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

AudioSystem::AudioSystem(Output output) : mixer_(std::make_unique<Mixer>()) {
  if (output != Output::Device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("Audio: no sound output (") + SDL_GetError() + "); sounds are recorded, not heard");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = synth::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = DeviceCallback;
  // SDL keeps this raw pointer, so the mixer must outlive the open device.
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  // Only the frequency may differ from the request; SDL converts the rest, which is why the
  // callback can count on stereo floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); sounds are recorded, not heard");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The device opens paused, so the rate is set before the first callback can read it.
  mixer_->rate = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  // Destroying a thread that is still joinable would end the program.
  if (preload_.joinable()) preload_.join();
  if (device_) {
    // Closing comes before the members are destroyed, so no callback can reach a freed mixer.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Shuts SDL down fully only when no other subsystem is still in use.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
  for (AudioSource* s : sources_) s->slot_ = -1;
}

AudioSystem* AudioSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<AudioSystem>() : nullptr;
}

// Will and did events come to the same state, so the second of a pair changes nothing. Other
// events leave the state as it is.
void AudioSystem::AppLifecycle(AppLifecycleEvent event) {
  bool suspend = suspended_;
  if (event == AppLifecycleEvent::WillEnterBackground || event == AppLifecycleEvent::DidEnterBackground) suspend = true;
  if (event == AppLifecycleEvent::WillEnterForeground || event == AppLifecycleEvent::DidEnterForeground) suspend = false;
  if (suspend == suspended_) return;
  suspended_ = suspend;
  if (device_) SDL_PauseAudioDevice(device_, suspend ? 1 : 0);
}

// NaN would pass through clamp, so non-finite values become full volume.
void AudioSystem::SetMasterVolume(float v) { master_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

std::shared_ptr<AudioClip> AudioSystem::Clip(std::string_view name) {
  auto it = bank_.find(std::string(name));
  if (it != bank_.end()) return it->second;
  std::shared_ptr<AudioClip> c;
  if (name == "EngineHum")
    c = synth::EngineHum();
  else if (name == "Click")
    c = synth::Click();
  else if (name == "CameraShutter")
    c = synth::CameraShutter();
  else if (name == "ClockTick")
    c = synth::ClockTick();
  else if (name == "PurchaseChime")
    c = synth::PurchaseChime();
  else if (name == "CheckpointChime")
    c = synth::CheckpointChime();
  else if (name == "CrashThud")
    c = synth::CrashThud();
  else if (name == "Music")
    c = synth::MusicLoop();
  else if (name == "TyreSqueal")
    c = synth::TyreSqueal();
  else if (name == "Wind")
    c = synth::Wind();
  else if (name == "NitroHiss")
    c = synth::NitroHiss();
  else if (name == "SurfaceRumble")
    c = synth::SurfaceRumble();
  else if (name == "Scrape")
    c = synth::Scrape();
  // An unknown name yields null and is not stored.
  if (c) bank_.emplace(std::string(name), c);
  return c;
}

void AudioSystem::PreloadSounds() {
  // The thread stays joinable after its work is done, so later calls do nothing. Clips are looked
  // up here on the main thread because Clip changes the bank; the worker only makes samples.
  if (!device_ || preload_.joinable()) return;
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const char* n : {"EngineHum", "Click", "CameraShutter", "ClockTick", "PurchaseChime", "CheckpointChime",
                        "CrashThud", "Music", "TyreSqueal", "Wind", "NitroHiss", "SurfaceRumble", "Scrape"})
    clips.push_back(Clip(n));
  // The clips are shared, so the worker may finish after the bank is gone.
  preload_ = std::thread([clips = std::move(clips)] {
    for (const auto& c : clips) c->samples();
  });
}

// Counts plays and one-shots still in the history; older entries may have been dropped by Record.
int AudioSystem::PlayCount(std::string_view clipName) const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(), [&](const AudioEvent& e) {
    return e.clip == clipName && e.kind != AudioEvent::Kind::Stop;
  }));
}

std::vector<AudioSource*> AudioSystem::Playing() const {
  std::vector<AudioSource*> out;
  for (AudioSource* s : sources_)
    if (s->playing_) out.push_back(s);
  return out;
}

void AudioSystem::Register(AudioSource& s) {
  if (s.slot_ >= 0 && s.slot_ < static_cast<int>(sources_.size()) && sources_[static_cast<size_t>(s.slot_)] == &s)
    return;
  s.slot_ = static_cast<int>(sources_.size());
  sources_.push_back(&s);
}

// Removes in constant time by moving the last source into the gap, so order is not kept. The slot
// is cleared last because S may itself be the last source.
void AudioSystem::Unregister(AudioSource& s) {
  const int k = s.slot_;
  if (k < 0 || k >= static_cast<int>(sources_.size()) || sources_[static_cast<size_t>(k)] != &s) return;
  sources_[static_cast<size_t>(k)] = sources_.back();
  sources_[static_cast<size_t>(k)]->slot_ = k;
  sources_.pop_back();
  s.slot_ = -1;
}

void AudioSystem::Record(AudioEvent::Kind kind, const AudioSource& s, const AudioClip* c) {
  // Drops the oldest quarter at once, so the costly shift happens once per 1024 records.
  if (history_.size() >= 4096) history_.erase(history_.begin(), history_.begin() + 1024);
  history_.push_back({kind, s.gameObject().name(), c ? c->name() : std::string(), s.volume,
                      static_cast<float>(Time::realtimeSinceStartup())});
}

void AudioSystem::AddOneShot(const AudioSource& s, std::shared_ptr<AudioClip> clip, float volume) {
  (void)s;
  if (oneShots_.size() >= 64) oneShots_.erase(oneShots_.begin());
  // A key of its own lets overlapping copies of one clip keep separate positions in the mixer.
  oneShots_.push_back({nextOneShotKey_++, std::move(clip), volume, 0.0});
}

// Runs playback on unscaled frame time, so sounds end on schedule even without a device.
// Publishing comes last, so sounds that ended this frame are left out.
void AudioSystem::EndFrame() {
  const double dt = Time::unscaledDeltaTime();
  for (AudioSource* s : sources_) {
    if (!s->playing_) continue;
    if (!s->clip || s->clip->sampleCount() == 0) {
      s->playing_ = false;
      continue;
    }
    s->position_ += dt * std::max(s->pitch, 0.f);
    const double len = s->clip->length();
    // A 1 s loop at 1.25 s goes on from 0.25 s.
    if (s->position_ >= len) {
      if (s->loop)
        s->position_ = std::fmod(s->position_, len);
      else
        s->playing_ = false;
    }
  }
  for (OneShot& o : oneShots_) o.position += dt;
  std::erase_if(oneShots_, [](const OneShot& o) { return !o.clip || o.position >= o.clip->length(); });
  Publish();
}

void AudioSystem::Publish() {
  std::vector<Voice> voices;
  voices.reserve(sources_.size() + oneShots_.size());
  for (AudioSource* s : sources_) {
    if (!s->playing_ || !s->clip) continue;
    // A muted source is still published, with zero gain, so it keeps its mixer slot.
    const float gain = s->mute ? 0.f : std::clamp(s->volume, 0.f, 1.f) * master_;
    voices.push_back({s->id().generation, s->serial_, s->clip, gain, s->pitch, s->loop, 0.0});
  }
  for (const OneShot& o : oneShots_) voices.push_back({o.key, 1, o.clip, o.gain * master_, 1.f, false, 0.0});
  // The mixer thread gets only clips whose samples exist; without a device
  // nothing is heard, so nothing needs making.
  if (device_)
    for (const Voice& v : voices)
      if (v.clip) v.clip->samples();
  {
    std::lock_guard lock(mixer_->mutex);
    mixer_->pending.swap(voices);
    mixer_->hasPending = true;
  }
  // VOICES now holds the list the mixer no longer reads; it is freed here, on the main thread.
}

void AudioSystem::MixNow(float* stereo, int frames) {
  // Keeps the callback out while this thread uses the mixer's list and states, which the mutex
  // does not guard.
  if (device_) SDL_LockAudioDevice(device_);
  mixer_->TakePending(true);
  mixer_->Mix(stereo, frames);
  // Silence is written after mixing, so positions still advance while suspended.
  if (suspended_) std::fill(stereo, stereo + 2 * static_cast<size_t>(std::max(frames, 0)), 0.f);
  if (device_) SDL_UnlockAudioDevice(device_);
}

// ---- AudioClip, AudioSource, AudioListener ----

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      count_(samples.size()),
      samples_(std::move(samples)),
      made_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<std::vector<float>()> make)
    : name_(std::move(name)), sampleRate_(std::max(sampleRate, 1)), count_(sampleCount), make_(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
  if (!made()) {
    std::call_once(once_, [this] {
      if (make_) samples_ = make_();
      // Makes the data match the count given at construction, whatever the maker returned.
      samples_.resize(count_, 0.f);
      make_ = nullptr;
      // Set last, so a reader that sees the flag also sees the finished samples.
      made_.store(true, std::memory_order_release);
    });
  }
  return samples_;
}

void AudioSource::Play() {
  AudioSystem* a = AudioSystem::Find();
  if (!clip) {
    Log::Warning("AudioSource '" + gameObject().name() + "': Play without a clip; nothing plays");
    return;
  }
  playing_ = true;
  position_ = 0.0;
  // The new serial makes the mixer rewind even if the source was already playing.
  ++serial_;
  if (a) {
    a->Register(*this);
    a->Record(AudioEvent::Kind::Play, *this, clip.get());
  }
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  position_ = 0.0;
  if (AudioSystem* a = AudioSystem::Find()) a->Record(AudioEvent::Kind::Stop, *this, clip.get());
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioSystem* a = AudioSystem::Find();
  if (!a) return;
  // Recorded even when muted, and before the clip is moved away below.
  a->Record(AudioEvent::Kind::OneShot, *this, oneShot.get());
  if (!mute) a->AddOneShot(*this, std::move(oneShot), std::clamp(volume * volumeScale, 0.f, 1.f));
}

void AudioSource::OnEnable() {
  if (AudioSystem* a = AudioSystem::Find()) a->Register(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* a = AudioSystem::Find()) a->Unregister(*this);
}

float AudioListener::volume() {
  AudioSystem* a = AudioSystem::Find();
  return a ? a->masterVolume() : 1.f;
}

void AudioListener::SetVolume(float v) {
  if (AudioSystem* a = AudioSystem::Find()) a->SetMasterVolume(v);
}

}  // namespace fr
