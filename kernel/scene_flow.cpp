/*
 * Shows the panel before reading the port, because the loader registers as it wakes; in the other
 * order the port could still be empty.
 */
#include "kernel/scene_flow.h"

namespace fr {

bool LoadBehindLoader(Ref<GameObject> panel, const std::string& sceneName) {
  if (GameObject* p = panel.Get()) p->SetActive(true);
  HeldSceneLoader* loader = Port<HeldSceneLoader>::Get();
  if (!loader) {
    Log::Error("No loading screen in this scene to load '" + sceneName +
               "' behind; give the scene a held loader panel (AddHeldLoaderScreen).");
    return false;
  }
  loader->LoadLevel(sceneName);
  return true;
}

}  // namespace fr
