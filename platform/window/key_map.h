// SDL scancodes to the game's key codes. Pure functions.
#pragma once

#include <optional>

#include "platform/input.h"

namespace fr {

std::optional<KeyCode> KeyForScancode(int scancode);

}  // namespace fr
