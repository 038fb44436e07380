// The start scene's timer: 3 s of real time after it starts (so a time scale
// of 0 does not hold it), the free loader loads "Garage" and "tabtoContinue"
// is set to 0, so the garage opens behind its tap-to-continue cover.
// Main thread only.
#pragma once

#include "kernel/pref_keys.h"
#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

class SceneSwitch : public Component {
 public:
  // 0: the garage shows its tap-to-continue cover; 1: it skips it.
  static constexpr const char* kTabToContinueKey = pref_keys::kTabToContinueKey;
  static constexpr const char* kGarageScene = scene_names::kGarage;
  static constexpr float kTitleSeconds = 3.f;

  void Start() override;

 private:
  Routine SwitchAfterTitle();
};

}  // namespace fr
