// "MainMenu": Play, New game, Language, Rate us, More games, the sound
// switch, Settings and the privacy policy, with the rating dialog, the
// settings screen, the language panel, the new-game confirmation and the
// garage loader.
#pragma once

#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

class MainMenuScript;
class GameSettingsManager;
class RateUs;
class SetLanguage;

inline constexpr const char* kMainMenuScene = scene_names::kMainMenu;

struct MainMenuObjects {
  Ref<MainMenuScript> menu;
  Ref<RateUs> rateUs;
  Ref<SetLanguage> languagePanel;
  Ref<GameSettingsManager> settings;
};

// Builds the menu into the scene being built.
MainMenuObjects BuildMainMenu();
void RegisterMainMenuScene();

}  // namespace fr
