/*
 * Waits out the title, then hands the garage to the free loader, or loads it directly when there
 * is none.
 */
#include "frontend/scene_switch.h"

#include "frontend/new_loading.h"
#include "platform/prefs.h"

namespace fr {

void SceneSwitch::Start() { StartCoroutine(SwitchAfterTitle()); }

Routine SceneSwitch::SwitchAfterTitle() {
  co_await WaitForSecondsRealtime{kTitleSeconds};
  if (NewLoading* loader = NewLoading::instance.Get()) {
    loader->LoadLevel(kGarageScene);
  } else {
    Log::Error("The start scene has no free loader; loading the garage without a loading screen.");
    SceneManager::LoadScene(kGarageScene);
  }
  // Written on both paths, so the cover does not depend on the loader.
  PlayerPrefs::SetInt(kTabToContinueKey, 0);
}

}  // namespace fr
