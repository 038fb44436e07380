// The best run's readouts on the HUD: the split under the mission indicator
// (hidden between checkpoints), the line against the best on the
// mission-complete panel, REPLAY on the complete and failed panels, and the
// replay's own "REPLAY" caption with SKIP. Filled into GHOST and REPLAY.
// Main thread only; call while the scene is built, after the HUD.
#pragma once

#include "missions/ghost_recorder.h"
#include "missions/ghost_replay.h"
#include "missions/hudscript.h"

namespace fr::example {

struct GhostReadouts {
  Ref<Button> completeReplay, failedReplay, skip;
};

GhostReadouts BuildGhostReadouts(Hudscript& hud, Transform* hudCanvas, GhostRecorder& ghost, GhostReplay& replay);

}  // namespace fr::example
