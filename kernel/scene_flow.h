// The scene flow's held load, as the screens start it: the held loader
// (LoadingManager) implements HeldSceneLoader and takes Port<HeldSceneLoader>
// when it wakes, so the newest loader shown is the one that loads.
//
//   LoadBehindLoader(loadingPanel, scene_names::kModeSelect);
//
// shows LOADINGPANEL (its loader wakes and takes the port), then starts the
// held load of the scene on the port's loader. Main thread only.
#pragma once

#include <string>

#include "kernel/port.h"

namespace fr {

class HeldSceneLoader {
 public:
  virtual ~HeldSceneLoader() = default;
  // Starts the held load of SCENENAME; the loader lets it in when the player presses on.
  virtual void LoadLevel(std::string sceneName) = 0;
};

// Shows PANEL (when set) and starts the held load of SCENENAME. False, with a
// log line, when no loader is registered.
bool LoadBehindLoader(Ref<GameObject> panel, const std::string& sceneName);

}  // namespace fr
