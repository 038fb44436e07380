// The mode selection, on the screen the scene builder makes.
#include <gtest/gtest.h>

#include "ads/on_rewarded_complete.h"
#include "frontend/loading_manager.h"
#include "frontend/mode_select_script.h"
#include "missions/hudscript.h"
#include "platform/analytics.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/toast.h"
#include "progress/game_data.h"
#include "scenes/frontend/mode_select_scene.h"
#include "scenes/run_objects.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// The constructor loads the screen and runs one frame, so each test starts with it in place. The
// run objects are created first because the screen calls on the ad facade. Loading the scene again
// refills script_, which is why the tests go through Script().
class ModeSelectTest : public test::EngineTest {
 protected:
  ModeSelectTest() {
    CreateRunObjects();  // the ad facade the video and the shop event go through
    for (const char* name : {"Example", "Garage"}) SceneManager::RegisterScene(name, [](Scene&) {});
    SceneManager::RegisterScene(kModeSelectScene, [this](Scene&) { script_ = BuildModeSelect().script; });
    engine_.LoadSceneNow(kModeSelectScene);
    Step();
  }
  ModeSelectScript& Script() { return *script_.Get(); }
  Ref<ModeSelectScript> script_;
};

// Traffic comes from the left and free from the right, both more than 1000 units away after the
// first frame. The movement runs on real time, so it must finish even at time scale 0.
TEST_F(ModeSelectTest, TheCardsSpringInWithinTheirTimeAtAnyTimeScale) {
  EXPECT_TRUE(Script().UnsetSceneFields().empty());
  RectTransform& traffic = *Script().trafficMode.Get();
  RectTransform& free = *Script().freeMode.Get();
  EXPECT_LT(traffic.anchoredPosition.x, -1000.f);
  EXPECT_GT(free.anchoredPosition.x, 1000.f);
  Time::SetTimeScale(0.f);
  RunFor(0.5);
  EXPECT_GT(traffic.anchoredPosition.x, -400.f) << "most of the way in half a second";
  RunFor(0.85);
  // Compared exactly: after 1.35 s the cards must rest on zero, not merely be close to it, so the
  // spring has to end by setting the final position.
  EXPECT_EQ(traffic.anchoredPosition, Vec2(0.f, 0.f));
  EXPECT_EQ(free.anchoredPosition, Vec2(0.f, 0.f));
}

TEST_F(ModeSelectTest, TheThreeCashLabelsFollowTheWalletOnTheNextFrame) {
  GameData::AddCash(1234);
  // The labels are refreshed by the frame, not by the change of cash, so they are read only after
  // a step.
  Step();
  EXPECT_EQ(Script().totalcoin.Get()->text, "1234");
  EXPECT_EQ(Script().shopcoin.Get()->text, "1234");
  EXPECT_EQ(Script().settingcoin.Get()->text, "1234");
  GameData::AddCash(-1000);
  Step();
  EXPECT_EQ(Script().totalcoin.Get()->text, "234");
  EXPECT_EQ(Script().shopcoin.Get()->text, "234");
  EXPECT_EQ(Script().settingcoin.Get()->text, "234");
}

TEST_F(ModeSelectTest, EachModeIsStoredAsItsHeldLoadStarts) {
  struct Case {
    // A pointer to the member function lets one loop run all three controls; each is called on the
    // script of the freshly loaded screen.
    void (ModeSelectScript::*op)();
    int scene;
    const char* to;
  };
  for (const Case c :
       {Case{&ModeSelectScript::OnTrafficMode, 1, "Example"}, Case{&ModeSelectScript::OnFreeMode, 0, "Example"},
        Case{&ModeSelectScript::OnBack, -1, "Garage"}}) {
    // The previous pass ended in another scene, so the screen has to be built again before its
    // script can be used.
    engine_.LoadSceneNow(kModeSelectScene);
    Step();
    // With the key gone, the default of -1 means "nothing stored". BACK must leave it so, while
    // the two modes write 1 and 0.
    PlayerPrefs::DeleteKey(Hudscript::kSceneKey);
    (Script().*c.op)();
    EXPECT_TRUE(Script().loading.Get()->activeSelf());
    // Read before any frame runs, since the mode has to be stored by the time the next scene is
    // built.
    EXPECT_EQ(PlayerPrefs::GetInt(Hudscript::kSceneKey, -1), c.scene);
    Step(3);
    LoadingManager* lm = LoadingManager::instance.Get();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), kModeSelectScene) << "held until the player goes on";
    // Releases the held load; until this click the mode screen stays active.
    ASSERT_TRUE(lm->LoadButton.Get()->Click());
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.to);
  }
}

