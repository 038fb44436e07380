// The game's sounds, made from oscillators and shaped noise the first time
// something reads their samples (see AudioClip).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio.h"

namespace fr::synth {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Lazy uses this for both the announced count and the buffer, so the two agree: one second gives
// 44,100 samples.
size_t SampleCount(float seconds) { return static_cast<size_t>(seconds * kRate); }
std::vector<float> Buffer(float seconds) { return std::vector<float>(SampleCount(seconds), 0.f); }

// A clip of SECONDS whose samples MAKE writes when they are first read.
template <class Make>
std::shared_ptr<AudioClip> Lazy(const char* name, float seconds, Make make) {
  // Captures by value, because the function runs long after Lazy has returned.
  return std::make_shared<AudioClip>(name, kRate, SampleCount(seconds), [seconds, make] {
    std::vector<float> v = Buffer(seconds);
    make(v);
    return v;
  });
}
float T(size_t i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// Deterministic white noise in -1..1.
struct Noise {
  // The seed must not be zero, since the shifts and XORs below would then give zero forever. Each
  // clip starts its own generator here, so it sounds the same on every run.
  uint32_t s = 0x12345678u;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The low 24 bits divided by 2^23 give 0 to just under 2, then shifted to -1 to just under 1.
    return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x800000) - 1.f;
  }
};

void Normalize(std::vector<float>& v, float peak) {
  float m = 0.f;
  for (float x : v) m = std::max(m, std::abs(x));
  // A silent buffer is left alone, which avoids dividing by zero. Otherwise the loudest sample
  // lands on PEAK: with a maximum of 1.4 and a peak of 0.7, everything is halved.
  if (m > 0.f)
    for (float& x : v) x *= peak / m;
}

// A plucked or struck note: a few harmonics under an exponential decay.
void AddNote(std::vector<float>& v, float start, float freq, float length, float gain, float decay,
             std::initializer_list<float> harmonics) {
  const size_t a = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>(length * kRate);
  // A note that reaches past the buffer is cut at its end.
  for (size_t i = 0; i < n && a + i < v.size(); ++i) {
    const float t = T(i);
    // A 4 ms ramp from zero, about 176 samples, so the note does not begin with a click.
    const float attack = std::min(1.f, t / 0.004f);
    const float env = attack * std::exp(-t * decay);
    float s = 0.f;
    int h = 1;
    // The list's nth entry is the level of n times the base frequency: 1046.5 Hz also gives 2093
    // and 3139.5.
    for (float hg : harmonics) s += hg * std::sin(kTau * freq * static_cast<float>(h++) * t);
    v[a + i] += gain * env * s;
  }
}

}  // namespace

std::shared_ptr<AudioClip> EngineHum() {
  // Whole cycles of every partial in one second, so the loop has no seam.
  return Lazy("EngineHum", 1.f, [](std::vector<float>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      // Swings between 0.7 and 1 six times a second, again in whole cycles to keep the loop
      // seamless.
      const float rumble = 0.85f + 0.15f * std::sin(kTau * 6.f * t);
      float s = 0.55f * std::sin(kTau * 55.f * t) + 0.3f * std::sin(kTau * 110.f * t + 0.4f) +
                0.18f * std::sin(kTau * 165.f * t + 1.1f) + 0.1f * std::sin(kTau * 220.f * t + 2.f) +
                0.06f * std::sin(kTau * 330.f * t);
      s = std::tanh(s * 1.6f);  // a little growl
      v[i] = s * rumble;
    }
    Normalize(v, 0.7f);
  });
}

// Half the range gives 1.7, which moves the 55 Hz base tone to 93.5 Hz.
float EngineHumPitch(float rpmShare) { return 0.8f + 1.8f * std::clamp(rpmShare, 0.f, 1.f); }

namespace {

// One second of noise through a one-pole low-pass of SMOOTH (0..1, higher is
// brighter), its last tenth faded into its start so the loop has no seam.
void SeamlessNoise(std::vector<float>& v, float smooth, uint32_t seed) {
  Noise noise{seed};
  const size_t fade = v.size() / 10;
  std::vector<float> raw(v.size() + fade);
  float lp = 0.f;
  for (float& x : raw) {
    lp += smooth * (noise.Next() - lp);
    x = lp;
  }
  for (size_t i = 0; i < v.size(); ++i) v[i] = raw[i];
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    v[i] = raw[i] * w + raw[v.size() + i] * (1.f - w);
  }
}

}  // namespace

