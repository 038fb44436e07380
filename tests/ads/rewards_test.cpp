// What finished rewarded videos pay, from each button through a network to
// the reward receiver.
#include <array>

#include "ads/daily_prize.h"
#include "ads/reward_buttons.h"
#include "missions/hudscript.h"
#include "missions/trigger_detection.h"
#include "platform/toast.h"
#include "tests/ads/ads_fixture.h"

namespace fr::test {
namespace {

using K = OnRewardedComplete;

// Starts every test with the ads loaded and 500 in the wallet, so the expected balances below are
// 500 plus whatever was paid.
class RewardsTest : public AdsTest {
 protected:
  void SetUp() override {
    StartAds();
    LoadEverything();
    GameData::SetCash(500);
  }
  int32_t Cash() const { return GameData::GetCash(); }
};

// Calls the receiver directly, with no video, so the stored keys alone decide the payment.
// FreeCash must be 1 for anything to be paid, and a non-zero GamePlayReward stops everything and
// leaves the keys as they were. Earn1000 replaces the plain 100 but adds to a doubled prize: 250 +
// 1000 = 1250. When both the daily and the mission key are set, only the daily one is paid and
// cleared, and the mission key stays 1.
TEST_F(RewardsTest, GiveRewardPaysExactlyWhatTheKeysSay) {
  struct Case {
    const char* what;
    int32_t gamePlayReward, freeCash, doubleDaily, earn1000, success;
    int32_t paid;
    int32_t freeCashAfter, doubleDailyAfter, successAfter;
  } cases[] = {
      {"free cash", 0, 1, 0, 0, 0, 100, 0, 0, 0},
      {"double daily prize", 0, 1, 1, 0, 0, 250, 0, 0, 0},
      {"double mission reward", 0, 1, 0, 0, 1, 1000, 0, 0, 0},
      {"double daily prize and 1000", 0, 1, 1, 1, 0, 1250, 0, 0, 0},
      {"mission reward and 1000", 0, 1, 0, 1, 1, 2000, 0, 0, 0},
      {"1000 alone: not 1100", 0, 1, 0, 1, 0, 1000, 0, 0, 0},
      {"daily prize wins over the mission bonus", 0, 1, 1, 0, 1, 250, 0, 0, 1},
      {"an unknown daily value pays nothing from step 3", 0, 1, 2, 0, 0, 0, 0, 2, 0},
      {"nothing pending", 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"GamePlayReward set blocks it all", 7, 1, 1, 1, 1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::SetInt(K::kGamePlayRewardKey, c.gamePlayReward);
    PlayerPrefs::SetInt(K::kFreeCashKey, c.freeCash);
    PlayerPrefs::SetInt(K::kDoubleDailyRewardKey, c.doubleDaily);
    PlayerPrefs::SetInt(K::kEarn1000Key, c.earn1000);
    PlayerPrefs::SetInt(K::kSuccessRewardKey, c.success);
    // The amounts behind the two doubled rewards: 250 for the daily prize and 1000 for the
    // mission. They are set again for each case, like the wallet, so no row depends on the one
    // before.
    PlayerPrefs::SetInt(DailyPrize::kDailyRewardKey, 250);
    PlayerPrefs::SetInt(K::kSucRewardKey, 1000);
    GameData::SetCash(500);
    OnRewardedComplete::instance.Get()->GiveReward();
    EXPECT_EQ(Cash() - 500, c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt(K::kFreeCashKey), c.freeCashAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(K::kDoubleDailyRewardKey), c.doubleDailyAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(K::kSuccessRewardKey), c.successAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(K::kEarn1000Key), c.earn1000) << "Earn1000 stays as it was";
  }
}

TEST_F(RewardsTest, FreeCashPaysAHundredOnceAndASecondVideoPaysNothing) {
  RewardButtons::WatchVideo(RewardButtons::kFreeCash);
  EXPECT_EQ(PlayerPrefs::GetString(K::kCashExtrasKey), "FreeCash");
  ASSERT_EQ(OnScreenNetwork(), 0);  // FreeCashSequence 0, 1, 2, 3 at counter 0
  EXPECT_EQ(Cash(), 500) << "nothing is paid before the video ends";
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 600);
  EXPECT_EQ(PlayerPrefs::GetInt(K::kFreeCashKey), 0);
  // The first payment cleared the FreeCash key, so this finished video finds no pending request
  // and the wallet stays at 600.
  ads->ShowProvider1Rewarded();  // a video nobody asked a reward for
  ASSERT_EQ(OnScreenNetwork(), 1);
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 600);
}

TEST_F(RewardsTest, ThePauseMenusThousandPaysAThousandAndTheNextFreeCashClearsIt) {
  RewardButtons::FreeCashAd();
  ASSERT_TRUE(RewardButtons::FreeCashVideo());
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 1500) << "1000, not 1100";
  // Paying does not clear Earn1000. It stays 1 until the next FREE CASH press sets it to 0 before
  // its video starts. Without that reset the second video would pay 1000 again and end at 2500
  // instead of 1600.
  EXPECT_EQ(PlayerPrefs::GetInt(K::kEarn1000Key), 1);
  RunFor(3.0);
  RewardButtons::WatchVideo(RewardButtons::kFreeCash);
  EXPECT_EQ(PlayerPrefs::GetInt(K::kEarn1000Key), 0);
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 1600);
}

