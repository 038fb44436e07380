// The settings screen the main menu and the garage open: sliders for the
// click and music volumes, the steering input, the graphics quality and (off
// the phone platforms) the touch controls as three highlighted choices each,
// the language row and SAVE / CANCEL, in a
// modal panel that shrinks to fit 4:3 windows. Built hidden; switching its
// root on opens it (GameSettingsManager then reads the store), and SAVE or
// CANCEL closes it. Main thread only, while a scene is built.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/settings/key_bindings_screen.h"
#include "settings/game_settings_manager.h"

namespace fr::settings {

// The settings dialog's size; the keys panel over it is as large, so that it
// covers the settings whole.
inline constexpr Vec2 kSettingsScreenSize{960.f, 700.f};

struct SettingsScreen {
  Ref<GameObject> root;  // hidden; kit::SetActive(root, true) opens it
  Ref<GameSettingsManager> manager;
  Ref<Slider> clickSlider, musicSlider;
  std::array<Ref<Button>, 3> controlsButtons;  // buttons, steering wheel, tilt
  std::array<Ref<Button>, 3> graphicsButtons;  // LOW, MEDIUM, HIGH
  std::array<Ref<Button>, 3> touchControlsButtons;  // off the phone platforms: AUTO, ALWAYS, NEVER
  Ref<Button> languageButton;                  // empty without OPENLANGUAGE
  Ref<Button> saveButton, cancelButton;
  Ref<Button> keysButton;  // off the phone platforms: opens KEYS
  KeyBindingsScreen keys;  // empty on the phone platforms
};

// Builds the screen under CANVAS. OPENLANGUAGE shows the scene's language
// panel; without one the language row is left out.
SettingsScreen AddSettingsScreen(Transform* canvas, std::function<void()> openLanguage = {},
                                 std::string name = "Settings");

}  // namespace fr::settings
