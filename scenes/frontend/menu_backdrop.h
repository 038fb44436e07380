// The backdrops of the front-end menus.
// AddMenuBackdrop: a dark screen with a band of the game's orange and a
// faint road running away under the title.
#pragma once

#include "platform/engine.h"

namespace fr::frontend {

void AddMenuBackdrop(Transform* canvas);

// The backdrop of the main menu and the mode selection. In a window: the
// title's city at dusk behind a veil that keeps the menu readable, the city
// built by HOST (a component of the menu's canvas) on the frame after the
// menu's first, so the menu shows at once and the software rasterizer
// compiles the city's shaders a frame later. Headless: AddMenuBackdrop's.
void AddMenuStage(Transform* canvas, Component& host);

}  // namespace fr::frontend
