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
  const std::shared_ptr<AsyncOperation> op = operation;
  while (!op->isDone()) {
    ShowProgress(op->progress());
    if (op->progress() >= 0.9f) op->allowSceneActivation = true;
    co_await NextFrame{};
  }
}

}  // namespace fr
