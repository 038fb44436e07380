// The game's subsystems joined as a phone runs them: the scenes built by
// their builders over the run's objects (the ad facade with the networks,
// the services and the full-screen promotion), the buttons pressed as a
// player presses them.
#include <gtest/gtest.h>

#include "kernel/design_text.h"
#include "kernel/game_results.h"
#include "platform/background.h"
#include "platform/game_services.h"
#include "platform/toast.h"
#include "promotion/fullscreen_cross_promotion_handler.h"
#include "scenes/frontend/main_menu_scene.h"
#include "services/leader_board.h"
#include "services/push_notifications.h"
#include "services/results_reporter.h"
#include "tests/phone_game_fixture.h"
#include "tests/promotion/promotion_fixture.h"

namespace fr::test {
namespace {

using K = OnRewardedComplete;

// Plays the game from drive to menu and back, checking that the ad facade outlives scene loads,
// that videos pay the promised cash, and that dialogs and the promotion open and close when they
// should. A test usually calls Drive() first, presses buttons through the handles of the HUD or
// menu, then reads the result from the cash, the stored preferences or the window flags. The
// desktop variant at the end presses the same video buttons where no ad may appear.
TEST_F(PhoneGameTest, TheFacadeObjectCarriesTheServicesAndThePromotionThroughSceneLoads) {
  // Capturing starts before the drive so that messages logged while the facade starts are
  // included.
  LogCapture log;
  Drive();
  GameObject& facade = ads->gameObject();
  for (const bool present :
       {facade.GetComponent<PushNotifications>() != nullptr, facade.GetComponent<LeaderBoard>() != nullptr,
        facade.GetComponent<ResultsReporter>() != nullptr, facade.GetComponent<OnRewardedComplete>() != nullptr})
    EXPECT_TRUE(present);
  // The facade must point at the component on its own object, not at another copy.
  EXPECT_EQ(ads->leaderBoard.Get(), facade.GetComponent<LeaderBoard>());
  EXPECT_TRUE(ads->SendNotificationsEnabled());
  ASSERT_EQ(ads->NotificationTexts().size(), 7u);
  for (const std::string& text : ads->NotificationTexts()) EXPECT_FALSE(text.empty());
  EXPECT_TRUE(ads->FindFullscreenCrosspromo());
  EXPECT_FALSE(log.Contains(PlainText(AdsLoader::kFullscreenPromotionMissing))) << "nothing missing at start";

  ASSERT_TRUE(engine_.LoadSceneNow(kMainMenuScene));
  Step();
  // The pointer taken in the drive is compared after the scene change, so a facade rebuilt by the
  // menu would fail here.
  EXPECT_EQ(AdsLoader::instance.Get(), ads);
  EXPECT_TRUE(ads->FindFullscreenCrosspromo());
  // The main menu's services controls reach the screens through the facade.
  const MainMenuObjects* menu = FindSceneHandles<MainMenuObjects>();
  ASSERT_NE(menu, nullptr);
  // Both clicks below rely on a signed-in player, so the login is settled first.
  ASSERT_TRUE(ads->leaderBoard.Get()->IsLogin());
  ASSERT_TRUE(menu->leaderboards.Get()->Click());
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Leaderboards);
  GameServices::CloseUI();
  ASSERT_TRUE(menu->achievements.Get()->Click());
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::Achievements);
}

TEST_F(PhoneGameTest, EachInPlayVideoPaysExactlyWhatItsButtonPromised) {
  Hudscript& hud = Drive();
  GameData::SetCash(500);

  // 2X REWARD: the video pays twice the mission's reward; the panel, with its
  // offer, stays under the video and closes once it has paid.
  CompleteMission(hud, 3);
  ASSERT_TRUE(Hud().completeDoubleButton.Get()->Click());
  ASSERT_TRUE(AdNetwork::OnScreen());
  EXPECT_EQ(AdNetwork::OnScreen()->format, AdFormat::Rewarded);
  EXPECT_TRUE(On(hud.MissionCompletePanel));
  WatchToTheEnd();
  EXPECT_FALSE(On(hud.MissionCompletePanel));
  // The promise covers the whole payout: with a mission reward of 300, the cash would go from 500
  // to 1100, not to 1400 with the plain reward added on top.
  EXPECT_EQ(GameData::GetCash(), 500 + 2 * hud.rewardCoin[3]);
  EXPECT_EQ(PlayerPrefs::GetInt(K::kFreeCashKey), 0);

  // The pause menu's 1000, and exactly 1000.
  LoadEverything();
  // Read afresh, because the balance now includes the first video's payment.
  const int32_t before = GameData::GetCash();
  WatchForAThousand();
  ASSERT_TRUE(AdNetwork::OnScreen());
  WatchToTheEnd();
  EXPECT_EQ(GameData::GetCash(), before + 1000);

  // Offline: the toast, the panel stays, no key changes.
  Hudscript::Instance()->OnResumeBtnPressed();
  CompleteMission(hud, 0);
  Application::SetInternetReachable(false);
  // Taken after the mission is complete and the connection is off, so any difference afterwards
  // comes from the click alone.
  const auto stored = engine_.prefs().All();
  ASSERT_TRUE(Hud().completeDoubleButton.Get()->Click());
  EXPECT_EQ(Toast::current(), "No Internet");
  EXPECT_TRUE(On(hud.MissionCompletePanel));
  EXPECT_EQ(engine_.prefs().All(), stored);
}

