// Keys, pointer, axes, the gamepad and the device's tilt. The window (or a
// script) feeds events in; the engine turns them into per-frame state at the
// start of each frame, so game code sees a key go down in exactly one frame.
// The mouse stands in for touch.
//
// The gamepad reaches the game by one path: the gamepad device (windowed runs)
// writes the first controller's analog state here every frame, and its start
// and B buttons press Escape (pause and back). Game code reads
// Input::gamepad(); nothing else opens the controller.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace fr {

// The keys read best in rows.
// clang-format off
enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

// "a", "space", "escape", "up", "left", "leftcontrol", "f3" ... (case-insensitive).
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string KeyName(KeyCode key);

// The first game controller, after its dead zones.
struct GamepadState {
  bool connected = false;
  float steer = 0.f;       // left stick sideways, -1 full left .. 1 full right
  float gas = 0.f;         // right trigger, 0..1
  float brake = 0.f;       // left trigger, 0..1
  bool handbrake = false;  // A or the right shoulder
};

// Per-engine input state; see Input for the game's view of it.
class InputState {
 public:
  // Feeding: from the window's events or a script.
  void SetKey(KeyCode key, bool down);
  void SetPointerButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void SetPointerPosition(const Vec2& pixels);   // origin bottom-left, as touch kits report
  void AddPointerDelta(const Vec2& delta);       // for "Mouse X" / "Mouse Y"
  void AddScroll(float amount);                  // for "Mouse ScrollWheel"
  void ReleaseAll();                             // focus lost (also clears the gamepad)
  void SetGamepad(const GamepadState& pad);
  // A rumble asked for this frame, for the gamepad to play (the strongest
  // wins); TakeRumble hands it over once.
  struct RumbleRequest {
    float strength = 0.f;  // 0..1
    float seconds = 0.f;
  };
  void RequestRumble(RumbleRequest r);
  std::optional<RumbleRequest> TakeRumble();
  // The last rumble asked for, kept for tests and the state dump.
  std::optional<RumbleRequest> lastRumble() const { return lastRumble_; }
  // A motion sensor's sideways tilt, -1 (rolled full left) .. 1 (full right):
  // the sine of the roll angle. ClearTilt: no sensor any more.
  void SetTilt(float tilt);
  void ClearTilt();

  // Called by the engine once at the start of each frame.
  void BeginFrame();

  bool Key(KeyCode k) const;
  bool KeyDown(KeyCode k) const;
  bool KeyUp(KeyCode k) const;
  bool Pointer(int b) const;
  bool PointerDown(int b) const;
  bool PointerUp(int b) const;
  Vec2 pointerPosition() const { return pointer_; }
  // False until the window (or a script) has said where the pointer is.
  bool pointerKnown() const { return pointerKnown_; }
  float Axis(std::string_view name) const;
  const GamepadState& gamepad() const { return pad_; }
  std::optional<float> tilt() const { return tilt_; }

 private:
  static constexpr int kKeys = static_cast<int>(KeyCode::Count);
  std::optional<RumbleRequest> rumble_, lastRumble_;
  bool held_[kKeys] = {};
  bool pendingDown_[kKeys] = {};
  bool pendingUp_[kKeys] = {};
  bool down_[kKeys] = {};
  bool up_[kKeys] = {};
  bool ptrHeld_[3] = {};
  bool ptrPendingDown_[3] = {};
  bool ptrPendingUp_[3] = {};
  bool ptrDown_[3] = {};
  bool ptrUp_[3] = {};
  Vec2 pointer_{0.f};
  bool pointerKnown_ = false;
  Vec2 pendingDelta_{0.f}, delta_{0.f};
  float pendingScroll_ = 0.f, scroll_ = 0.f;
  GamepadState pad_;
  std::optional<float> tilt_;
};

class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static Vec2 mousePosition();
  static bool mousePositionKnown();
  // "Mouse X", "Mouse Y" (pointer movement this frame), "Mouse ScrollWheel",
  // "Horizontal" and "Vertical" (arrows or WASD, -1..1). Unknown names read 0.
  static float GetAxis(std::string_view name);
  // The first game controller (connected is false without one).
  static GamepadState gamepad();
  // The motion sensor's tilt, when the device (or its gamepad) has one.
  static std::optional<float> tilt();
  // The back key: Escape on the desktop.
  static bool BackPressed() { return GetKeyDown(KeyCode::Escape); }

  // Whether the gamepad rumbles (1, the default) or not (0): the settings' switch.
  static constexpr const char* kRumbleKey = "GamepadRumble";
  // Shakes the gamepad (a crash, a landing) at STRENGTH 0..1 for SECONDS,
  // unless the player switched rumble off. Without a gamepad nothing is felt.
  static void Rumble(float strength, float seconds);
};

}  // namespace fr

#include "platform/input/key_bindings.h"
