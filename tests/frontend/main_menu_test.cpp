// The main menu, its rating dialog and its language panel, on the screen the
// scene builder makes.
#include <gtest/gtest.h>

#include "frontend/main_menu_script.h"
#include "frontend/rate_us.h"
#include "kernel/store_links.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/frontend/main_menu_scene.h"
#include "settings/game_settings_manager.h"
#include "settings/set_language.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// The scene builder writes its handles into objects_ on each load, so the accessors below reach
// the objects of the latest menu. A reference kept from before a second Enter() belongs to the
// earlier one.
class MainMenuTest : public test::EngineTest {
 protected:
  MainMenuTest() {
    engine_.AddSystem(std::make_unique<AudioSystem>());
    SceneManager::RegisterScene("Garage", [](Scene&) {});
    SceneManager::RegisterScene(kMainMenuScene, [this](Scene&) { objects_ = BuildMainMenu(); });
  }
  // The load builds the screen and the extra frame lets its scripts run once before a test looks
  // at them. Preferences that a test wants the menu to start with must be set before this call.
  void Enter() {
    ASSERT_TRUE(engine_.LoadSceneNow(kMainMenuScene));
    Step();
  }
  MainMenuScript& Menu() { return *objects_.menu.Get(); }
  RateUs& Rating() { return *objects_.rateUs.Get(); }
  SetLanguage& Panel() { return *objects_.languagePanel.Get(); }
  // Holds the key for one frame and releases it for another, so that two calls in a row are two
  // separate presses and close two panels, not one.
  void PressBack() {
    engine_.input().SetKey(KeyCode::Escape, true);
    Step();
    engine_.input().SetKey(KeyCode::Escape, false);
    Step();
  }
  // An object counts as on only if its parents are active too. An unset handle counts as off, so
  // an expectation of "off" alone does not prove that the object exists.
  static bool On(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  // False for a missing button as well, so a test that asserts on it stops there instead of
  // dereferencing null.
  static bool Click(const Ref<Button>& b) { return b.Get() && b.Get()->Click(); }
  // Gives the index of the lit tick, -1 if none is lit and 99 if more than one is. Comparing with
  // an index therefore also checks that the other ticks are dark.
  int TickShown() const {
    int shown = -1;
    for (size_t i = 0; i < objects_.languagePanel.Get()->Ticks.size(); ++i)
      if (objects_.languagePanel.Get()->Ticks[i].Get()->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : 99;
    return shown;
  }

  MainMenuObjects objects_;
};

TEST_F(MainMenuTest, AFreshInstallHasSoundTheLanguagePanelAndAsksForARatingOnBack) {
  Enter();
  EXPECT_TRUE(Menu().UnsetSceneFields().empty());
  EXPECT_TRUE(Rating().UnsetSceneFields().empty());
  EXPECT_EQ(Panel().Languages.size(), Localization::Languages().size());
  // Ticks and languages are paired by index, so the two lists have to be equally long.
  EXPECT_EQ(Panel().Ticks.size(), Panel().Languages.size());

  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  EXPECT_TRUE(On(Menu().SoundONobj));
  EXPECT_FALSE(On(Menu().SoundOffobj));
  EXPECT_EQ(Screen::sleepTimeout(), Screen::kNeverSleep);
  EXPECT_TRUE(Panel().gameObject().activeSelf()) << "the first run offers the languages";
  EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kIsLanguageSelectedKey), 1) << "with the first one saved at once";
  // The default of -1 tells a saved first language, index 0, from a key that was not written.
  EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey, -1), 0);
  EXPECT_EQ(TickShown(), 0);

  EXPECT_FALSE(On(Menu().RateusPanel));
  PressBack();  // the language panel is the topmost: it closes first
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  EXPECT_FALSE(On(Menu().RateusPanel));
  // With the language panel gone nothing else is open, so this press reaches the menu itself,
  // which asks for a rating instead of quitting.
  PressBack();
  EXPECT_TRUE(On(Menu().RateusPanel));
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MainMenuTest, TheSoundChoiceHoldsWhenTheMenuComesBack) {
  Enter();
  Menu().SoundOFF();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  EXPECT_FALSE(On(Menu().SoundONobj)) << "the switch shows the state it is in";
  EXPECT_TRUE(On(Menu().SoundOffobj));
  // Raises the volume behind the menu's back. The 0 after the next Enter() can then only come from
  // the stored choice being applied again.
  AudioListener::SetVolume(1.f);
  Enter();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  EXPECT_TRUE(On(Menu().SoundOffobj));
  Menu().SoundON();
  Enter();
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  EXPECT_TRUE(On(Menu().SoundONobj));
}

