// The keys panel the settings screen opens on a computer: one row for each
// driving action (its name and a button showing its key), a status line, the
// gamepad's rumble switch, RESET KEYS and CLOSE, in a modal panel over the
// settings. Built hidden; switching its root on opens it. Main thread only,
// while a scene is built.
#pragma once

#include <array>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "settings/key_bindings_panel.h"

namespace fr::settings {

struct KeyBindingsScreen {
  Ref<GameObject> root;  // hidden; switch on to open
  Ref<KeyBindingsPanel> panel;
  std::array<Ref<Button>, kDriveActionCount> keyButtons;  // index = DriveAction
  Ref<Toggle> rumbleToggle;
  Ref<Button> resetButton, closeButton;
};

KeyBindingsScreen AddKeyBindingsScreen(Transform* canvas, std::string name = "Keys");

}  // namespace fr::settings
