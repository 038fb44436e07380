/*
 * Drives the ad facade over simulated networks and checks which network puts an ad on screen, how
 * the placement counters move, and what reaches the log, the debug panel and the preferences. The
 * usual path is StartAds, LoadEverything, a placement call, then a look at AdNetwork::OnScreen.
 * Before a further request can give a predictable network, the ad on screen has to end and the
 * clock has to run longer than the two-second load. The desktop fixture makes such calls where no
 * ad may appear.
 */
#include "ads/ads_loader.h"

#include <array>
#include <functional>
#include <nlohmann/json.hpp>

#include "ads/reward_buttons.h"
#include "ads/test_calling.h"
#include "missions/hudscript.h"
#include "platform/analytics.h"
#include "platform/remote_settings.h"
#include "platform/toast.h"
#include "promotion/fullscreen_cross_promotion_handler.h"
#include "tests/ads/ads_fixture.h"

namespace fr::test {
namespace {

using AdsLoaderTest = AdsTest;

// Shows of one placement in a row: which network each one put on screen. Each
// ad is watched to the end and the networks reload before the next request.
std::vector<int> FirstShown(AdsTest& t, AdsLoader& ads, void (AdsLoader::*placement)(), int requests) {
  std::vector<int> shown;
  for (int i = 0; i < requests; ++i) {
    (ads.*placement)();
    const auto ad = AdNetwork::OnScreen();
    shown.push_back(ad ? ad->network : -1);
    while (AdNetwork::OnScreen()) t.RunFor(0.5);
    // A network fills two seconds after it is asked, so three seconds leave the one just watched
    // ready for its next turn. With a shorter wait a request could fall through to a later
    // provider.
    t.RunFor(3.0);
  }
  return shown;
}

TEST_F(AdsLoaderTest, ConsecutiveRequestsRotateTheFirstProviderAndTheFifthStartsOver) {
  StartAds();
  LoadEverything();
  // Restarts run videos over 1, 2, 0, 3: orders 1-2-0-3, 2-0-3-1, 0-3-1-2, 3-0-2-1.
  EXPECT_EQ(FirstShown(*this, *ads, &AdsLoader::Pause_RestartAds, 5), (std::vector<int>{1, 2, 0, 3, 1}));
  // Five requests take the counter through 1, 2, 3, 0 and 1; the fifth was made at 0, hence
  // network 1 again.
  EXPECT_EQ(ads->Pause_RestartAds_Counter, 1);
  // Pauses run interstitials over 0, 2, 1, 3: orders 0-2-1-3, 2-1-3-0, 1-3-0-2, 3-0-2-1.
  EXPECT_EQ(FirstShown(*this, *ads, &AdsLoader::PauseMenuAds, 4), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(ads->PauseMenuAds_Counter, 0);
}

TEST_F(AdsLoaderTest, AVideoRunAtCounterThreeTriesTheSlotsBackwards) {
  StartAds();
  LoadEverything();
  // Over 1, 2, 0, 3 the run asks 3, 0, 2, 1; 7 names no provider and counts as one without an ad.
  struct Case {
    AdSequence sequence;
    int shown;
  } cases[] = {{{1, 2, 0, 3}, 3}, {{1, 2, 0, 7}, 0}, {{1, 2, 7, 7}, 2}, {{1, 7, 7, 7}, 1}, {{7, 7, 7, -1}, -1}};
  // The table tells the two directions apart: {1, 2, 7, 7} is asked as 7, 7, 2, 1 and shows 2,
  // while the forward order 7, 1, 2, 7 would show 1.
  for (const Case& c : cases) {
    ads->PauseRestartSequence = c.sequence;
    // The request wraps the counter from 3 to 0, so it is set again for the next case.
    ads->Pause_RestartAds_Counter = 3;
    LogCapture log;
    ads->Pause_RestartAds();
    EXPECT_EQ(OnScreenNetwork(), c.shown) << c.sequence[3];
    if (c.shown >= 0) {
      EXPECT_EQ(AdNetwork::OnScreen()->format, AdFormat::Rewarded);
    }
    EXPECT_EQ(log.Contains("No Ad"), c.shown < 0);
    EXPECT_EQ(ads->Pause_RestartAds_Counter, 0);
    AdNetwork::EndOnScreen(AdOutcome::Closed);
    RunFor(3.0);
  }
}

TEST_F(AdsLoaderTest, TheTwoGameOverPlacementsUseEachOthersCounters) {
  StartAds();
  LoadEverything();
  ads->GameOver_HomeAds();  // videos over 1, 2, 0, 3 on the restart counter
  ASSERT_TRUE(AdNetwork::OnScreen());
  EXPECT_EQ(AdNetwork::OnScreen()->network, 1);
  EXPECT_EQ(AdNetwork::OnScreen()->format, AdFormat::Rewarded);
  EXPECT_EQ(ads->GameOver_RestartAds_Counter, 1);
  EXPECT_EQ(ads->GameOver_HomeAds_Counter, 0);
  AdNetwork::EndOnScreen(AdOutcome::Closed);
  RunFor(3.0);
  ads->GameOver_RestartAds();  // interstitials over 0, 2, 1, 3 on the home counter, still at 0
  ASSERT_TRUE(AdNetwork::OnScreen());
  // With the home counter at 0 the order opens with network 0. Had the call used the restart
  // counter, now at 1, the order 2, 1, 3, 0 would have put network 2 on screen.
  EXPECT_EQ(AdNetwork::OnScreen()->network, 0);
  EXPECT_EQ(AdNetwork::OnScreen()->format, AdFormat::Interstitial);
  EXPECT_EQ(ads->GameOver_HomeAds_Counter, 1);
  EXPECT_EQ(ads->GameOver_RestartAds_Counter, 1);
}

TEST_F(AdsLoaderTest, WithNothingLoadedTheRequestSaysNoAdAndStillAdvances) {
  StartAds();  // the first loads take two seconds
  LogCapture log;
  ads->PauseMenuAds();
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_TRUE(log.Contains("No Ad"));
  // Finding no ad still moves the counter from 0 to 1, so the next pause opens with another
  // provider; a missing provider component, tested next, leaves it where it was.
  EXPECT_EQ(ads->PauseMenuAds_Counter, 1);
}

TEST_F(AdsLoaderTest, AMissingProviderEndsThePlacementAndKeepsItsCounter) {
  StartAds();
  LoadEverything();
  // Provider 3 loses its component while its slot stays in the sequence. The step lets the
  // destruction take effect before the request.
  Destroy(*FilesAdsManager::instance.Get());
  Step();
  ads->PauseMenuAds_Counter = 3;  // 3-0-2-1: provider 3 first
  LogCapture log;
  ads->PauseMenuAds();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("FilesAdsManager is not present"));
  EXPECT_FALSE(AdNetwork::OnScreen()) << "providers after the failure are not asked";
  EXPECT_EQ(ads->PauseMenuAds_Counter, 3);
}

TEST_F(AdsLoaderTest, DebugLinesGoToTheDebugPanelOnlyWhileTheSwitchIsOn) {
  StartAds();
  GameObject& panel = GameObject::Create("TestCalling");
  TestCalling& calling = panel.AddComponent<TestCalling>();
  calling.DebugText = Ref<Text>(panel.AddComponent<Text>());
  LogCapture log;
  ads->MainMenu_Ads();
  EXPECT_EQ(calling.DebugText.Get()->text, "");
  ads->DebugPackage = true;
  ads->MainMenu_Ads();
  EXPECT_EQ(calling.DebugText.Get()->text.rfind("\nMainMenu_Ads counter: 1\n", 0), 0u);
  EXPECT_FALSE(log.Contains("MainMenu_Ads counter")) << "debug lines stay out of the engine's log";
  calling.ClearLog();
  EXPECT_EQ(calling.DebugText.Get()->text, "");
}

TEST_F(AdsLoaderTest, ShowProvider0OnlyWithNothingLoadedSaysSoAndTheNextCallShows) {
  StartAds();
  LogCapture log;
  ads->ShowProvider0_Only();
  EXPECT_TRUE(log.Contains("Ad not available"));
  EXPECT_TRUE(AdNetwork::Get(0)->IsLoading(AdFormat::Interstitial));
  LoadEverything();
  ads->ShowProvider0_Only();
  EXPECT_EQ(OnScreenNetwork(), 0);
}

TEST_F(AdsLoaderTest, BannersFollowTheRemoteSwitchHidingIncluded) {
  StartAds();
  LoadEverything();
  AdNetwork& net = *AdNetwork::Get(0);
  ads->ShowBanner_TopLeft();
  EXPECT_FALSE(net.bannerOnScreen()) << "AdsAmount absent: banners are off";
  // The switch is read at the call and not at start-up, so the setting can arrive between two
  // requests.
  RemoteSettings::Take(R"({"AdsAmount": 1})", "test", false);
  ads->ShowBanner_TopLeft();
  ads->ShowBanner();
  EXPECT_TRUE(net.bannerOnScreen());
  EXPECT_EQ(net.bannerPosition(), BannerPosition::TopLeft) << "ShowBanner keeps the last position";
  RemoteSettings::Take(R"({"AdsAmount": 0})", "test", false);
  ads->HideBanner();
  EXPECT_TRUE(net.bannerOnScreen()) << "with banners switched off, hiding is off too";
  // DestroyBanners does not depend on the switch: with AdsAmount at 0 it still removes the banner
  // that HideBanner left up.
  ads->DestroyBanners();
  EXPECT_FALSE(net.bannerOnScreen());
}

TEST_F(AdsLoaderTest, ThePlayTimeClockStopsWhileTheGameIsPausedAndSurvivesSceneLoads) {
  StartAds();
  const float start = ads->TotalGamePlayTime;
  RunFor(1.0);
  Time::SetTimeScale(0.f);
  RunFor(5.0);
  Time::SetTimeScale(1.f);
  engine_.LoadSceneNow("Blank");
  Step();
  EXPECT_EQ(AdsLoader::instance.Get(), ads);
  // One second of play plus the single step after the load makes 1 + 1/60, about 1.017; the five
  // paused seconds add nothing. The tolerance of 0.02 is a little over one frame of 0.0167.
  EXPECT_NEAR(ads->TotalGamePlayTime - start, 1.0f + float(kDt), 0.02f);
}

TEST_F(AdsLoaderTest, TheAdIdsAreRunSettingsCheckedWhereTheyEnter) {
  const std::string key(AdIds::kSdkKeyLength, 'a');
  // The settings go in before StartAds, which creates the objects that read them.
  RunSettings::Set("Provider0AppId", "sim-meridian~app-1");
  RunSettings::Set("Provider3AdId", "two words");
  RunSettings::Set("Provider1SdkKey", key);
  LogCapture log;
  StartAds();
  const AdIds& ids = *AdIds::instance.Get();
  EXPECT_EQ(ids.Provider0AppId, "sim-meridian~app-1");
  EXPECT_EQ(ids.Provider3AdId, "") << "an id with a blank is refused";
  EXPECT_TRUE(log.Contains("Provider3AdId must be a word"));
  EXPECT_EQ(AdNetwork::Get(1)->key(), key);
  // A key is judged by length and by characters: one short fails, the right length ending in =
  // fails, and the right length ending in - and _ passes.
  EXPECT_FALSE(AdIds::IsSdkKey(key.substr(1)));
  EXPECT_FALSE(AdIds::IsSdkKey(std::string(AdIds::kSdkKeyLength - 1, 'a') + "="));
  EXPECT_TRUE(AdIds::IsSdkKey(std::string(AdIds::kSdkKeyLength - 2, '0') + "-_"));
}

TEST_F(AdsLoaderTest, TheFullScreenPromotionIsLookedUpAtEveryShowOnlyWhenSwitchedOn) {
  StartAds();
  // The run's own promotion rides with the facade, whatever scene is loaded.
  engine_.LoadSceneNow("Blank");
  Step();
  ASSERT_TRUE(ads->FindFullscreenCrosspromo());
  auto* runs = dynamic_cast<FullscreenCrossPromotionHandler*>(ads->fullscreenCrossPromotion.Get());
  ASSERT_NE(runs, nullptr);

  LogCapture log;
  ads->EnableFullscreenCrossPromotion = false;
  EXPECT_FALSE(ads->FindFullscreenCrosspromo());
  ads->ShowFullScreenCrosspromotional();
  EXPECT_EQ(log.Lines().size(), 0u) << "switched off: nothing, not even a line";

  ads->EnableFullscreenCrossPromotion = true;
  // Without the run's own handler the lookup fails and the log says so; a handler added afterwards
  // is found by the next lookup, with no restart of the facade.
  Destroy(runs->gameObject());
  Step();
  ads->ShowFullScreenCrosspromotional();
  EXPECT_TRUE(log.Contains("Fullscreen Crosspromotion. Add CrossPromotionFullScreen prefab"));
  EXPECT_FALSE(log.Contains("<color")) << "the log shows no markup";
  GameObject& promo = GameObject::Create("FullscreenPromotion");
  promo.AddComponent<FullscreenCrossPromotionHandler>();
  EXPECT_TRUE(ads->FindFullscreenCrosspromo());
  EXPECT_EQ(ads->fullscreenCrossPromotion.Get(), promo.GetComponent<FullscreenCrossPromotionHandler>());
}

TEST_F(AdsLoaderTest, ThePauseMenuAsksForItsAdAndTheBannerFollowsPlay) {
  StartAds();
  RemoteSettings::Take(R"({"AdsAmount": 1})", "test", false);
  Hudscript& hud = GameObject::Create("Hud").AddComponent<Hudscript>();
  RunFor(3.1);  // the banner shows three seconds after the scene starts
  AdNetwork& banner = *AdNetwork::Get(0);
  EXPECT_TRUE(banner.bannerOnScreen());
  hud.OnPauseBtnPressed();
  EXPECT_EQ(Time::timeScale(), 0.f);
  // The event text begins with the play time, 3.1 seconds reading as 0:0:3. A prefix is compared,
  // so what follows the seconds is left open.
  EXPECT_EQ(Analytics::recentEvents().back().rfind("GamePaused_AtGameTime:0:0:3", 0), 0u);
  EXPECT_EQ(ads->PauseMenuAds_Counter, 1);
  EXPECT_EQ(OnScreenNetwork(), 0);
  EXPECT_FALSE(banner.bannerShown());
  AdNetwork::EndOnScreen(AdOutcome::Closed);
  hud.OnResumeBtnPressed();
  Step();
  EXPECT_TRUE(banner.bannerOnScreen());
  hud.OnRestart();
  EXPECT_EQ(ads->Pause_RestartAds_Counter, 1);
  EXPECT_FALSE(banner.bannerShown());
}

class DesktopAdsTest : public AdsTest {
 protected:
  // The platform is passed up because the base fixture builds its engine from it before a test
  // body runs.
  DesktopAdsTest() : AdsTest(RuntimePlatform::Desktop) {}
};

TEST_F(DesktopAdsTest, NoAdPathDoesAnythingButFreeCashStillMarksTheRewardPending) {
  StartAds();
  RunFor(3.0);
  LogCapture log;
  using Operation = void (AdsLoader::*)();
  const Operation operations[] = {&AdsLoader::PauseMenuAds, &AdsLoader::Pause_RestartAds, &AdsLoader::FreeCash,
                                  &AdsLoader::ShowProvider0_Only, &AdsLoader::ShowBanner};
  AdsLoader* facade = ads;
  for (Operation op : operations) (facade->*op)();
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_FALSE(log.Contains("No Ad"));
  EXPECT_FALSE(log.Contains("Ad not available"));
  // A desktop request leaves the counters at 0, unlike a phone request that finds no ad.
  EXPECT_EQ(ads->PauseMenuAds_Counter, 0);
  EXPECT_EQ(ads->FreeCash_Counter, 0);
  // The facade's FreeCash sets both marks although no video follows. The buttons in the next test
  // must leave kFreeCashKey at 0.
  EXPECT_EQ(PlayerPrefs::GetString(OnRewardedComplete::kIsFreeCashKey), "Yes");
  EXPECT_EQ(PlayerPrefs::GetInt(OnRewardedComplete::kFreeCashKey), 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(AdNetwork::Get(i)->initializeCalled()) << "network " << i;
}

// Off the phones the video buttons are not shown; a press that arrives
// anyway (a script) leaves nothing pending that a later video could pay.
TEST_F(DesktopAdsTest, VideoButtonsLeaveNothingPending) {
  StartAds();
  RunFor(3.0);
  EXPECT_FALSE(RewardButtons::VideosServed());
  const std::function<void()> presses[] = {
      [] { RewardButtons::WatchVideo(RewardButtons::kFreeCash); },
      [] { EXPECT_FALSE(RewardButtons::DoubleReward()); },
      [] { EXPECT_FALSE(RewardButtons::XDoubleReward(std::array<int, 1>{500}, 0)); },
      [] {
        RewardButtons::FreeCashAd();
        EXPECT_FALSE(RewardButtons::FreeCashVideo());
      },
  };
  for (const auto& press : presses) {
    // Toasts are counted anew for each press and the keys are read after each one, so a failure
    // points to the press that caused it and a later press cannot cover it up.
    const size_t toasts = Toast::history().size();
    press();
    EXPECT_EQ(Toast::history().size(), toasts);
    EXPECT_FALSE(AdNetwork::OnScreen());
    for (const char* key : {OnRewardedComplete::kFreeCashKey, OnRewardedComplete::kDoubleDailyRewardKey,
                            OnRewardedComplete::kSuccessRewardKey, OnRewardedComplete::kEarn1000Key})
      EXPECT_EQ(PlayerPrefs::GetInt(key), 0) << key;
  }
}

}  // namespace
}  // namespace fr::test