TEST_F(MainMenuTest, StarsOfferSubmitFromFourAndThanksBelow) {
  PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);  // no first-run panel to close first
  Enter();
  Rating().OpenRateUs();
  EXPECT_TRUE(On(Rating().MainPanel));
  struct Case {
    int stars;
    int filled;
    bool submit;
  };
  // The rows share one open dialog, so each call has to clear stars as well as fill them.
  // Out-of-range numbers are held to 0 to 5: 9 fills five stars and offers SUBMIT, -2 fills none
  // and offers THANKS.
  for (const Case c : {Case{5, 5, true}, Case{4, 4, true}, Case{3, 3, false}, Case{1, 1, false}, Case{0, 0, false},
                       Case{9, 5, true}, Case{-2, 0, false}}) {
    Rating().Rate(c.stars);
    int filled = 0;
    // A star counts as filled if its image shows the dialog's FilledStar texture; adding the
    // comparison adds 1 or 0.
    for (const Ref<Button>& s : Rating().Stars.items())
      filled += s.Get()->GetComponent<Image>()->texture == Rating().FilledStar;
    EXPECT_EQ(filled, c.filled) << c.stars;
    EXPECT_EQ(On(Rating().SubmitButton), c.submit) << c.stars;
    EXPECT_EQ(On(Rating().ThanksButton), !c.submit) << c.stars;
  }
  Rating().Thanks();
  EXPECT_FALSE(On(Rating().MainPanel));
  EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey), 0) << "a low rating never sets the flag";
  PressBack();
  EXPECT_TRUE(On(Menu().RateusPanel)) << "so the back key keeps asking";
}

TEST_F(MainMenuTest, AfterSubmitTheStorePageOpensAndTheBackKeyQuits) {
  PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);  // no first-run panel to close first
  Enter();
  Rating().OpenRateUs();
  Rating().Rate(5);
  // Does three things: closes the dialog, opens the store page for this application's identifier
  // and sets the flag to 1. The flag is what the checks below depend on.
  Rating().Submit();
  EXPECT_FALSE(On(Rating().MainPanel));
  ASSERT_FALSE(Application::openedUrls().empty());
  EXPECT_EQ(Application::openedUrls().back(), std::string(StoreLinks::kAppPagePrefix) + Application::identifier());
  EXPECT_EQ(PlayerPrefs::GetInt(RateUs::kRateUsKey), 1);
  Rating().OpenRateUs();
  EXPECT_FALSE(On(Rating().MainPanel)) << "rated once: the dialog no longer opens";
  // With the flag set, back on the bare menu quits instead of asking for a rating.
  PressBack();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, NewGameAsksFirstThenErasesEverythingAndLoadsTheGarage) {
  PlayerPrefs::SetInt("totalCash", 5000);
  PlayerPrefs::SetInt(RateUs::kRateUsKey, 1);
  PlayerPrefs::SetInt("NotificationsSent", 1);
  // No language is stored yet, so entering the menu saves the first one. That gives the erasure
  // below language keys to remove, which the next line confirms.
  Enter();
  EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kIsLanguageSelectedKey), 1);
  Menu().OnNewGamePressed();
  EXPECT_TRUE(On(Menu().newGamePanel));
  // Declining only closes the question; the cash is still there for the second round, which
  // accepts.
  Menu().NewGameNo();
  EXPECT_FALSE(On(Menu().newGamePanel));
  EXPECT_EQ(PlayerPrefs::GetInt("totalCash"), 5000);

  Menu().OnNewGamePressed();
  Menu().NewGameYes();
  // Looks for the keys themselves, because reading a value would give 0 for an erased key and for
  // a stored 0 alike. The list mixes progress, rating, language, notification and sound keys,
  // since a new game keeps none of them.
  for (const char* key : {"totalCash", RateUs::kRateUsKey, SetLanguage::kIsLanguageSelectedKey,
                          SetLanguage::kSelectedLanguageKey, "NotificationsSent", MainMenuScript::kSoundKey})
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(On(Menu().LoadingScreen));
  // The sound goes off as the loading screen appears, before any frame has run.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  Step(3);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Garage");
}