TEST_F(PhoneGameTest, ClosingThePauseMenuClosesItsDialogs) {
  Drive();
  PauseSettings& p = *PauseSettings::instance.Get();
  Hudscript::Instance()->OnPauseBtnPressed();
  ASSERT_TRUE(Hud().pauseMenu.moreGames.Get()->Click());
  GameObject* moreGames = Hud().pauseMenu.moreGamesDialog.Get();
  ASSERT_NE(moreGames, nullptr);
  EXPECT_TRUE(moreGames->activeSelf());
  EXPECT_NE(FindObjectOfType<SelfCrossPromotionHandler>(), nullptr) << "the promoted app's page is in it";
  p.ShopShow();
  p.PrivacyPolicyOpen();
  p.WatchVideoFuncShow();
  // Hiding the menu would be enough to make its dialogs invisible, but their own active flags
  // would stay set and they would reappear with it. Pausing again and reading activeSelf tells the
  // two cases apart.
  Hudscript::Instance()->OnResumeBtnPressed();
  Hudscript::Instance()->OnPauseBtnPressed();
  EXPECT_FALSE(moreGames->activeSelf());
  for (GameObject* dialog : {p.ShopPanel.Get(), p.PrivacyPolicy.Get(), p.WatchVideo.Get()})
    EXPECT_FALSE(dialog->activeSelf()) << dialog->name();
}

// A cached full-screen descriptor of one app with its picture, as an earlier run left them.
void CacheOneFullscreenApp(const TempDir& dir) {
  // The app list is keyed by platform, here Android as the fixture runs, and picture 0 belongs to
  // the first app in it.
  std::ofstream(dir.path() / FullscreenCrossPromoUtils.DescriptorFileName(), std::ios::binary)
      << R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Other", "IconUrl": "https://maker.example/0.png",)"
         R"( "Id": "com.maker.other"}]})";
  std::ofstream(dir.path() / FullscreenCrossPromoUtils.ImageFileName(0), std::ios::binary) << PngBytes(4, 4, 200);
}

TEST_F(PhoneGameTest, LeavingADriveForTheMainMenuOpensTheFullScreenPromotionOnceARun) {
  // The files have to be in place before the ads start, so that the promotion finds its app
  // without a download.
  CacheOneFullscreenApp(dir_);
  StartAds();
  ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(20.0, [this] { Step(); }));
  Step();
  FullscreenCrossPromotionHandler& promo = *FullscreenCrossPromotionHandler::Instance();
  ASSERT_TRUE(promo.showsApp());

  // The menu reached otherwise opens nothing.
  ASSERT_TRUE(engine_.LoadSceneNow(kMainMenuScene));
  Step();
  EXPECT_FALSE(promo.PromoWindow.Get()->activeSelf());

  Drive();
  // The menu is shown directly, as only its main menu button matters here.
  Hud().pauseMenu.root.Get()->SetActive(true);
  ASSERT_TRUE(Hud().pauseMenu.mainMenu.Get()->Click());
  Step(2);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), kMainMenuScene);
  EXPECT_TRUE(promo.PromoWindow.Get()->activeSelf());
  // Closed by hand, so a window open after the second drive could only have been opened again.
  promo.Close();

  Drive();
  Hudscript::Instance()->MainMenuPressed();
  Step(2);
  EXPECT_FALSE(promo.PromoWindow.Get()->activeSelf()) << "once a run";
}

// The same fixture and helpers on the desktop platform, so a different outcome comes from the
// platform alone.
class DesktopGameTest : public PhoneGameTest {
 protected:
  DesktopGameTest() : PhoneGameTest(RuntimePlatform::Desktop) {}
};

TEST_F(DesktopGameTest, TheVideoButtonsShowNoAdAndPayNothing) {
  Hudscript& hud = Drive();
  GameData::SetCash(500);
  CompleteMission(hud, 3);
  ASSERT_TRUE(Hud().completeDoubleButton.Get()->Click());
  EXPECT_TRUE(On(hud.MissionCompletePanel)) << "no video to make way for";
  WatchForAThousand();
  // Leaves time for an ad that would open late, or a payment that would arrive without one.
  RunFor(10.0);
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_EQ(GameData::GetCash(), 500);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(AdNetwork::Get(i)->initializeCalled()) << "network " << i;
}

}  // namespace
}  // namespace fr::test
