// The free loader: the held loader's bar, percentage and animation, but the
// new scene becomes active as soon as it has loaded, without input. The start
// scene uses it for the garage. The newest one created is NewLoading::instance.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "frontend/loading_display.h"

namespace fr {

class NewLoading : public LoadingDisplay, public SetAtCreation<NewLoading> {
 public:
  std::shared_ptr<AsyncOperation> operation;

  void Awake() override;

  // Starts the free load of SCENENAME (routine LoadAsynchronously) and shows
  // the bar and the percentage, which the scene may keep hidden until then.
  void LoadLevel(std::string sceneName);
  // Lets the scene become active now; the load does this by itself when ready.
  void SwitchScene();

  Routine LoadAsynchronously(std::string sceneName);

 protected:
  void OnReady(AsyncOperation& op) override;
};

}  // namespace fr
