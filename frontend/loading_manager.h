// The held loader: loads a scene in the background behind a loading screen
// and lets it replace the current one only when the player presses the load
// button. One per scene that needs it, on that scene's loading panel; the
// newest one created is LoadingManager::instance.
//
// How a screen starts a held load (the garage's Play, the mode cards, Back,
// the pause menu's Restart and Garage):
//
//   LoadingManager::ShowAndLoad(loadingPanel, "ModeSelect");
//
// which shows LOADINGPANEL (its LoadingManager wakes and takes the instance
// slot) and then calls LoadLevel("ModeSelect") on LoadingManager::instance.
// It returns false, with a log line, when no loader exists. The same by hand:
//
//   panel->SetActive(true);
//   if (LoadingManager* lm = LoadingManager::instance.Get()) lm->LoadLevel("ModeSelect");
//
// While the scene loads the bar and the percentage follow the engine's
// progress (0.45 shows "50 %"); at 0.9 they read "100 %", LoadButton is
// shown and loadImage hidden, and the loader waits as long as it takes.
// LoadButton calls SwitchScene, and the new scene replaces this one at the
// end of that frame. A load, once started, is never cancelled. The scene
// builds the panel with scenes/frontend/loader_screens.h.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "frontend/loading_display.h"
#include "kernel/scene_flow.h"

namespace fr {

class LoadingManager : public LoadingDisplay, public SetAtCreation<LoadingManager>, public HeldSceneLoader {
 public:
  // Scene-supplied. LoadButton starts hidden and calls SwitchScene.
  SceneRef<Button> LoadButton{this, "LoadButton"};
  SceneRef<GameObject> loadImage{this, "loadImage"};

  // The held load under way, released by SwitchScene.
  std::shared_ptr<AsyncOperation> operation;

  // Shows PANEL (when set) and starts the held load of SCENENAME on the
  // instance (LoadBehindLoader). False, with a log line, when there is no loader.
  static bool ShowAndLoad(Ref<GameObject> panel, const std::string& sceneName);

  void Awake() override;

  // Starts the held load of SCENENAME (routine LoadAsynchronously).
  void LoadLevel(std::string sceneName) override;
  // Lets the held scene become active. Nothing happens without a load.
  void SwitchScene();
  // A load that switches as soon as it is ready, with the same bar and text.
  void LoadLevelSplash(std::string sceneName);

  Routine LoadAsynchronously(std::string sceneName);

 protected:
  void OnReady(AsyncOperation& op) override;

 private:
  Routine LoadAsynchronouslySplash(std::string sceneName);
};

}  // namespace fr
