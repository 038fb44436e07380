// The settings screen: the click and music volumes on two sliders, the
// steering input (on-screen buttons, steering wheel, tilt) and the graphics
// quality (LOW, MEDIUM, HIGH), whether the on-screen driving controls make
// way for the keyboard (AUTO, ALWAYS, NEVER), each choice shown by its
// highlight object, and the language panel. Moves and choices act on the running game at once;
// Save writes them to the preferences store, Cancel and every opening put
// the screen back to what the store holds.
//
// The component sits on the screen's root (built hidden by
// scenes/settings/settings_screen.h): each time the root is switched on it
// writes the first-run defaults of any setting not yet stored, then runs the
// settings check. The newest one created is GameSettingsManager::instance.
// Main thread only.
#pragma once

#include "kernel/pref_keys.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class GameSettingsManager : public Component, public SceneFieldOwner, public SetAtCreation<GameSettingsManager> {
 public:
  // Keys this screen owns ("Graphics" is GraphicsQuality::kGraphicsKey).
  static constexpr const char* kFirstRunSetKey = pref_keys::kFirstRunSetKey;  // int: 1 once a settings check ran
  static constexpr const char* kClickChangeKey = pref_keys::kClickChangeKey;  // float 0..1: button click volume
  static constexpr const char* kMusicChangeKey = pref_keys::kMusicChangeKey;  // float 0..1: music volume
  static constexpr const char* kControlsKey = pref_keys::kControlsKey;        // int: 0 buttons, 1 wheel, 2 tilt
  // What a first run writes for the two volumes.
  static constexpr float kDefaultVolume = 0.5f;

  // Scene-supplied.
  SceneRef<Slider> ClickSlider{this, "ClickSlider"};          // 0..1
  SceneRef<Slider> GameMusicSlider{this, "GameMusicSlider"};  // 0..1
  SceneRef<AudioSource> ClickSoundAudioSource{this, "ClickSoundAudioSource"};
  SceneRef<AudioSource> GameMusicAudioSource{this, "GameMusicAudioSource"};
  SceneRefs<GameObject, 3> controlsGlow{this, "controlsGlow"};  // index = steering input
  SceneRefs<GameObject, 3> graphicGlow{this, "graphicGlow"};    // index = quality level
  // index = TouchControls::Mode; optional (a phone has no choice to make)
  SceneRefs<GameObject, 3> touchControlsGlow{this, "touchControlsGlow", SceneField::Optional};

  void Awake() override;
  // The screen is shown: first-run defaults, then the settings check.
  void OnEnable() override;

  // The sliders' value-changed handlers: the source's volume follows at once; nothing is stored.
  void ClickSoundChange();
  void GameMusicSoundChange();
  // The choice buttons (0, 1 or 2): highlight, act at once, store nothing.
  void SetControls(int _index);
  void SetGrapghic(int _index);
  // The touch controls' choice (TouchControls::Mode): highlight; stored on Save.
  void SetTouchControls(int mode);
  // Stores what is shown, then applies it again and saves the language.
  void SaveSettings();
  // Puts everything back to what the store holds.
  void CancelSettings();

  // The settings check: sliders, volumes, highlights, quality level and
  // steering input from the store; marks the first run done.
  void SettingsCheck();
  void CheckBeforeSavingSettings();

  // The values shown (and to be saved).
  int controls() const { return controlsFinal_Values; }
  int graphics() const { return graphicFinal_Values; }
  int touchControls() const { return touchControls_; }
  float clickVolume() const { return ClickSoundsValue; }
  float musicVolume() const { return GameMusicValue; }

 private:
  void ShowControls(int value);
  void ShowGraphics(int value);

  float ClickSoundsValue = 0.f;
  float GameMusicValue = 0.f;
  int controlsValue = 0;
  int graphicValue = 0;
  int controlsFinal_Values = 0;
  int graphicFinal_Values = 0;
  int touchControls_ = 0;
};

// A stored volume, or the first-run default when none is stored yet (the
// pause menu may have run first and marked the first run done).
float StoredVolume(const char* key);

}  // namespace fr
