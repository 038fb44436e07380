/*
 * Each button action funnels into PlacementThenLoad, which takes the placement as a pointer to a
 * member function of the ad facade, so an action is just a pair of placement and scene. Either
 * half may be null: Splash, after its wait, passes no placement, and PauseMenuPlay passes no
 * scene.
 */
#include "frontend/ad_walkthrough.h"

#include "ads/ads_loader.h"

namespace fr {

void PlacementThenLoad(void (AdsLoader::*placement)(), const char* scene) {
  AdsLoader* ads = AdsLoader::instance.Get();
  // A missing facade skips only the placement. The scene load below does not depend on it, so the
  // flow goes on without ads.
  if (placement && ads) (ads->*placement)();
  if (scene) SceneManager::LoadSceneAsync(scene);
}

void Splash::Start() { StartCoroutine(Wait()); }

Routine Splash::Wait() {
  co_await WaitForSeconds{kSeconds};
  PlacementThenLoad(nullptr, WalkthroughScenes::kMainMenu);
}

void MainMenuScripts::MainMenuPlay() { PlacementThenLoad(&AdsLoader::MainMenu_Ads, WalkthroughScenes::kPause); }

void PauseMenuScript::PauseMenuPlay() { PlacementThenLoad(&AdsLoader::PauseMenuAds, nullptr); }
void PauseMenuScript::PauseMenu_HomePlay() {
  PlacementThenLoad(&AdsLoader::Pause_HomeAds, WalkthroughScenes::kMainMenu);
}
void PauseMenuScript::PauseMenu_RestartPlay() {
  PlacementThenLoad(&AdsLoader::Pause_RestartAds, WalkthroughScenes::kPause);
}
void PauseMenuScript::Next_Scene() { PlacementThenLoad(&AdsLoader::Pause_RestartAds, WalkthroughScenes::kGameOver); }

void GameOverScript::GOHome() { PlacementThenLoad(&AdsLoader::GameOver_HomeAds, WalkthroughScenes::kMainMenu); }
void GameOverScript::GO_NextPlay() { PlacementThenLoad(&AdsLoader::GameOver_NextAds, WalkthroughScenes::kMainMenu); }
void GameOverScript::GO_RestartPlay() {
  PlacementThenLoad(&AdsLoader::GameOver_RestartAds, WalkthroughScenes::kGameOver);
}

}  // namespace fr