TEST_F(RewardsTest, TheMissionCompletePanelDoublesTheMissionReward) {
  GameObject& hudObject = GameObject::Create("Hud");
  Hudscript& hud = hudObject.AddComponent<Hudscript>();
  // The stored mission number is used directly as the index into rewardCoin, so 4 picks
  // rewardCoin[4]. The press stores twice that amount before the video, and the payment reads it
  // from there.
  PlayerPrefs::SetInt(TriggerDetection::kMissionNumKey, 4);
  hud.XDoubleReward();
  EXPECT_EQ(PlayerPrefs::GetInt(K::kSucRewardKey), 2 * hud.rewardCoin[4]);
  EXPECT_EQ(PlayerPrefs::GetInt(K::kSuccessRewardKey), 1);
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 500 + 2 * hud.rewardCoin[4]);

  RunFor(3.0);
  // An index past the reward table must be refused before any state changes: no video opens,
  // FreeCash stays 0 and the log says why.
  PlayerPrefs::SetInt(TriggerDetection::kMissionNumKey, 9);  // no such mission
  LogCapture log;
  hud.XDoubleReward();
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_EQ(PlayerPrefs::GetInt(K::kFreeCashKey), 0);
  EXPECT_TRUE(log.Contains("no reward"));
}

// The claim pays the prize at once, and the doubling video pays the same amount a second time, so
// the wallet ends at 500 + 2 * prize. DoubleReward is the press that opens the video.
TEST_F(RewardsTest, TheDoubledDailyPrizePaysTheLastClaimAgain) {
  std::time_t now = 1'750'000'000;
  DailyRewards calendar(DailyPrize::Prizes(), [&] { return now; });
  ASSERT_TRUE(DailyPrize::Claim(calendar));
  const int32_t prize = DailyPrize::Prizes()[0].reward;
  EXPECT_EQ(Cash(), 500 + prize);
  RewardButtons::WatchVideo(RewardButtons::kDoubleDailyReward);  // only records the kind
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_EQ(PlayerPrefs::GetString(K::kCashExtrasKey), "DoubleDailyReward");
  RewardButtons::DoubleReward();
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 500 + 2 * prize);
  EXPECT_EQ(PlayerPrefs::GetInt(K::kDoubleDailyRewardKey), 0);
}

// Presses each button with the internet off and compares the whole preference store before and
// after, so a key written too early shows up whatever its name.
TEST_F(RewardsTest, OfflineButtonsShowTheirToastAndChangeNoKey) {
  Application::SetInternetReachable(false);
  const auto before = engine_.prefs().All();
  struct Case {
    std::function<void()> press;
    const char* toast;
  } cases[] = {
      {[] { RewardButtons::WatchVideo(RewardButtons::kFreeCash); }, "No Internet Connection"},
      {[] { RewardButtons::WatchVideo(RewardButtons::kDoubleDailyReward); }, "No Internet Connection"},
      {[] { RewardButtons::WatchVideo("Other"); }, "No Internet Connection"},
      {[] { RewardButtons::DoubleReward(); }, "No Internet"},
      {[] { RewardButtons::XDoubleReward(std::array<int, 1>{500}, 0); }, "No Internet"},
      {[] { RewardButtons::FreeCashAd(); }, ""},
      {[] { RewardButtons::FreeCashAdComplete(); }, ""},
  };
  // An empty toast text marks a button that stays silent, so the history must not grow for it. For
  // the others it grows by exactly one.
  for (const Case& c : cases) {
    const size_t toasts = Toast::history().size();
    c.press();
    EXPECT_EQ(Toast::history().size(), toasts + (*c.toast ? 1 : 0));
    if (*c.toast) {
      EXPECT_EQ(Toast::current(), c.toast);
    }
  }
  EXPECT_EQ(engine_.prefs().All(), before);
  EXPECT_FALSE(AdNetwork::OnScreen());
}

