// The backdrop the front-end menus share: a dark screen with two bands of
// the game's orange and a faint road running away under the title.
#pragma once

#include "platform/engine.h"

namespace fr::frontend {

void AddMenuBackdrop(Transform* canvas);

}  // namespace fr::frontend
