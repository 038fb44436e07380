// The ad walk-through scenes and the ad test panel: each action runs its
// placement on the ad facade, then loads the scene it leads to.
#include <gtest/gtest.h>

#include "ads/ads_loader.h"
#include "ads/test_calling.h"
#include "frontend/ad_walkthrough.h"
#include "scenes/ads_test_scene.h"
#include "scenes/frontend/walkthrough_scenes.h"
#include "scenes/run_objects.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

EngineConfig Phone() {
  EngineConfig c = EngineConfig::Quiet();
  c.platform = RuntimePlatform::Android;  // placements act only on a phone
  return c;
}

// The engine runs as a phone, since the placements do nothing elsewhere. The constructor registers
// the scenes that the actions lead to and creates the run objects before a test reads
// AdsLoader::instance.
class AdWalkthroughTest : public ::testing::Test {
 protected:
  AdWalkthroughTest() : engine_(Phone()) {
    RegisterWalkthroughScenes();
    RegisterAdsTestScene();
    SceneManager::RegisterScene("MainMenu", [](Scene&) {});
    CreateRunObjects();
  }
  void Step(int n = 1) { engine_.Step(1.0 / 60.0, n); }
  // Counts unscaled time, so it also ends at time scale 0. The 1e-9 keeps rounding in the summed
  // frame times from costing one frame more.
  void RunFor(double seconds) {
    const double until = Time::realtimeSinceStartup() + seconds - 1e-9;
    while (Time::realtimeSinceStartup() < until) engine_.Step(1.0 / 60.0);
  }
  std::string Active() const { return SceneManager::GetActiveScene()->name(); }
  // Loads the scene at once, runs one frame and returns the T found there. The scene must hold
  // one, as the pointer is dereferenced unchecked.
  template <class T>
  T& In(const char* scene) {
    engine_.LoadSceneNow(scene);
    Step();
    return *FindObjectOfType<T>();
  }
  Engine engine_;
};

TEST_F(AdWalkthroughTest, TheSplashWaitsThreeSecondsOfGameTime) {
  engine_.LoadSceneNow(WalkthroughScenes::kSplash);
  Time::SetTimeScale(0.f);
  // Four real seconds is more than the three the splash needs, so a splash that counted real time
  // would have left by now.
  RunFor(4.0);
  EXPECT_EQ(Active(), WalkthroughScenes::kSplash) << "game time: held while paused";
  Time::SetTimeScale(1.f);
  RunFor(3.1);
  EXPECT_EQ(Active(), WalkthroughScenes::kMainMenu);
}

TEST_F(AdWalkthroughTest, EachActionRunsItsPlacementThenLoadsTheNextScene) {
  struct Case {
    const char* from;
    std::function<void()> act;
    int32_t AdsLoader::*counter;  // the placement's counter (the game-over pair cross theirs)
    const char* to;
  };
  const Case cases[] = {
      {WalkthroughScenes::kMainMenu, [&] { In<MainMenuScripts>(WalkthroughScenes::kMainMenu).MainMenuPlay(); },
       &AdsLoader::MainMenu_Ads_Counter, WalkthroughScenes::kPause},
      {WalkthroughScenes::kPause, [&] { In<PauseMenuScript>(WalkthroughScenes::kPause).PauseMenuPlay(); },
       &AdsLoader::PauseMenuAds_Counter, WalkthroughScenes::kPause},
      {WalkthroughScenes::kPause, [&] { In<PauseMenuScript>(WalkthroughScenes::kPause).PauseMenu_HomePlay(); },
       &AdsLoader::Pause_HomeAds_Counter, WalkthroughScenes::kMainMenu},
      {WalkthroughScenes::kPause, [&] { In<PauseMenuScript>(WalkthroughScenes::kPause).Next_Scene(); },
       &AdsLoader::Pause_RestartAds_Counter, WalkthroughScenes::kGameOver},
      {WalkthroughScenes::kGameOver, [&] { In<GameOverScript>(WalkthroughScenes::kGameOver).GO_NextPlay(); },
       &AdsLoader::GameOver_NextAds_Counter, WalkthroughScenes::kMainMenu},
      {WalkthroughScenes::kGameOver, [&] { In<GameOverScript>(WalkthroughScenes::kGameOver).GO_RestartPlay(); },
       &AdsLoader::GameOver_HomeAds_Counter, WalkthroughScenes::kGameOver},
      {TestCalling::kTestScene, [&] { In<TestCalling>(TestCalling::kTestScene).LoadGameOver(); }, nullptr, "GameOver"},
  };
  // Two rows lead back to the scene they start from, so for them the scene name cannot tell a
  // reload from no load; the counter still shows that the placement ran.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    // Taken before act(), which loads a scene itself through In(); the facade has to outlive that
    // load for the counter to be read afterwards.
    AdsLoader& ads = *AdsLoader::instance.Get();
    const int32_t before = c.counter ? ads.*c.counter : 0;
    c.act();
    if (c.counter) {
      // Each counter runs through 0 to 3 and wraps: a 3 becomes (3 + 1) % 4 = 0.
      EXPECT_EQ(ads.*c.counter, (before + 1) % 4);
    }
    Step(3);
    EXPECT_EQ(Active(), c.to);
  }
}

}  // namespace
}  // namespace fr
