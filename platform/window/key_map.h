// SDL scancodes and gamepad buttons to the game's key codes. Pure functions.
#pragma once

#include <optional>

#include "platform/input.h"

namespace fr {

std::optional<KeyCode> KeyForScancode(int scancode);
// Gamepad: A and the d-pad stand for the keys a player would press.
std::optional<KeyCode> KeyForPadButton(int button);

}  // namespace fr
