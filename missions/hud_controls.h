// What the HUD builder made, kept on the mission controller's object for the
// attract mode and scripts to find (FindObjectOfType<HudControls>()): the
// start buttons, the result panels' OK buttons, the driving controls and the
// wallet readout. Holds references only; main thread only.
#pragma once

#include <array>

#include "missions/mission_table.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class MissionCompleteAttributes;
class MissionFailedAttributes;

struct HudObjects {
  Ref<GameObject> canvas;          // the HUD canvas
  Ref<GameObject> controlsCanvas;  // on-screen driving controls (Hudscript::ControlsCanvas)
  // The Start buttons of the prompts, in mission-table order.
  std::array<Ref<Button>, kMissionCount> startButtons;
  Ref<Button> photoCloseButton;
  Ref<Button> completeOkButton, failedOkButton, timeupOkButton;
  Ref<Button> driftButton, gripButton, gameplayResetButton, missionResetButton;
  // Driving controls: held while the pointer is down on them.
  Ref<HoldButton> gas, brake, left, right, handbrake, nitro;
  Ref<Text> walletCash, walletDiamonds;
  Ref<MissionCompleteAttributes> completeAttributes;
  Ref<MissionFailedAttributes> failedAttributes;
};

class HudControls : public Component {
 public:
  HudObjects objects;
};

}  // namespace fr
