// The main menu's wiring, pressed as a player presses it: each row taps its
// controls (found in the menu's handles) where they are drawn, from a fresh
// menu, and names the panels left open and the effect the presses must have.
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

using O = MainMenuObjects;

// Each row of the test starts with EnterMenu and reads the open panels through MenuPanels.
// EnterMenu leaves the other preferences and the wallet alone, so the caller sets those first.
class MainMenuWiringTest : public test::WiringTest {
 protected:
  // A returning player's menu: the language chosen, so no panel opens by itself.
  void EnterMenu() {
    // Written before Enter so the menu finds the choice when it starts; the row loop has just
    // deleted every preference.
    PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
    Enter(kMainMenuScene);
    // The extra 0.1 s carries the clock past the sign-in's answer. Signed out, a press on
    // LEADERBOARDS or ACHIEVEMENTS would show no screen.
    RunFor(GameServices::kAnswerSeconds + 0.1);  // signed in to the game services
  }
  // Looks the handles up on each call, since every row enters the scene anew. Outside the menu the
  // list is empty. The labels are the words a row's open list must use.
  static Panels MenuPanels() {
    const O* h = FindSceneHandles<O>();
    if (!h) return {};
    return {{"new game", h->newGamePanel},   {"settings", h->settingsScreen.root},
            {"rating", h->rateUsPanel},      {"more games", h->moreGamesWindow.window},
            {"language", h->languages.root}, {"loader", h->loadingScreen}};
  }
};

TEST_F(MainMenuWiringTest, EachControlDoesItsOwnOperation) {
  struct Row {
    const char* what;
    std::vector<Control<O>> presses;  // in order
    std::vector<std::string> open;    // the panels showing afterwards
    // Runs after the panel checks, so it may let time pass and leave the menu.
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"PLAY",
       {The(&O::play)},
       {"loader"},
       [this] {
         // Read before the clock moves, while the loader is still up; the five seconds after it
         // let the load finish.
         EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f) << "quiet while it loads";
         RunFor(5.0);
         EXPECT_EQ(ActiveScene(), "Garage");
         EXPECT_EQ(GameData::GetCash(), 777);
       }},
      {"NEW GAME asks first", {The(&O::newGame)}, {"new game"}, [] { EXPECT_EQ(GameData::GetCash(), 777); }},
      {"NEW GAME, ERASE",
       {The(&O::newGame), The(&O::newGameErase)},
       {"loader"},
       [this] {
         // The row began with 777 in the wallet and the language key set by EnterMenu, so both
         // checks show that ERASE removed something.
         EXPECT_EQ(GameData::GetCash(), 0);
         EXPECT_FALSE(PlayerPrefs::HasKey(SetLanguage::kIsLanguageSelectedKey));
         RunFor(5.0);
         EXPECT_EQ(ActiveScene(), "Garage");
       }},
      {"NEW GAME, CANCEL", {The(&O::newGame), The(&O::newGameCancel)}, {}, [] { EXPECT_EQ(GameData::GetCash(), 777); }},
      {"LANGUAGE", {The(&O::language)}, {"language"}, [] {}},
      {"LANGUAGE, the third row, OK",
       {The(&O::language), [](const O& h) { return Obj(h.languages.rows.at(2)); },
        [](const O& h) { return Obj(h.languages.ok); }},
       {},
       [] {
         // Rows count from 0, so the third is index 2. The fallback of -1 makes a missing key
         // fail.
         EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey, -1), 2);
         EXPECT_EQ(Localization::CurrentLanguage(), Localization::Languages()[2]);
       }},
      {"RATE US",
       {The(&O::rate)},
       {"rating"},
       [] { EXPECT_TRUE(FindSceneHandles<O>()->rateSubmit.Get()->gameObject().activeSelf()); }},
      {"RATE US, two stars, THANKS",
       {The(&O::rate), [](const O& h) { return Obj(h.stars[1]); }, The(&O::rateThanks)},
       {},
       [] {
         // Two stars is stars[1]. The five-star row, which does open the store page, comes later,
         // so its address cannot be the one read here.
         EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey, 0), 0);
         EXPECT_NE(LastUrl(), StoreLinks::AppPage());
       }},
      {"RATE US, five stars, RATE",
       {The(&O::rate), [](const O& h) { return Obj(h.stars[4]); }, The(&O::rateSubmit)},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey, 0), 1);
         EXPECT_EQ(LastUrl(), StoreLinks::AppPage());
       }},
      {"RATE US, LATER",
       {The(&O::rate), The(&O::rateLater)},
       {},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey, 0), 0); }},
      {"MORE GAMES", {The(&O::moreGames)}, {"more games"}, [] {}},
      {"MORE GAMES, ALL OUR GAMES",
       {The(&O::moreGames), The(&O::allGames)},
       {"more games"},
       [] { EXPECT_EQ(LastUrl(), StoreLinks::kDeveloperPage); }},
      {"MENU SOUND: ON switches it off",
       {The(&O::soundOn)},
       {},
       [] {
         // The stored value runs opposite to the sound: 1 is silent, 0 is audible. The fallback is
         // the wrong answer both here and in the next row, so an unwritten key fails.
         EXPECT_EQ(PlayerPrefs::GetInt(MainMenuScript::kSoundKey, 0), 1);
         EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
       }},
      {"MENU SOUND: OFF switches it on again",
       {The(&O::soundOn), The(&O::soundOff)},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(MainMenuScript::kSoundKey, 1), 0);
         EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
       }},
      {"LEADERBOARDS",
       {The(&O::leaderboards)},
       {},
       [] { EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Leaderboards); }},
      {"ACHIEVEMENTS",
       {The(&O::achievements)},
       {},
       [] { EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Achievements); }},
      {"PRIVACY POLICY", {The(&O::privacy)}, {}, [] { EXPECT_EQ(LastUrl(), StoreLinks::kPrivacyPolicy); }},
      {"SETTINGS", {The(&O::settingsButton)}, {"settings"}, [] {}},
      {"QUIT", {The(&O::quit)}, {}, [] { EXPECT_TRUE(Application::quitRequested()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameServices::CloseUI();
    // Must come before AddCash, so that the wallet holds exactly 777, and before EnterMenu, which
    // writes the language key again.
    PlayerPrefs::DeleteAll();
    GameData::AddCash(777);
    EnterMenu();
    // With nothing open beforehand, any panel found later was opened by the row's presses.
    EXPECT_EQ(Open(MenuPanels()), std::vector<std::string>{}) << "a fresh menu";
    if (!PressedAll(row.presses)) continue;
    EXPECT_EQ(Open(MenuPanels()), row.open);
    const std::string what = row.what;
    // Exceptions are matched by the row's exact label, so renaming QUIT, LEADERBOARDS or
    // ACHIEVEMENTS in the table means changing it here too.
    if (what != "QUIT") {
      EXPECT_FALSE(Application::quitRequested());
    }
    if (what != "LEADERBOARDS" && what != "ACHIEVEMENTS") {
      EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
    }
    // Comes after the panel check because PLAY and ERASE end in the Garage, where MenuPanels has
    // nothing to list.
    row.expect();
    // A load the row started ends before the next row opens the menu again.
    if (const O* h = FindSceneHandles<O>(); h && h->loadingScreen.Get() && h->loadingScreen.Get()->activeSelf())
      RunFor(5.0);
  }
}

}  // namespace
}  // namespace fr
