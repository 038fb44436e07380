// Every rewarded button against every way its video can end: the wallet
// changes by exactly the promise only when the button's own video finishes,
// the offer is used up only then, and nothing a button asked for is paid by
// another button's video afterwards.
#include <ctime>
#include <functional>
#include <memory>

#include "ads/daily_prize.h"
#include "ads/reward_buttons.h"
#include "missions/hudscript.h"
#include "missions/trigger_detection.h"
#include "platform/daily_rewards.h"
#include "tests/ads/ads_fixture.h"

namespace fr::test {
namespace {

using K = OnRewardedComplete;

// A phone run on DIR: the run's objects over the default networks, loaded.
class Phone {
 public:
  // The store on disk, so a later run on DIR finds what this one wrote.
  static EngineConfig OnDisk(const TempDir& dir) {
    EngineConfig c = AdsEngineConfig(dir, RuntimePlatform::Android);
    c.inMemoryPrefs = false;
    return c;
  }

  explicit Phone(const TempDir& dir) : engine_(OnDisk(dir)) {
    RunSettings::Set("Provider2AdId", "sim-playfield-0001");
    SceneManager::RegisterScene("Blank", [](Scene&) {});
    engine_.LoadSceneNow("Blank");
    InstallAdNetworks(engine_, {});
    CreateRunObjects();
    RunFor(3.0);
  }
  void Step() { engine_.Step(AdsTest::kDt); }
  void RunFor(double seconds) {
    const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < until) Step();
  }
  void UntilNoAd() {
    for (int i = 0; i < 3600 && AdNetwork::OnScreen(); ++i) Step();
    Step();
  }

 private:
  Engine engine_;
};

// What each button offers, how it is pressed and what it promises.
struct RewardButton {
  const char* name;
  // Makes the offer there (a claim to double, a completed mission's panel).
  std::function<void()> offer;
  std::function<void()> press;
  std::function<int32_t()> promise;
  // Whether the offer still stands.
  std::function<bool()> offered;
  bool usedUpByPaying;
};

std::time_t FixedNow() { return 1'750'000'000; }

bool MissionPanelUp() {
  const Hudscript* hud = Hudscript::Instance();
  const GameObject* panel = hud ? hud->MissionCompletePanel.Get() : nullptr;
  return panel && panel->activeSelf();
}

const RewardButton kButtons[] = {
    {"FREE CASH (garage, shops, mode selection)", [] {}, [] { RewardButtons::WatchVideo(RewardButtons::kFreeCash); },
     [] { return K::kFreeCashAmount; }, [] { return true; }, false},
    {"DOUBLE IT",
     [] {
       DailyRewards calendar(DailyPrize::Prizes(), &FixedNow);
       ASSERT_TRUE(DailyPrize::Claim(calendar));
     },
     [] { DailyPrize::DoubleLastPrize(); }, [] { return PlayerPrefs::GetInt(DailyPrize::kDailyRewardKey, 0); },
     [] { return DailyPrize::DoubleOffered(); }, true},
    {"2X REWARD",
     [] {
       GameObject& hud = GameObject::Create("Hud");
       GameObject& panel = GameObject::Create("Mission Complete");
       hud.AddComponent<Hudscript>().MissionCompletePanel = Ref<GameObject>(panel);
       PlayerPrefs::SetInt(TriggerDetection::kMissionNumKey, 4);
     },
     [] { Hudscript::Instance()->XDoubleReward(); }, [] { return 2 * MissionRewards()[4]; }, &MissionPanelUp, true},
    {"the pause menu's 1000", [] {},
     [] {
       RewardButtons::FreeCashAd();
       RewardButtons::FreeCashVideo();
     },
     [] { return K::kEarn1000Amount; }, [] { return true; }, false},
};

enum class End { Finish, Skip, Fail, Close, NetworkOff, Kill };
constexpr const char* kEndNames[] = {"finish", "skip", "fail", "close", "network off", "kill"};

// Plays the pause menu's 1000 (or, for that button, FREE CASH) to its end:
// what it pays must be its own promise and nothing left from before.
void AnotherButtonPaysOnlyItsOwn(Phone& phone, const RewardButton& button) {
  const bool thousand = &button == &kButtons[3];
  const int32_t before = GameData::GetCash();
  (thousand ? kButtons[0] : kButtons[3]).press();
  ASSERT_TRUE(AdNetwork::OnScreen());
  phone.UntilNoAd();
  EXPECT_EQ(GameData::GetCash() - before, thousand ? K::kFreeCashAmount : K::kEarn1000Amount)
      << "the next video paid into another button's";
  phone.RunFor(3.0);
}

TEST(RewardOffers, EachButtonPaysItsPromiseOnceAndOnlyForItsOwnFinishedVideo) {
  for (const RewardButton& button : kButtons) {
    for (int e = 0; e <= static_cast<int>(End::Kill); ++e) {
      const End end = static_cast<End>(e);
      SCOPED_TRACE(std::string(button.name) + " x " + kEndNames[e]);
      TempDir dir;
      auto phone = std::make_unique<Phone>(dir);
      button.offer();
      GameData::SetCash(500);
      const int32_t promise = button.promise();
      button.press();
      ASSERT_TRUE(AdNetwork::OnScreen());
      switch (end) {
        case End::Finish: break;
        case End::Skip: AdNetwork::EndOnScreen(AdOutcome::Skipped); break;
        case End::Fail: AdNetwork::EndOnScreen(AdOutcome::Failed); break;
        case End::Close: AdNetwork::EndOnScreen(AdOutcome::Closed); break;
        case End::NetworkOff: Application::SetInternetReachable(false); break;
        case End::Kill:
          phone->Step();
          phone.reset();  // the game ends with the video on screen
          phone = std::make_unique<Phone>(dir);
          break;
      }
      phone->UntilNoAd();
      Application::SetInternetReachable(true);
      const bool paid = end == End::Finish;
      EXPECT_EQ(GameData::GetCash() - 500, paid ? promise : 0);
      EXPECT_EQ(PlayerPrefs::GetInt(K::kFreeCashKey), 0) << "nothing is left pending";
      // The mission-complete panel is not kept across a restart; a daily claim is.
      const bool panelGone = end == End::Kill && &button == &kButtons[2];
      if (!panelGone) {
        EXPECT_EQ(button.offered(), !(paid && button.usedUpByPaying)) << "the offer afterwards";
      }
      phone->RunFor(3.0);
      AnotherButtonPaysOnlyItsOwn(*phone, button);
      if (!paid && !panelGone) {
        // The offer left standing still pays its full promise.
        const int32_t before = GameData::GetCash();
        button.press();
        phone->UntilNoAd();
        EXPECT_EQ(GameData::GetCash() - before, promise) << "the offer taken again";
      }
    }
  }
}

}  // namespace
}  // namespace fr::test