std::shared_ptr<AudioClip> TyreSqueal() {
  // A wavering whine over a little hiss; whole cycles in the second.
  return Lazy("TyreSqueal", 1.f, [](std::vector<float>& v) {
    SeamlessNoise(v, 0.6f, 0x5EA1u);
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      const float wobble = 1.f + 0.5f * std::sin(kTau * 7.f * t);
      v[i] = 0.25f * v[i] + 0.6f * std::sin(kTau * 920.f * t + wobble) + 0.25f * std::sin(kTau * 1840.f * t + 0.7f);
    }
    Normalize(v, 0.6f);
  });
}

std::shared_ptr<AudioClip> Wind() {
  return Lazy("Wind", 1.f, [](std::vector<float>& v) {
    SeamlessNoise(v, 0.05f, 0x3171Du);
    Normalize(v, 0.6f);
  });
}

std::shared_ptr<AudioClip> NitroHiss() {
  return Lazy("NitroHiss", 1.f, [](std::vector<float>& v) {
    SeamlessNoise(v, 0.95f, 0x41550u);
    Normalize(v, 0.45f);
  });
}

std::shared_ptr<AudioClip> SurfaceRumble() {
  // Dark noise throbbing at whole-second rates, with a knock now and then.
  return Lazy("SurfaceRumble", 1.f, [](std::vector<float>& v) {
    SeamlessNoise(v, 0.02f, 0x7B0B1u);
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      const float throb = 0.65f + 0.2f * std::sin(kTau * 9.f * t) + 0.15f * std::sin(kTau * 23.f * t + 1.3f);
      v[i] = v[i] * throb + 0.2f * std::sin(kTau * 38.f * t) * throb;
    }
    Normalize(v, 0.7f);
  });
}

std::shared_ptr<AudioClip> Scrape() {
  // Bright noise chopped by a rough beat, over two detuned shrieks.
  return Lazy("Scrape", 1.f, [](std::vector<float>& v) {
    SeamlessNoise(v, 0.85f, 0x5C4A9u);
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      const float chop = 0.55f + 0.45f * std::abs(std::sin(kTau * 31.f * t));
      v[i] = 0.7f * v[i] * chop + 0.12f * std::sin(kTau * 2400.f * t) + 0.08f * std::sin(kTau * 3170.f * t + 0.5f);
    }
    Normalize(v, 0.6f);
  });
}

std::shared_ptr<AudioClip> Click() {
  return Lazy("Click", 0.04f, [](std::vector<float>& v) {
    Noise noise;
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      // The decay reaches about 0.0007 at 0.04 seconds, so the clip's end is not heard as a second
      // click.
      v[i] = std::exp(-t * 180.f) * (0.7f * std::sin(kTau * 1800.f * t) + 0.3f * noise.Next());
    }
    Normalize(v, 0.8f);
  });
}

std::shared_ptr<AudioClip> CameraShutter() {
  return Lazy("CameraShutter", 0.22f, [](std::vector<float>& v) {
    Noise noise;
    float lp = 0.f;
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      // Two clacks: the shutter opening and closing.
      const float e1 = t < 0.06f ? std::exp(-t * 90.f) : 0.f;
      // From 0.06 to 0.1 seconds both envelopes are zero, which leaves a silent gap between the
      // clacks.
      const float e2 = t >= 0.1f ? std::exp(-(t - 0.1f) * 70.f) : 0.f;
      // A simple low-pass: each sample moves 35% of the way to the new noise value, which dulls
      // the hiss.
      lp += 0.35f * (noise.Next() - lp);
      v[i] = (e1 + 0.8f * e2) * (lp + 0.25f * std::sin(kTau * 900.f * t));
    }
    Normalize(v, 0.8f);
  });
}

std::shared_ptr<AudioClip> ClockTick() {
  return Lazy("ClockTick", 0.03f, [](std::vector<float>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      v[i] = std::exp(-t * 300.f) * (0.6f * std::sin(kTau * 3200.f * t) + 0.4f * std::sin(kTau * 1150.f * t));
    }
    Normalize(v, 0.7f);
  });
}

