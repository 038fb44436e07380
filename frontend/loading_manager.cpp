/*
 * Starts background loads and lets FollowLoad drive the display. For a held load the shared
 * operation links the steps: LoadAsynchronously stores it, OnReady swaps the controls, and
 * SwitchScene releases it. The splash load is not stored there, so SwitchScene does not affect it.
 */
#include "frontend/loading_manager.h"

namespace fr {

bool LoadingManager::ShowAndLoad(Ref<GameObject> panel, const std::string& sceneName) {
  return LoadBehindLoader(panel, sceneName);
}

void LoadingManager::Awake() {
  ClaimInstance(this, InstancePolicy::NewestWins);
  Port<HeldSceneLoader>::Register(*this);
}

void LoadingManager::LoadLevel(std::string sceneName) { StartCoroutine(LoadAsynchronously(std::move(sceneName))); }

void LoadingManager::SwitchScene() {
  if (operation) operation->allowSceneActivation = true;
}

void LoadingManager::LoadLevelSplash(std::string sceneName) {
  StartCoroutine(LoadAsynchronouslySplash(std::move(sceneName)));
}

Routine LoadingManager::LoadAsynchronously(std::string sceneName) {
  operation = SceneManager::LoadSceneAsync(sceneName);
  // Cleared before the first wait, so the scene cannot take over until SwitchScene sets it.
  operation->allowSceneActivation = false;
  co_await FollowLoad(operation, true);
}

// Runs on every frame once the load is ready, so what it does must bear repeating.
void LoadingManager::OnReady(AsyncOperation&) {
  if (Button* b = LoadButton.Get()) b->gameObject().SetActive(true);
  if (GameObject* decoration = loadImage.Get()) decoration->SetActive(false);
}

Routine LoadingManager::LoadAsynchronouslySplash(std::string sceneName) {
  co_await FollowLoad(SceneManager::LoadSceneAsync(sceneName), false);
}

}  // namespace fr
