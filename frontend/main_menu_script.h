// The main menu ("MainMenu"): Play (the garage behind the garage loader), a
// new game from scratch after a confirmation, the menu's sound switch, the
// language panel, the rating dialog, the maker's other apps and the privacy
// policy, the game services' leaderboards and achievements, QUIT off the
// phones, and the back key (Escape) once no panel of the menu is open
// (OnBackKey, the screen's entry in the back stack): it quits once the player
// has rated the game in the store, and otherwise asks for a rating. Coming
// back from a drive, the menu opens the full-screen promotion once a run.
// Main thread only.
#pragma once

#include "kernel/pref_keys.h"
#include "platform/engine.h"

namespace fr {

class MainMenuScript : public Component, public SceneFieldOwner {
 public:
  // 0 = the menu's sound on (the default), 1 = off.
  static constexpr const char* kSoundKey = pref_keys::kSoundKey;

  // Scene-supplied.
  SceneRef<GameObject> LoadingScreen{this, "LoadingScreen"};  // carries the garage loader
  SceneRef<GameObject> language{this, "language"};            // the language panel
  SceneRef<GameObject> SoundONobj{this, "SoundONobj"};        // shown while the sound is on
  SceneRef<GameObject> SoundOffobj{this, "SoundOffobj"};      // shown while it is off
  SceneRef<GameObject> RateusPanel{this, "RateusPanel"};
  SceneRef<GameObject> newGamePanel{this, "newGamePanel"};

  void Start() override;

  // The back key with no panel of the menu open.
  void OnBackKey();
  // QUIT (off the phone platforms, which have no such control): ends the game.
  void Quit();

  void btn_Play();
  void OnNewGamePressed();
  void NewGameYes();
  void NewGameNo();
  void SoundON();
  void SoundOFF();
  void Language();
  void btn_More_Fun();
  void privacyPolicy();
  // The game services' screens, through the ad facade (signing in first when signed out).
  void ShowLeaderBoard();
  void ShowAchievement();

 private:
  void ShowSoundState(bool on);
  void ShowPromotionAfterDrive();
};

}  // namespace fr
