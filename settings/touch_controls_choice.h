// The pause menu's TOUCH CONTROLS row: AUTO, ALWAYS or NEVER, the choice the
// settings screen also makes (TouchControls' preference key), written as soon
// as it is pressed and in force at once. The row shows the stored choice
// whenever the menu opens. Built off the phone platforms only (a phone always
// shows its controls). Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class TouchControlsChoice : public Component, public SceneFieldOwner {
 public:
  // Scene-supplied: the highlight of each choice, in the order of TouchControls::Mode.
  SceneRefs<GameObject, 3> highlights{this, "highlights"};

  void OnEnable() override;
  // A choice's action: MODE (0 AUTO, 1 ALWAYS, 2 NEVER) stored and shown;
  // any other number is logged and changes nothing.
  void Choose(int mode);

 private:
  void Show(int mode);
};

}  // namespace fr
