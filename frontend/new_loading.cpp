#include "frontend/new_loading.h"

namespace fr {

void NewLoading::Awake() { ClaimInstance(this, InstancePolicy::NewestWins); }

void NewLoading::LoadLevel(std::string sceneName) { StartCoroutine(LoadAsynchronously(std::move(sceneName))); }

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
