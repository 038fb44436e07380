// The game's click sound and music loop, on one object that lives for the
// whole run ("Game Audio", kept across scene changes). The click plays on
// every button click and toggle flip at the click volume; the music loops at
// the music volume in the menus and while driving, and stays off once the
// player switched it off in the pause menu. Both volumes start from the
// store. The settings screen and the pause menu take these two sources as
// theirs, so what they change is what the player hears.
// Main thread only.
#pragma once

#include "platform/audio.h"
#include "platform/engine.h"

namespace fr {

class GameAudio : public Component, public SetAtCreation<GameAudio> {
 public:
  Ref<AudioSource> ClickSound;
  Ref<AudioSource> GameMusic;  // on its own child object: switched off, the music stops

  // The live one; the first call of a run makes it with its two sources.
  static GameAudio& Ensure();

  // A later copy destroys itself; the first takes the interface's click hook.
  void Awake() override;
  // The cars' sounds follow the click volume: it is the sound-effects volume.
  void Update() override;
  void PlayClick();
};

}  // namespace fr
