#include "frontend/new_loading.h"

namespace fr {

void NewLoading::Awake() { ClaimInstance(this, InstancePolicy::NewestWins); }

void NewLoading::LoadLevel(std::string sceneName) {
  // The bar and the percentage come up with the load; until then the animation plays alone.
  if (Slider* bar = loadingBar.Get()) bar->gameObject().SetActive(true);
  if (Text* text = loadingText.Get()) text->gameObject().SetActive(true);
  StartCoroutine(LoadAsynchronously(std::move(sceneName)));
}

void NewLoading::SwitchScene() {
  if (operation) operation->allowSceneActivation = true;
}

Routine NewLoading::LoadAsynchronously(std::string sceneName) {
  operation = SceneManager::LoadSceneAsync(sceneName);
  operation->allowSceneActivation = false;
  co_await FollowLoad(operation, true);
}

void NewLoading::OnReady(AsyncOperation& op) { op.allowSceneActivation = true; }

}  // namespace fr
