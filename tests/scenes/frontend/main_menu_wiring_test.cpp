// The main menu's wiring, pressed as a player presses it: each row taps its
// controls where they are drawn, from a fresh menu, and names the panels
// left open and the effect the presses must have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/main_menu_script.h"
#include "frontend/rate_us.h"
#include "kernel/store_links.h"
#include "platform/audio.h"
#include "platform/game_services.h"
#include "platform/localization.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/frontend/main_menu_scene.h"
#include "settings/set_language.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

class MainMenuWiringTest : public test::WiringTest {
 protected:
  // A returning player's menu: the language chosen, so no panel opens by itself.
  void EnterMenu() {
    PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
    Enter(kMainMenuScene);
    RunFor(GameServices::kAnswerSeconds + 0.1);  // signed in to the game services
  }
  static Panels MenuPanels() {
    auto at = [](const char* path) { return At(std::string("MainMenuCanvas/") + path); };
    return {{"new game", at("NewGame")},  {"settings", at("Settings")},
            {"rating", at("RateUs")},     {"more games", at("MoreGames/Window")},
            {"language", at("Language")}, {"loader", at("LoadingScreen")}};
  }
};

TEST_F(MainMenuWiringTest, EachControlDoesItsOwnOperation) {
  const std::string languageRow = "Language/Panel/Rows/Row2/" + Localization::Languages().at(2);
  struct Row {
    const char* what;
    std::vector<std::string> presses;  // paths under MainMenuCanvas, in order
    std::vector<std::string> open;     // the panels showing afterwards
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"PLAY",
       {"Menu/Buttons/Play Slot/Play"},
       {"loader"},
       [this] {
         EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f) << "quiet while it loads";
         RunFor(5.0);
         EXPECT_EQ(ActiveScene(), "Garage");
         EXPECT_EQ(GameData::GetCash(), 777);
       }},
      {"NEW GAME asks first",
       {"Menu/Buttons/NewGame Slot/NewGame"},
       {"new game"},
       [] { EXPECT_EQ(GameData::GetCash(), 777); }},
      {"NEW GAME, ERASE",
       {"Menu/Buttons/NewGame Slot/NewGame", "NewGame/Panel/Buttons/Yes Slot/Yes"},
       {"loader"},
       [this] {
         EXPECT_EQ(GameData::GetCash(), 0);
         EXPECT_FALSE(PlayerPrefs::HasKey(SetLanguage::kIsLanguageSelectedKey));
         RunFor(5.0);
         EXPECT_EQ(ActiveScene(), "Garage");
       }},
      {"NEW GAME, CANCEL",
       {"Menu/Buttons/NewGame Slot/NewGame", "NewGame/Panel/Buttons/No Slot/No"},
       {},
       [] { EXPECT_EQ(GameData::GetCash(), 777); }},
      {"LANGUAGE", {"Menu/Buttons/LanguageButton Slot/LanguageButton"}, {"language"}, [] {}},
      {"LANGUAGE, the third row, OK",
       {"Menu/Buttons/LanguageButton Slot/LanguageButton", languageRow, "Language/Panel/OK"},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey, -1), 2);
         EXPECT_EQ(Localization::CurrentLanguage(), Localization::Languages()[2]);
       }},
      {"RATE US",
       {"Menu/Buttons/RateButton Slot/RateButton"},
       {"rating"},
       [] { EXPECT_TRUE(GameObject::Find("MainMenuCanvas/RateUs/Panel/Submit")->activeSelf()); }},
      {"RATE US, two stars, THANKS",
       {"Menu/Buttons/RateButton Slot/RateButton", "RateUs/Panel/Stars/Slot2/Star2", "RateUs/Panel/Thanks"},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey, 0), 0);
         EXPECT_NE(LastUrl(), StoreLinks::AppPage());
       }},
      {"RATE US, five stars, RATE",
       {"Menu/Buttons/RateButton Slot/RateButton", "RateUs/Panel/Stars/Slot5/Star5", "RateUs/Panel/Submit"},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey, 0), 1);
         EXPECT_EQ(LastUrl(), StoreLinks::AppPage());
       }},
      {"RATE US, LATER",
       {"Menu/Buttons/RateButton Slot/RateButton", "RateUs/Panel/Later"},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey, 0), 0); }},
      {"MORE GAMES", {"Menu/Buttons/MoreGames Slot/MoreGames"}, {"more games"}, [] {}},
      {"MORE GAMES, ALL OUR GAMES",
       {"Menu/Buttons/MoreGames Slot/MoreGames", "MoreGames/Window/Panel/AllGames"},
       {"more games"},
       [] { EXPECT_EQ(LastUrl(), StoreLinks::kDeveloperPage); }},
      {"MENU SOUND: ON switches it off",
       {"Safe Area/SoundOn"},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(MainMenuScript::kSoundKey, 0), 1);
         EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
       }},
      {"MENU SOUND: OFF switches it on again",
       {"Safe Area/SoundOn", "Safe Area/SoundOff"},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(MainMenuScript::kSoundKey, 1), 0);
         EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
       }},
      {"LEADERBOARDS",
       {"Safe Area/Leaderboards"},
       {},
       [] { EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Leaderboards); }},
      {"ACHIEVEMENTS",
       {"Safe Area/Achievements"},
       {},
       [] { EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Achievements); }},
      {"PRIVACY POLICY", {"Safe Area/Privacy"}, {}, [] { EXPECT_EQ(LastUrl(), StoreLinks::kPrivacyPolicy); }},
      {"SETTINGS", {"Safe Area/SettingsButton"}, {"settings"}, [] {}},
      {"QUIT", {"Safe Area/Quit"}, {}, [] { EXPECT_TRUE(Application::quitRequested()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameServices::CloseUI();
    PlayerPrefs::DeleteAll();
    GameData::AddCash(777);
    EnterMenu();
    EXPECT_EQ(Open(MenuPanels()), std::vector<std::string>{}) << "a fresh menu";
    bool pressed = true;
    for (const std::string& path : row.presses)
      if (pressed) pressed = Pressed("MainMenuCanvas/" + path);
    if (!pressed) continue;
    EXPECT_EQ(Open(MenuPanels()), row.open);
    const std::string what = row.what;
    if (what != "QUIT") {
      EXPECT_FALSE(Application::quitRequested());
    }
    if (what != "LEADERBOARDS" && what != "ACHIEVEMENTS") {
      EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
    }
    row.expect();
    // A load the row started ends before the next row opens the menu again.
    if (ActiveScene() == kMainMenuScene && GameObject::Find("MainMenuCanvas/LoadingScreen")) RunFor(5.0);
  }
}

}  // namespace
}  // namespace fr
