// The best run's readouts on the HUD: the split under the mission indicator
// (hidden between checkpoints) and the line against the best on the
// mission-complete panel, filled into GHOST. Main thread only; call while the
// scene is built, after the HUD.
#pragma once

#include "missions/ghost_recorder.h"
#include "missions/hudscript.h"

namespace fr::example {

void BuildGhostReadouts(Hudscript& hud, Transform* hudCanvas, GhostRecorder& ghost);

}  // namespace fr::example
