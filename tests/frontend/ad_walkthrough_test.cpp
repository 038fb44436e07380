// The ad walk-through scenes and the ad test panel: each action reaches its
// placement, then the scene it leads to.
#include <gtest/gtest.h>

#include "frontend/ad_walkthrough.h"
#include "frontend/test_calling.h"
#include "scenes/frontend/walkthrough_scenes.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

class AdWalkthroughTest : public test::EngineTest {
 protected:
  AdWalkthroughTest() {
    RegisterWalkthroughScenes();
    SceneManager::RegisterScene("MainMenu", [](Scene&) {});
  }
  std::string Active() const { return SceneManager::GetActiveScene()->name(); }
  template <class T>
  T& In(const char* scene) {
    engine_.LoadSceneNow(scene);
    Step();
    return *FindObjectOfType<T>();
  }
};

TEST_F(AdWalkthroughTest, TheSplashWaitsThreeSecondsOfGameTime) {
  engine_.LoadSceneNow(WalkthroughScenes::kSplash);
  Time::SetTimeScale(0.f);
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
    const char* placement;
    const char* to;
  };
  const Case cases[] = {
      {WalkthroughScenes::kMainMenu, [&] { In<MainMenuScripts>(WalkthroughScenes::kMainMenu).MainMenuPlay(); },
       "main menu", WalkthroughScenes::kPause},
      {WalkthroughScenes::kPause, [&] { In<PauseMenuScript>(WalkthroughScenes::kPause).PauseMenuPlay(); }, "pause menu",
       WalkthroughScenes::kPause},
      {WalkthroughScenes::kPause, [&] { In<PauseMenuScript>(WalkthroughScenes::kPause).PauseMenu_HomePlay(); },
       "pause home", WalkthroughScenes::kMainMenu},
      {WalkthroughScenes::kPause, [&] { In<PauseMenuScript>(WalkthroughScenes::kPause).Next_Scene(); }, "pause restart",
       WalkthroughScenes::kGameOver},
      {WalkthroughScenes::kGameOver, [&] { In<GameOverScript>(WalkthroughScenes::kGameOver).GO_NextPlay(); },
       "game-over next", WalkthroughScenes::kMainMenu},
      {WalkthroughScenes::kGameOver, [&] { In<GameOverScript>(WalkthroughScenes::kGameOver).GO_RestartPlay(); },
       "game-over restart", WalkthroughScenes::kGameOver},
      {TestCalling::kTestScene, [&] { In<TestCalling>(TestCalling::kTestScene).LoadScene("GameOver"); }, nullptr,
       "GameOver"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement ? c.placement : c.to);
    LogCapture log;
    c.act();
    if (c.placement) {
      EXPECT_TRUE(log.Contains("Ad placement '" + std::string(c.placement) + "'"));
    }
    Step(3);
    EXPECT_EQ(Active(), c.to);
  }
}

}  // namespace
}  // namespace fr
