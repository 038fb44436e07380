// Audio sources, the master volume and the mixer on the null device.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// Runs an AudioSystem in an empty scene, with helpers that create sources and measure the mixed
// output.
class AudioTest : public test::EngineTest {
 protected:
  AudioTest() {
    engine_.AddSystem(std::make_unique<AudioSystem>());
    SceneManager::RegisterScene("Audio", [](Scene&) {});
    engine_.LoadSceneNow("Audio");
    audio_ = AudioSystem::Find();
  }

  AudioSource& Source(const char* name, const char* clip, bool loop = false) {
    GameObject& o = GameObject::Create(name);
    AudioSource& s = o.AddComponent<AudioSource>();
    // Keeps the source silent until a test calls Play, so the history holds only what the test
    // asked for.
    s.playOnAwake = false;
    s.clip = audio_->Clip(clip);
    s.loop = loop;
    return s;
  }

  // Returns the highest absolute sample of a freshly mixed stretch, not an average. The buffer
  // holds two floats for each frame, one per channel.
  float Loudness(int frames = 2048) {
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    audio_->MixNow(buf.data(), frames);
    float peak = 0.f;
    for (float x : buf) peak = std::max(peak, std::abs(x));
    return peak;
  }

  AudioSystem* audio_ = nullptr;
};

TEST_F(AudioTest, SourcesRecordPlayAndStopAndEndByThemselves) {
  AudioSource& click = Source("ClickSound", "Click");
  AudioSource& music = Source("Music", "Music", true);
  ASSERT_NE(click.clip, nullptr);
  click.Play();
  music.Play();
  EXPECT_TRUE(click.isPlaying());
  // Ten frames are about 0.17 s, while the click lasts less than 0.1 s.
  Step(10);  // longer than the click
  EXPECT_FALSE(click.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  music.Stop();  // stopping twice records once
  EXPECT_FALSE(music.isPlaying());
  click.Play();
  // The four entries are click play, music play, music stop and click play. The click running out
  // by itself adds none, and neither does the second Stop.
  ASSERT_EQ(audio_->history().size(), 4u);
  EXPECT_EQ(audio_->history()[0].kind, AudioEvent::Kind::Play);
  EXPECT_EQ(audio_->history()[0].source, "ClickSound");
  EXPECT_EQ(audio_->history()[2].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(audio_->history()[2].clip, "Music");
  EXPECT_EQ(audio_->PlayCount("Click"), 2);
}

TEST_F(AudioTest, PlayRestartsFromTheStartAndLoopsWrap) {
  AudioSource& hum = Source("Engine", "EngineHum", true);
  hum.Play();
  Step(90);  // 1.5 s of a 1 s loop
  EXPECT_TRUE(hum.isPlaying());
  // 1.5 s into a 1 s loop leaves the position at 0.5 s.
  EXPECT_NEAR(hum.time(), 0.5f, 0.02f);
  hum.pitch = 2.f;
  Step(12);
  EXPECT_NEAR(hum.time(), 0.9f, 0.03f) << "pitch speeds playback";  // 0.5 + 0.2 s at double speed
  hum.Play();
  EXPECT_EQ(hum.time(), 0.f);
}

TEST_F(AudioTest, PlayOnAwakeAndSwitchingOffStops) {
  GameObject& o = GameObject::Create("Radio");
  // The object is switched off before the source is added, so the clip can be set before the
  // source wakes and starts playing.
  o.SetActive(false);
  AudioSource& s = o.AddComponent<AudioSource>();
  s.clip = audio_->Clip("Music");
  s.loop = true;
  o.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  o.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, MasterVolumeAndMuteScaleWhatIsHeard) {
  AudioSource& music = Source("Music", "Music", true);
  music.Play();
  Step();
  const float full = Loudness();
  EXPECT_GT(full, 0.05f);
  AudioListener::SetVolume(0.5f);
  Step();
  // The tolerance is wide because the music has moved on between the two measurements, and its
  // peak varies from one stretch to the next.
  EXPECT_NEAR(Loudness(), full * 0.5f, full * 0.25f);
  // Values above 1 are cut to 1.
  AudioListener::SetVolume(7.f);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  AudioListener::SetVolume(0.f);
  Step();
  EXPECT_EQ(Loudness(), 0.f);
  // The master volume goes back to full first, so the silence that follows can come only from the
  // source's own mute.
  AudioListener::SetVolume(1.f);
  music.mute = true;
  Step();
  EXPECT_EQ(Loudness(), 0.f);
  music.mute = false;
  music.Stop();
  Step();
  EXPECT_EQ(Loudness(), 0.f);
}

TEST_F(AudioTest, SoundsAreMadeOnlyWhenHeard) {
  // The null device records plays and ends sources by their length without
  // making a single sample; mixing what plays makes it.
  AudioSource& music = Source("Music", "Music");
  // A non-looping clip, held here so that its state can be checked after the source has ended.
  const std::shared_ptr<AudioClip> clip = music.clip;
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->made());
  // The length is known before any sample exists, which is what lets the null device end the
  // source on time.
  EXPECT_GT(clip->length(), 8.f);
  music.Play();
  RunFor(clip->length() + 0.5);
  EXPECT_FALSE(music.isPlaying()) << "ended by its length";
  EXPECT_EQ(audio_->PlayCount("Music"), 1);
  EXPECT_FALSE(clip->made());
  music.Play();
  Step();
  // Measuring the loudness mixes the clip, and that is the moment its samples are made.
  EXPECT_GT(Loudness(), 0.05f);
  EXPECT_TRUE(clip->made());
  EXPECT_EQ(clip->samples().size(), clip->sampleCount());
  // The null device has nothing to warm up.
  audio_->PreloadSounds();
  EXPECT_FALSE(audio_->Clip("PurchaseChime")->made());
}

TEST(SynthTest, EveryGameSoundIsMadeAndAudible) {
  for (auto clip : {synth::EngineHum(), synth::Click(), synth::CameraShutter(), synth::ClockTick(),
                    synth::PurchaseChime(), synth::MusicLoop()}) {
    SCOPED_TRACE(clip->name());
    ASSERT_FALSE(clip->samples().empty());
    float peak = 0.f;
    for (float x : clip->samples()) {
      // Stops at the first NaN or infinity, which would make the peak below meaningless.
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
    }
    // The peak has to be clearly audible and yet stay within full scale, where samples would
    // otherwise clip.
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.f);
  }
  EXPECT_LT(synth::Click()->length(), 0.1f);
  EXPECT_GT(synth::MusicLoop()->length(), 8.f);
  EXPECT_LT(synth::EngineHumPitch(0.f), synth::EngineHumPitch(1.f));
  // The hum loops without a seam: its last sample leads into its first.
  auto hum = synth::EngineHum();
  // A larger jump between the two samples would be heard as a click on every turn of the loop.
  EXPECT_NEAR(hum->samples().back(), hum->samples().front(), 0.05f);
}

}  // namespace
}  // namespace fr