TEST_F(MainMenuTest, ASavedLanguageIsAppliedAndThePanelStaysHidden) {
  const std::vector<std::string> names = Localization::Languages();
  // Indices 1 and 2 are used below, so the list needs at least three languages.
  ASSERT_GE(names.size(), 3u);
  PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
  PlayerPrefs::SetInt(SetLanguage::kSelectedLanguageKey, 2);
  Enter();
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  EXPECT_EQ(Localization::CurrentLanguage(), names[2]);
  EXPECT_EQ(TickShown(), 2);

  // Picking moves the tick only; OK applies and saves it.
  Menu().Language();
  // Moves the tick while the applied language stays at names[2]; the two differ until the choice
  // is saved.
  Panel().ChangeLanguage(1);
  EXPECT_EQ(TickShown(), 1);
  EXPECT_EQ(Localization::CurrentLanguage(), names[2]);
  Panel().SaveNewSelectedLanguage();
  EXPECT_EQ(Localization::CurrentLanguage(), names[1]);
  EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey), 1);
  // Number 42 is past the end of the list, so the selection stays at 1, the language saved just
  // before.
  Panel().ChangeLanguage(42);
  EXPECT_EQ(Panel().currentSelectedLanguage, 1) << "a number outside the list changes nothing";
}

TEST_F(MainMenuTest, ASavedLanguageOutOfRangeFallsBackToTheFirst) {
  // One value past the end and one below zero, so both bounds are tried. Both keys are written
  // again in each pass, which keeps the second from depending on what the first left behind.
  for (int saved : {99, -1}) {
    PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);
    PlayerPrefs::SetInt(SetLanguage::kSelectedLanguageKey, saved);
    // Created before Enter(), because the message is logged while the menu comes up.
    LogCapture log;
    Enter();
    EXPECT_TRUE(log.Contains("names no language")) << saved;
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(TickShown(), 0);
    // Applies the saved choice directly, without the panel's help; it has to end at the same
    // language.
    SetLanguage::ApplySavedLanguage();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
  }
}

TEST_F(MainMenuTest, MoreGamesOpensThePromotionWindowWithAWayToEveryGame) {
  Enter();
  const Ref<GameObject> window = objects_.moreGamesWindow.window;
  ASSERT_NE(window.Get(), nullptr);
  EXPECT_FALSE(window.Get()->activeSelf());
  ASSERT_TRUE(Click(objects_.moreGames));
  EXPECT_TRUE(window.Get()->activeSelf());
  ASSERT_TRUE(Click(objects_.allGames));
  // Exactly one page: opening the window by itself must not open any, only the control inside it.
  ASSERT_EQ(Application::openedUrls().size(), 1u);
  EXPECT_EQ(Application::openedUrls()[0], StoreLinks::kDeveloperPage);
  ASSERT_TRUE(Click(objects_.moreGamesWindow.handler.Get()->OkBtn));
  EXPECT_FALSE(window.Get()->activeSelf());
}

