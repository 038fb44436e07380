// The heads-up display of the gameplay scene: builds every HUD object under
// two canvases (the HUD and the on-screen driving controls), fills the mission
// controller's scene-supplied fields and wires the buttons to its operations.
// Laid out against the 1280 x 720 reference with corner anchors, so it reads
// at other window sizes too. Main thread only; call while the scene is built.
#pragma once

#include <array>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class Hudscript;
class MissionCompleteAttributes;
class MissionFailedAttributes;

// What the builder made, for the scene's wiring, scripts and the attract mode.
struct HudObjects {
  Ref<GameObject> canvas;          // the HUD canvas
  Ref<GameObject> controlsCanvas;  // on-screen driving controls (Hudscript::ControlsCanvas)
  // The Start buttons of the nine prompts, in mission-table order.
  std::array<Ref<Button>, 9> startButtons;
  Ref<Button> photoCloseButton;
  Ref<Button> completeOkButton, failedOkButton, timeupOkButton;
  Ref<Button> driftButton, gripButton, gameplayResetButton, missionResetButton;
  // Driving controls: held while the pointer is down on them.
  Ref<HoldButton> gas, brake, left, right, handbrake, nitro;
  Ref<Text> walletCash, walletDiamonds;  // the wallet's readout, kept up to date from GameData
  Ref<MissionCompleteAttributes> completeAttributes;
  Ref<MissionFailedAttributes> failedAttributes;
};

// Keeps what BuildHud made on a scene object, for the attract mode and
// scripts to find (FindObjectOfType<HudControls>()).
class HudControls : public Component {
 public:
  HudObjects objects;
};

// Builds the HUD under PARENT (nullptr: scene roots) and fills HUD's fields.
// When the vehicle package is present, a MobileDriveButtons on the controls
// canvas gets the driving controls and becomes Hudscript::GasButton.
HudObjects BuildHud(Hudscript& hud, Transform* parent = nullptr);

}  // namespace fr
