#include "settings/game_settings_manager.h"

#include "platform/prefs.h"
#include "platform/vehicle.h"
#include "settings/graphics_quality.h"
#include "settings/pause_settings.h"
#include "settings/set_language.h"
#include "settings/touch_controls.h"

namespace fr {

namespace {

void ShowOnly(SceneRefs<GameObject, 3>& glows, int index) {
  for (size_t i = 0; i < glows.size(); ++i)
    if (GameObject* g = glows[i].Get()) g->SetActive(static_cast<int>(i) == index);
}

bool IsChoice(int value) { return value >= 0 && value <= 2; }

void SetVolume(const Ref<AudioSource>& source, float volume) {
  if (AudioSource* s = source.Get()) s->volume = Clamp01(volume);
}

float SliderValue(const Ref<Slider>& slider, float otherwise) {
  const Slider* s = slider.Get();
  return s ? s->value() : otherwise;
}

// The pause menu's MUSIC switch turned the music off ("SoundGame" 1).
bool MusicSwitchedOff() { return PlayerPrefs::GetInt(PauseSettings::kSoundGameKey, 0) == 1; }

// The music plays while its object is on: off while switched off, or while its slider is at 0.
void SetMusicOn(const Ref<AudioSource>& source, bool on) {
  if (AudioSource* s = source.Get(); s && s->gameObject().activeSelf() != on) s->gameObject().SetActive(on);
}

}  // namespace

float StoredVolume(const char* key) {
  if (!PlayerPrefs::HasKey(key)) return GameSettingsManager::kDefaultVolume;
  return Clamp01(PlayerPrefs::GetFloat(key, GameSettingsManager::kDefaultVolume));
}

void GameSettingsManager::Awake() { ClaimInstance(this, InstancePolicy::NewestWins); }

void GameSettingsManager::OnEnable() {
  // First run: the volumes at half and the on-screen buttons. Only what is not
  // stored yet is written, so a choice made in the pause menu (which may run
  // first and mark the first run done) is kept and the volumes still start at
  // half rather than silent.
  if (!PlayerPrefs::HasKey(kClickChangeKey)) PlayerPrefs::SetFloat(kClickChangeKey, kDefaultVolume);
  if (!PlayerPrefs::HasKey(kMusicChangeKey)) PlayerPrefs::SetFloat(kMusicChangeKey, kDefaultVolume);
  if (!PlayerPrefs::HasKey(kControlsKey)) PlayerPrefs::SetInt(kControlsKey, 0);
  graphicValue = graphicFinal_Values = GraphicsQuality::Stored();
  controlsValue = controlsFinal_Values = PlayerPrefs::GetInt(kControlsKey, 0);
  SettingsCheck();
}

void GameSettingsManager::SettingsCheck() {
  ClickSoundsValue = StoredVolume(kClickChangeKey);
  GameMusicValue = StoredVolume(kMusicChangeKey);
  // The slider shows the music in effect: at 0 while the pause menu has it switched off.
  const bool musicOff = MusicSwitchedOff();
  if (Slider* s = GameMusicSlider.Get()) s->SetValueWithoutNotify(musicOff ? 0.f : GameMusicValue);
  if (Slider* s = ClickSlider.Get()) s->SetValueWithoutNotify(ClickSoundsValue);
  SetVolume(GameMusicAudioSource, GameMusicValue);
  SetMusicOn(GameMusicAudioSource, !musicOff);
  SetVolume(ClickSoundAudioSource, ClickSoundsValue);

  graphicValue = graphicFinal_Values = GraphicsQuality::Stored();
  ShowGraphics(graphicValue);
  GraphicsQuality::ApplyForThisRun(graphicValue);

  controlsValue = controlsFinal_Values = PlayerPrefs::GetInt(kControlsKey, 0);
  ShowControls(controlsValue);

  touchControls_ = TouchControls::StoredMode();
  ShowOnly(touchControlsGlow, touchControls_);

  PlayerPrefs::SetInt(kFirstRunSetKey, 1);
}

// Hides every controls highlight; a known steering input is set and highlighted,
// any other value changes neither.
void GameSettingsManager::ShowControls(int value) {
  ShowOnly(controlsGlow, -1);
  if (!IsChoice(value)) return;
  VehicleSettings::SetSteeringInput(static_cast<SteeringInput>(value));
  ShowOnly(controlsGlow, value);
}

void GameSettingsManager::ShowGraphics(int value) { ShowOnly(graphicGlow, IsChoice(value) ? value : -1); }

void GameSettingsManager::ClickSoundChange() { SetVolume(ClickSoundAudioSource, SliderValue(ClickSlider, 0.f)); }

void GameSettingsManager::GameMusicSoundChange() {
  const float volume = SliderValue(GameMusicSlider, 0.f);
  SetVolume(GameMusicAudioSource, volume);
  // Raised from 0 the music is on again; the pause menu's switch follows once saved.
  if (volume > 0.f) SetMusicOn(GameMusicAudioSource, true);
}

void GameSettingsManager::SetControls(int _index) {
  ShowControls(_index);
  controlsValue = controlsFinal_Values = _index;
}

void GameSettingsManager::SetGrapghic(int _index) {
  ShowGraphics(_index);
  graphicValue = graphicFinal_Values = _index;
  GraphicsQuality::ApplyForThisRun(_index);
}

void GameSettingsManager::SetTouchControls(int mode) {
  if (!IsChoice(mode)) return;
  touchControls_ = mode;
  ShowOnly(touchControlsGlow, mode);
}

void GameSettingsManager::SaveSettings() {
  PlayerPrefs::SetInt(GraphicsQuality::kGraphicsKey, graphicFinal_Values);
  PlayerPrefs::SetInt(TouchControls::kTouchControlsKey, touchControls_);
  PlayerPrefs::SetInt(kControlsKey, controlsFinal_Values);
  if (const Slider* s = ClickSlider.Get()) PlayerPrefs::SetFloat(kClickChangeKey, s->value());
  if (const Slider* s = GameMusicSlider.Get()) {
    PlayerPrefs::SetFloat(kMusicChangeKey, s->value());
    if (s->value() > 0.f && MusicSwitchedOff()) PlayerPrefs::SetInt(PauseSettings::kSoundGameKey, 0);
  }
  CheckBeforeSavingSettings();
}

void GameSettingsManager::CheckBeforeSavingSettings() {
  ClickSoundChange();
  GameMusicSoundChange();
  ShowGraphics(graphicValue);
  GraphicsQuality::ApplyForThisRun(graphicValue);
  ShowControls(controlsValue);
  // The language picked in the scene's language panel, when it has one.
  if (SetLanguage* language = SetLanguage::instance.Get()) language->SaveNewSelectedLanguage();
}

void GameSettingsManager::CancelSettings() { SettingsCheck(); }

}  // namespace fr
