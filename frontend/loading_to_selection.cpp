/*
 * Starts the load on enable, then copies its progress into the bar once a frame until it is done.
 */
#include "frontend/loading_to_selection.h"

#include "platform/audio.h"

namespace fr {

void LoadingToSelection::OnEnable() {
  Time::SetTimeScale(1.f);
  AudioListener::SetVolume(0.f);
  StartCoroutine(LoadLevelWithBar());
}

Routine LoadingToSelection::LoadLevelWithBar() {
  async = SceneManager::LoadSceneAsync(kGarageScene);
  // Holding its own pointer keeps the operation alive if the public field is reassigned.
  const std::shared_ptr<AsyncOperation> op = async;
  while (!op->isDone()) {
    if (Image* bar = LoadingBar.Get()) bar->fillAmount = op->progress();
    co_await NextFrame{};
  }
}

}  // namespace fr