// Each network's finished video pays the button that brought it up, once.
TEST_F(RewardsTest, EveryNetworksFinishedVideoPaysItsButtonOnce) {
  for (int network = 0; network < AdNetworksConfig::kNetworkCount; ++network) {
    SCOPED_TRACE(network);
    // All four slots name the same network, so the one under test comes up wherever the sequence
    // counter stands after the earlier rounds.
    ads->FreeCashSequence = {network, network, network, network};
    GameData::SetCash(500);
    LogCapture log;
    RewardButtons::WatchVideo(RewardButtons::kFreeCash);
    ASSERT_EQ(OnScreenNetwork(), network);
    WatchToTheEnd();
    EXPECT_EQ(Cash(), 600);
    EXPECT_EQ(PlayerPrefs::GetInt(K::kFreeCashKey), 0);
    // Both positions start at -1. Requiring paid >= 0 and then paid < logged also proves that the
    // event line was found, since a logged of -1 would fail the comparison.
    if (network == FilesAdsManager::kNetwork) {
      // The files network pays before it logs its rewarded event.
      int paid = -1, logged = -1, i = 0;
      for (const LogLine& l : log.Lines()) {
        if (l.text.rfind("Rewarded video paid", 0) == 0) paid = i;
        if (l.text.find("RewardedVideoAdRewardedEvent() placement: DefaultRewardedVideo") != std::string::npos)
          logged = i;
        ++i;
      }
      ASSERT_GE(paid, 0);
      EXPECT_LT(paid, logged);
    }
    RunFor(3.0);
  }
}

// A rewarded video is paid first, which uses up the pending request. The interstitial that follows
// on the same provider must add nothing, and isNative is true only while it is up.
TEST_F(RewardsTest, ProviderTwosInterstitialVideoPaysNothing) {
  RewardButtons::WatchVideo(RewardButtons::kFreeCash);
  WatchToTheEnd();
  ASSERT_EQ(Cash(), 600);
  RunFor(3.0);
  ASSERT_TRUE(Provider2Ads::_ShowAd(Provider2Ads::kVideoPlacement));
  EXPECT_TRUE(Provider2Ads::instance.Get()->isNative);
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 600) << "a finished \"video\" pays nothing";
  EXPECT_FALSE(Provider2Ads::instance.Get()->isNative);
  // The result callbacks of a show with them.
  RunFor(3.0);
  std::vector<std::string> calls;
  Provider2Ads::ShowAd(
      Provider2Ads::kRewardedPlacement, [&] { calls.push_back("finished"); }, [&] { calls.push_back("skipped"); },
      [&] { calls.push_back("failed"); }, [&] { calls.push_back("continue"); });
  // A skipped show calls the skipped callback and then the continue one. The finished and failed
  // callbacks must stay silent.
  AdNetwork::EndOnScreen(AdOutcome::Skipped);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"skipped", "continue"}));
}

// A paying text has three parts split by '|', with a number in the middle, whole or decimal. A
// lacking third part, an empty or non-numeric amount, or another message name does not pay.
TEST(Provider1Messages, OnlyAWellFormedRewardTextPays) {
  struct Case {
    const char* text;
    bool pays;
  } cases[] = {{"REWARDAPPROVEDINFO|10|coins", true},
               {"REWARDAPPROVEDINFO|2.5|coins", true},
               {"REWARDAPPROVEDINFO|10", false},
               {"REWARDAPPROVEDINFO", false},
               {"REWARDAPPROVEDINFO|ten|coins", false},
               {"REWARDAPPROVEDINFO||coins", false},
               {"INTERSTITIALLOADED", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPayingRewardMessage(c.text), c.pays) << c.text;
}

TEST_F(RewardsTest, AFinishedVideoNoButtonAskedForPaysNothing) {
  // Pending keys with no video of this run behind them (a report out of nowhere).
  PlayerPrefs::SetInt(K::kFreeCashKey, 1);
  // This text is well formed and would count as a paying message, and FreeCash is set, yet the
  // wallet must stay at 500. The pending key alone is not enough without a button press in this
  // run, whether the report comes as a message or from a video that really finished.
  Provider1Ads::instance.Get()->onProvider1EventReceived("REWARDAPPROVEDINFO|10|coins");
  ads->ShowProvider3Rewarded();
  ASSERT_EQ(OnScreenNetwork(), 3);
  WatchToTheEnd();
  EXPECT_EQ(Cash(), 500);
}

}  // namespace
}  // namespace fr::test
