// The keys panel of the settings: each driving action with its key, rebound
// by choosing the action and pressing the new key (Escape cancels); a key the
// game keeps for itself or one another action uses is refused with a line
// saying why; RESET KEYS brings back the defaults; and the gamepad's rumble
// switched on or off. Every change is stored at once, so it holds after a
// restart. The component sits on the panel's root (built hidden by
// scenes/settings/key_bindings_screen.h); switching the root on shows the
// keys as stored. Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace fr {

class KeyBindingsPanel : public Component, public SceneFieldOwner {
 public:
  // What the status line says.
  static constexpr const char* kPressAKey = "Press the new key (Escape keeps the old one)";
  static constexpr const char* kKeptForTheGame = "That key is kept for the game; choose another";
  static constexpr const char* kAlreadyUsed = "That key already drives something else; choose another";

  // Scene-supplied.
  SceneRefs<Text, kDriveActionCount> keyLabels{this, "keyLabels"};  // index = DriveAction
  SceneRef<Text> status{this, "status"};                            // what happened last
  SceneRef<Toggle> rumbleToggle{this, "rumbleToggle"};

  void OnEnable() override;
  void Update() override;

  // The row buttons: the next key pressed binds ACTION (a DriveAction index).
  void StartRebind(int action);
  // The wait for a new key ends with the old key kept (Escape, the back key).
  void CancelRebind();
  void ResetKeys();
  void SetRumble(bool on);
  // The action waiting for its key, or -1.
  int waitingFor() const { return waiting_; }

 private:
  void Refresh();
  void Say(std::string line);
  int waiting_ = -1;
};

}  // namespace fr
