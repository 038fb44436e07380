// "ModeSelect": the traffic and free mode cards, Back to the garage, the cash
// with the shop and the settings screen (the game's one, language included),
// the privacy policy, and the held loader.
#pragma once

#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/settings/settings_screen.h"

namespace fr {

class ModeSelectScript;

inline constexpr const char* kModeSelectScene = scene_names::kModeSelect;

// What the screen's builder made, left on the scene (FindSceneHandles).
struct ModeSelectObjects {
  Ref<ModeSelectScript> script;
  Ref<Button> trafficMode, freeMode, back;
  Ref<Button> shopButton;  // only where rewarded videos are served
  Ref<Button> settingsButton;
  // The shop (FREE CASH only where videos are served), the settings screen
  // and the language panel its language row opens; the privacy policy.
  Ref<GameObject> shopPanel;
  Ref<Button> shopClose, freeCash, privacy;
  settings::SettingsScreen settings;
  Ref<GameObject> languagePanel;
  // The held loader a mode card shows, and its CONTINUE.
  Ref<GameObject> loading;
  Ref<Button> loadingContinue;
};

// Builds the screen into the scene being built and leaves its handles there.
ModeSelectObjects BuildModeSelect();
void RegisterModeSelectScene();

}  // namespace fr