TEST_F(ModeSelectTest, TheBackKeyClosesASidePanelFirstThenGoesBackToTheGarage) {
  auto pressBack = [&] {
    engine_.input().SetKey(KeyCode::Escape, true);
    Step();
    engine_.input().SetKey(KeyCode::Escape, false);
    Step();
  };
  const ModeSelectObjects* screen = FindSceneHandles<ModeSelectObjects>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->shopButton.Get(), nullptr) << "its one offer is a video";
  ASSERT_TRUE(screen->settingsButton.Get()->Click());
  GameObject* settings = screen->settings.root.Get();
  ASSERT_TRUE(settings && settings->activeSelf());
  pressBack();
  EXPECT_FALSE(settings->activeSelf());
  EXPECT_FALSE(Script().loading.Get()->activeSelf());
  // No side panel is left, so this press acts as BACK and shows the loading panel.
  pressBack();
  EXPECT_TRUE(Script().loading.Get()->activeSelf()) << "BACK: the garage loads behind the held loader";
}

TEST_F(ModeSelectTest, TheFreeCashVideoLeavesOnlyItsRewardPending) {
  // All four start at 1, so that clearing them, or leaving them alone, can be seen in the checks
  // below.
  for (const char* key : {OnRewardedComplete::kDoubleDailyRewardKey, OnRewardedComplete::kEarn1000Key,
                          OnRewardedComplete::kGamePlayRewardKey, OnRewardedComplete::kSuccessRewardKey})
    PlayerPrefs::SetInt(key, 1);
  // Stores the name of the reward and nothing more: no video is asked for, and the other pending
  // rewards keep their 1.
  Script().WatchVideo("DoubleDailyReward");
  EXPECT_EQ(PlayerPrefs::GetString(OnRewardedComplete::kCashExtrasKey), "DoubleDailyReward");
  EXPECT_FALSE(PlayerPrefs::HasKey(OnRewardedComplete::kFreeCashKey)) << "no video for the daily prize here";
  EXPECT_EQ(PlayerPrefs::GetInt(OnRewardedComplete::kEarn1000Key), 1);
  // An unknown name is ignored, so the name stored before it remains.
  Script().WatchVideo("Unknown");
  EXPECT_EQ(PlayerPrefs::GetString(OnRewardedComplete::kCashExtrasKey), "DoubleDailyReward");

  // The one name here that asks for a video. It replaces the stored name and sets the four other
  // rewards to 0, so that a finished video cannot pay out one left over from earlier.
  Script().WatchVideo("FreeCash");
  EXPECT_EQ(PlayerPrefs::GetString(OnRewardedComplete::kCashExtrasKey), "FreeCash");
  EXPECT_EQ(PlayerPrefs::GetString(OnRewardedComplete::kIsFreeCashKey), "Yes") << "the video is asked for";
  EXPECT_EQ(PlayerPrefs::GetInt(OnRewardedComplete::kFreeCashKey), 0) << "none plays here: nothing is pending";
  // The default of -1 makes sure that the keys were set to 0 and not just deleted.
  for (const char* key : {OnRewardedComplete::kDoubleDailyRewardKey, OnRewardedComplete::kEarn1000Key,
                          OnRewardedComplete::kGamePlayRewardKey, OnRewardedComplete::kSuccessRewardKey})
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;

  Script().OnShop();
  EXPECT_EQ(Analytics::recentEvents().back(), "ShopOpened_GameTime:0:0:0");
  Script().OnPrivacy("https://example.org/privacy");
  EXPECT_EQ(Application::openedUrls().back(), "https://example.org/privacy");
}

// Has an engine of its own because EngineTest fixes the configuration in its constructor, and the
// offline setting must be in place before the engine is built.
class OfflineModeSelectTest : public ::testing::Test {
 protected:
  static EngineConfig Offline() {
    EngineConfig c = EngineConfig::Quiet();
    c.offline = true;
    return c;
  }
  Engine engine_{Offline()};
};

TEST_F(OfflineModeSelectTest, WithoutInternetTheVideoSaysSoAndNothingIsStored) {
  SceneManager::RegisterScene("Garage", [](Scene&) {});
  Ref<ModeSelectScript> script;
  SceneManager::RegisterScene(kModeSelectScene, [&](Scene&) { script = BuildModeSelect().script; });
  engine_.LoadSceneNow(kModeSelectScene);
  engine_.Step();
  script.Get()->WatchVideo("FreeCash");
  EXPECT_EQ(Toast::current(), "No Internet Connection");
  // The connection is checked before anything is written: a failed request leaves no reward name
  // for a later video to pay out.
  EXPECT_FALSE(PlayerPrefs::HasKey(OnRewardedComplete::kCashExtrasKey));
}

}  // namespace
}  // namespace fr
