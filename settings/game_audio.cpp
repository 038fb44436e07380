#include "settings/game_audio.h"

#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "settings/game_settings_manager.h"
#include "settings/pause_settings.h"

namespace fr {

namespace {

// Made straight in the scene that outlives the others, so it is live (and
// its components awake) even while a scene builder calls Ensure.
GameObject& CreateLasting(const char* name, Transform* parent) {
  return Engine::Current()->persistentScene().CreateObject(name, parent);
}

AudioSource& AddSource(GameObject& parent, const char* name, const char* clip, const char* volumeKey) {
  GameObject& o = CreateLasting(name, &parent.transform());
  AudioSource& s = o.AddComponent<AudioSource>();
  if (AudioSystem* a = AudioSystem::Find()) s.clip = a->Clip(clip);
  s.volume = StoredVolume(volumeKey);
  return s;
}

}  // namespace

GameAudio& GameAudio::Ensure() {
  if (GameAudio* live = instance.Get()) return *live;
  // Put together switched off, so the music starts with its clip and volume set.
  GameObject& root = CreateLasting("Game Audio", nullptr);
  root.SetActive(false);
  AudioSource& click = AddSource(root, "Click Sound", "Click", GameSettingsManager::kClickChangeKey);
  click.playOnAwake = false;
  AudioSource& music = AddSource(root, "Game Music", "Music", GameSettingsManager::kMusicChangeKey);
  music.loop = true;
  music.gameObject().SetActive(PlayerPrefs::GetInt(PauseSettings::kSoundGameKey, 0) != 1);
  GameAudio& audio = root.AddComponent<GameAudio>();
  audio.ClickSound = Ref<AudioSource>(click);
  audio.GameMusic = Ref<AudioSource>(music);
  root.SetActive(true);
  return audio;
}

void GameAudio::Awake() {
  if (!ClaimInstance(this, InstancePolicy::FirstWins)) return;
  const Ref<GameAudio> self(this);
  EventSystem::SetClickSound([self] {
    if (GameAudio* a = self.Get()) a->PlayClick();
  });
}

void GameAudio::Update() {
  if (const AudioSource* s = ClickSound.Get()) VehicleSounds::SetVolume(s->volume);
}

void GameAudio::PlayClick() {
  AudioSource* s = ClickSound.Get();
  if (s && s->isActiveAndEnabled()) s->PlayOneShot(s->clip);
}

}  // namespace fr
