// The rendered scene behind the title: the first car of the roster parked on
// a plaza in the city at dusk, a low sun behind the towers and the street
// lamps lit, seen from a three-quarter front view. Built into the scene
// being built; nothing in it is interactive.
#pragma once

#include "platform/engine.h"

namespace fr::frontend {

void AddTitleStage();

// AddTitleStage on the frame after HOST's scene has drawn its first: the
// screen shows at once, and the software rasterizer compiles the city's
// programs a frame later, on a first start as on any other. A scene loaded
// in the background gets it once it is live, not the scene it replaces. The
// build dies with HOST if HOST goes first.
void AddTitleStageAfterFirstFrame(Component& host);

}  // namespace fr::frontend
