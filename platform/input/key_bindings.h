// The keys that drive: one key of the player's choice for each driving action
// (stored, so a rebound key drives after a restart), plus the arrow that
// always works for the four directions. A key may serve one action only, and
// the keys the game keeps for itself (Escape, Return, Tab, F3, F11, the
// arrows, M, E, the camera's V and B) cannot be taken. The keyboard's
// driving, the on-screen controls' key hints and the settings' keys panel
// all read it here.
// Main thread only.
#pragma once

#include <array>
#include <string>

#include "platform/input.h"

namespace fr {

enum class DriveAction { Gas, Brake, Left, Right, Handbrake, Nitro, Reset };
inline constexpr int kDriveActionCount = 7;

class KeyBindings {
 public:
  static constexpr const char* kGasKeyKey = "KeyGas";
  static constexpr const char* kBrakeKeyKey = "KeyBrake";
  static constexpr const char* kLeftKeyKey = "KeyLeft";
  static constexpr const char* kRightKeyKey = "KeyRight";
  static constexpr const char* kHandbrakeKeyKey = "KeyHandbrake";
  static constexpr const char* kNitroKeyKey = "KeyNitro";
  static constexpr const char* kResetKeyKey = "KeyReset";

  struct ActionInfo {
    DriveAction action;
    const char* name;       // "GAS": what the keys panel calls it
    const char* prefKey;    // where the chosen key is stored, by its name ("w")
    KeyCode defaultKey;     // the key of a fresh install
    KeyCode fixedKey;       // the arrow that always works too, or None
  };
  static const std::array<ActionInfo, kDriveActionCount>& Actions();
  static const ActionInfo& Info(DriveAction action);

  // The bound key: the stored one, or the default when none is stored or the
  // stored text is not a key this game can bind.
  static KeyCode Key(DriveAction action);
  // True while the bound key or the fixed arrow is held.
  static bool Held(DriveAction action);
  // "W / ↑", "SPACE", "N": what the on-screen control's hint shows.
  static std::string Hint(DriveAction action);
  // "W", "SPACE", "F5", "↑".
  static std::string KeyLabel(KeyCode key);

  enum class Refusal { None, Reserved, Taken };
  struct RebindResult {
    Refusal refusal = Refusal::None;
    DriveAction takenBy = DriveAction::Gas;  // with Refusal::Taken
  };
  // Binds KEY to ACTION and stores it, unless KEY is reserved or serves
  // another action (then nothing changes). Binding an action's own key again
  // is accepted.
  static RebindResult Rebind(DriveAction action, KeyCode key);
  // Every action back to its default key (the stored choices are deleted).
  static void ResetToDefaults();
  static bool IsReserved(KeyCode key);
};

}  // namespace fr
