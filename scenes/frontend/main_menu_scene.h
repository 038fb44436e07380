// "MainMenu": Play, New game, Language, Rate us, More games, the sound
// switch, Settings and the privacy policy, with the rating dialog, the
// settings screen, the language panel, the new-game confirmation and the
// garage loader.
#pragma once

#include <array>

#include "frontend/rate_us.h"
#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/frontend/language_panel.h"
#include "scenes/promotion/promotion_windows.h"
#include "scenes/settings/settings_screen.h"

namespace fr {

class MainMenuScript;
class GameSettingsManager;

inline constexpr const char* kMainMenuScene = scene_names::kMainMenu;

// What the menu's builder made, left on the scene (FindSceneHandles).
struct MainMenuObjects {
  Ref<MainMenuScript> menu;
  Ref<GameObject> menuBlock;  // the column of buttons under the title
  Ref<Button> play, newGame, language, rate, moreGames;
  Ref<Text> playLabel;
  Ref<Button> soundOn, soundOff, leaderboards, achievements, privacy, settingsButton;
  Ref<Button> quit;  // off the phone platforms only
  // The rating dialog: its stars (one to five), RATE or THANKS in one place, and LATER.
  Ref<RateUs> rateUs;
  Ref<GameObject> rateUsPanel;
  std::array<Ref<Button>, RateUs::kStarCount> stars;
  Ref<Button> rateSubmit, rateThanks, rateLater;
  Ref<SetLanguage> languagePanel;
  frontend::LanguagePanel languages;
  Ref<GameSettingsManager> settings;
  settings::SettingsScreen settingsScreen;
  Ref<GameObject> newGamePanel;
  Ref<Button> newGameErase, newGameCancel;  // its ERASE and CANCEL
  promotion::MoreGamesWindow moreGamesWindow;  // MORE GAMES opens it; its page's OkBtn closes it
  Ref<Button> allGames;                        // in the window: the maker's whole list on the store
  Ref<GameObject> loadingScreen;  // the garage loader PLAY shows
};

// Builds the menu into the scene being built and leaves its handles there.
MainMenuObjects BuildMainMenu();
void RegisterMainMenuScene();

}  // namespace fr
