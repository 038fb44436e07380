#include "frontend/ad_walkthrough.h"

#include "frontend/ad_steps.h"

namespace fr {

void PlacementThenLoad(const char* placement, const char* scene) {
  if (placement) ads_step::Placement(placement);
  if (scene) SceneManager::LoadSceneAsync(scene);
}

void Splash::Start() { StartCoroutine(Wait()); }

Routine Splash::Wait() {
  co_await WaitForSeconds{kSeconds};
  PlacementThenLoad(nullptr, WalkthroughScenes::kMainMenu);
}

void MainMenuScripts::MainMenuPlay() { PlacementThenLoad("main menu", WalkthroughScenes::kPause); }

void PauseMenuScript::PauseMenuPlay() { PlacementThenLoad("pause menu", nullptr); }
void PauseMenuScript::PauseMenu_HomePlay() { PlacementThenLoad("pause home", WalkthroughScenes::kMainMenu); }
void PauseMenuScript::PauseMenu_RestartPlay() { PlacementThenLoad("pause restart", WalkthroughScenes::kPause); }
void PauseMenuScript::Next_Scene() { PlacementThenLoad("pause restart", WalkthroughScenes::kGameOver); }

void GameOverScript::GOHome() { PlacementThenLoad("game-over home", WalkthroughScenes::kMainMenu); }
void GameOverScript::GO_NextPlay() { PlacementThenLoad("game-over next", WalkthroughScenes::kMainMenu); }
void GameOverScript::GO_RestartPlay() { PlacementThenLoad("game-over restart", WalkthroughScenes::kGameOver); }

}  // namespace fr
