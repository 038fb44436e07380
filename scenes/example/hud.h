// The heads-up display of the gameplay scene: builds every HUD object under
// two canvases (the HUD and the on-screen driving controls) on the screen
// kit, fills the mission controller's scene-supplied fields and wires the
// buttons to its operations. Main thread only; call while the scene is built.
#pragma once

#include "missions/hud_controls.h"
#include "platform/engine.h"

namespace fr {

class Hudscript;

// Builds the HUD under PARENT (nullptr: scene roots) and fills HUD's fields;
// the controls canvas's MobileDriveButtons becomes Hudscript::GasButton.
HudObjects BuildHud(Hudscript& hud, Transform* parent = nullptr);

}  // namespace fr
