// The main menu ("MainMenu"): Play (the garage behind the garage loader), a
// new game from scratch after a confirmation, the menu's sound switch, the
// language panel, the rating dialog, the maker's other apps and the privacy
// policy, and the back key (Escape): it quits once the player has rated the
// game in the store, and otherwise asks for a rating. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class MainMenuScript : public Component, public SceneFieldOwner {
 public:
  // 0 = the menu's sound on (the default), 1 = off.
  static constexpr const char* kSoundKey = "Sound";

  // Scene-supplied.
  SceneRef<GameObject> LoadingScreen{this, "LoadingScreen"};  // carries the garage loader
  SceneRef<GameObject> language{this, "language"};            // the language panel
  SceneRef<GameObject> SoundONobj{this, "SoundONobj"};        // shown while the sound is on
  SceneRef<GameObject> SoundOffobj{this, "SoundOffobj"};      // shown while it is off
  SceneRef<GameObject> RateusPanel{this, "RateusPanel"};
  SceneRef<GameObject> newGamePanel{this, "newGamePanel"};

  void Start() override;
  void Update() override;

  void btn_Play();
  void OnNewGamePressed();
  void NewGameYes();
  void NewGameNo();
  void SoundON();
  void SoundOFF();
  void Language();
  void btn_More_Fun();
  void privacyPolicy();

 private:
  void ShowSoundState(bool on);
};

}  // namespace fr