std::shared_ptr<AudioClip> PurchaseChime() {
  return Lazy("PurchaseChime", 0.9f, [](std::vector<float>& v) {
    // A rising major chord. Each note starts 0.08 seconds after the one before and is shortened by
    // as much, so all end with the clip.
    const float notes[] = {1046.5f, 1318.5f, 1568.f, 2093.f};
    for (int k = 0; k < 4; ++k)
      AddNote(v, 0.08f * static_cast<float>(k), notes[k], 0.9f - 0.08f * static_cast<float>(k), 0.5f, 6.f,
              {1.f, 0.35f, 0.12f});
    Normalize(v, 0.8f);
  });
}

std::shared_ptr<AudioClip> CheckpointChime() {
  return Lazy("CheckpointChime", 0.45f, [](std::vector<float>& v) {
    AddNote(v, 0.f, 1568.f, 0.45f, 0.55f, 9.f, {1.f, 0.3f, 0.1f});
    // Starts at 0.07 and lasts 0.38 seconds, ending with the first note at 0.45.
    AddNote(v, 0.07f, 2349.3f, 0.38f, 0.45f, 10.f, {1.f, 0.25f, 0.08f});
    Normalize(v, 0.75f);
  });
}

std::shared_ptr<AudioClip> CrashThud() {
  return Lazy("CrashThud", 0.5f, [](std::vector<float>& v) {
    Noise noise;
    float lp = 0.f;
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = T(i);
      // A low body thump under a short burst of crumpling metal.
      lp += 0.08f * (noise.Next() - lp);
      // The phase is (70 - 30t)t, so the heard pitch falls as 70 - 60t: from 70 Hz to 40 Hz at the
      // end of the half second.
      const float thump = std::exp(-t * 14.f) * std::sin(kTau * (70.f - 30.f * t) * t);
      // Draws a second noise value per sample. Its extra decay makes the raw hiss fade before the
      // low-passed part.
      const float crunch = std::exp(-t * 22.f) * (lp * 3.f + 0.3f * noise.Next() * std::exp(-t * 40.f));
      v[i] = 0.9f * thump + 0.6f * crunch;
    }
    Normalize(v, 0.85f);
  });
}

std::shared_ptr<AudioClip> MusicLoop() {
  // 112 beats a minute, four bars of four beats twice over: C, A minor, F, G.
  constexpr float beat = 60.f / 112.f;
  constexpr float bars = 8.f;
  return Lazy("Music", beat * 4.f * bars, [](std::vector<float>& v) {
    const float roots[] = {130.81f, 110.f, 87.31f, 98.f};
    const float chords[4][3] = {
        {261.63f, 329.63f, 392.f}, {220.f, 261.63f, 329.63f}, {174.61f, 220.f, 261.63f}, {196.f, 246.94f, 293.66f}};
    Noise noise;
    for (int bar = 0; bar < static_cast<int>(bars); ++bar) {
      const int c = bar % 4;
      const float t0 = static_cast<float>(bar) * 4.f * beat;
      for (int b = 0; b < 4; ++b) {
        const float tb = t0 + static_cast<float>(b) * beat;
        AddNote(v, tb, roots[c], beat * 0.95f, 0.45f, 3.f, {1.f, 0.3f, 0.1f});
        // Kick: a falling sine.
        const size_t a = static_cast<size_t>(tb * kRate);
        for (size_t i = 0; i < static_cast<size_t>(0.18f * kRate) && a + i < v.size(); ++i) {
          const float t = T(i);
          v[a + i] += 0.5f * std::exp(-t * 22.f) * std::sin(kTau * (50.f + 90.f * std::exp(-t * 30.f)) * t);
        }
        // Hat on the off-beat.
        const size_t h = static_cast<size_t>((tb + beat * 0.5f) * kRate);
        for (size_t i = 0; i < static_cast<size_t>(0.05f * kRate) && h + i < v.size(); ++i)
          v[h + i] += 0.08f * std::exp(-T(i) * 90.f) * noise.Next();
        // Arpeggio in eighths.
        for (int e = 0; e < 2; ++e)
          AddNote(v, tb + static_cast<float>(e) * beat * 0.5f, chords[c][(b * 2 + e) % 3] * 2.f, beat, 0.16f, 5.f,
                  {1.f, 0.2f});
      }
    }
    Normalize(v, 0.6f);
  });
}

}  // namespace fr::synth