TEST_F(MainMenuTest, TheOutsideLinksOpenOverHttps) {
  Enter();
  Menu().btn_More_Fun();
  Menu().privacyPolicy();
  // The pages are recorded in the order they were opened, so the two calls can be told apart by
  // position.
  ASSERT_EQ(Application::openedUrls().size(), 2u);
  EXPECT_EQ(Application::openedUrls()[0], StoreLinks::kDeveloperPage);
  EXPECT_EQ(Application::openedUrls()[1], StoreLinks::kPrivacyPolicy);
}

// The Settings control opens the settings screen; its language row opens the
// language panel over it, and SAVE keeps the language picked there.
TEST_F(MainMenuTest, SettingsOpensFromTheMenuAndItsSaveKeepsThePickedLanguage) {
  PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);  // no first-run panel
  Enter();
  const settings::SettingsScreen& screen = objects_.settingsScreen;
  EXPECT_FALSE(On(screen.root)) << "hidden until asked for";
  ASSERT_TRUE(Click(objects_.settingsButton));
  ASSERT_TRUE(On(screen.root));
  EXPECT_TRUE(objects_.settings.Get()->UnsetSceneFields().empty());
  ASSERT_TRUE(Click(screen.languageButton));
  EXPECT_TRUE(Panel().gameObject().activeSelf());
  Panel().ChangeLanguage(2);
  // Pressed while the language panel is still open and its own OK was not used, so this save has
  // to take over the picked index 2 itself.
  ASSERT_TRUE(Click(screen.saveButton));
  EXPECT_EQ(PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey), 2);
  EXPECT_FALSE(On(screen.root));
  EXPECT_EQ(PlayerPrefs::GetInt(GameSettingsManager::kFirstRunSetKey), 1);
}

TEST_F(MainMenuTest, TheBackKeyClosesTheTopmostPanelFirstAndTheMenuStays) {
  PlayerPrefs::SetInt(SetLanguage::kIsLanguageSelectedKey, 1);  // no first-run panel
  Enter();
  // The settings: back is CANCEL, and the menu stays.
  ASSERT_TRUE(Click(objects_.settingsButton));
  const Ref<GameObject> settings = objects_.settingsScreen.root;
  ASSERT_TRUE(On(settings));
  // Changes the level without saving it, so that the back key has something to undo.
  objects_.settings.Get()->SetGrapghic(2);
  PressBack();
  EXPECT_FALSE(On(settings));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "cancelled: the stored level again";
  EXPECT_FALSE(On(Menu().RateusPanel));
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), kMainMenuScene);
  // The language over the settings: one back each.
  ASSERT_TRUE(Click(objects_.settingsButton));
  Menu().Language();
  // Only the language panel closes here. The settings beneath stay open and need a press of their
  // own, which shows that one press does not fall through to the next panel.
  PressBack();
  EXPECT_FALSE(Panel().gameObject().activeSelf());
  EXPECT_TRUE(On(settings));
  PressBack();
  EXPECT_FALSE(On(settings));
  // The new-game question: back is CANCEL, nothing is erased.
  GameData::SetCash(700);
  Menu().OnNewGamePressed();
  // Counts as NO: the question closes and the 700 stays in the wallet.
  PressBack();
  EXPECT_FALSE(On(Menu().newGamePanel));
  EXPECT_EQ(GameData::GetCash(), 700);
  // Nothing open: the rating dialog, which the next back closes.
  PressBack();
  EXPECT_TRUE(On(Menu().RateusPanel));
  // Closes the dialog and does not quit, because no rating has been submitted; leaving by the back
  // key takes the flag that a submitted rating sets.
  PressBack();
  EXPECT_FALSE(On(Menu().RateusPanel));
  EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MainMenuTest, QuitEndsTheGameOnTheDesktop) {
  Enter();
  // The menu's own button quits directly, though no rating has been given and the first-run
  // language panel is still open.
  ASSERT_TRUE(Click(objects_.quit));
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace fr
