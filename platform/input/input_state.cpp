/*
 * Turns raw reports of keys, pointer, wheel, controller and tilt into input that game code polls
 * once a frame. The setters change the held state at once and collect presses, releases and
 * movement as pending; BeginFrame then moves the pending values to where KeyDown, KeyUp,
 * PointerDown, PointerUp and Axis read them, so those answers stay the same until the next frame.
 * The static Input functions forward to the current engine's state and give neutral answers when
 * there is no engine. The key names here are also the text form in which a key can be stored.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/prefs.h"

namespace fr {

namespace {

struct KeyNameEntry {
  const char* name;
  KeyCode key;
};

// Names are lower case because KeyCodeFromName folds its input before comparing. Order matters
// where a key has several names: KeyName returns the first match, so LeftShift is written
// "leftshift", not "lshift" or "shift". The size must equal the number of rows, as spare rows
// would hold null names that the lookups compare with.
constexpr std::array<KeyNameEntry, 28> kNamedKeys{{
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},
    {"up", KeyCode::UpArrow},
    {"uparrow", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"downarrow", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"leftarrow", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"rightarrow", KeyCode::RightArrow},
    {"leftshift", KeyCode::LeftShift},
    {"rightshift", KeyCode::RightShift},
    {"leftcontrol", KeyCode::LeftControl},
    {"leftctrl", KeyCode::LeftControl},
    {"rightcontrol", KeyCode::RightControl},
    {"leftalt", KeyCode::LeftAlt},
    {"rightalt", KeyCode::RightAlt},
    {"lshift", KeyCode::LeftShift},
    {"lctrl", KeyCode::LeftControl},
    {"lalt", KeyCode::LeftAlt},
    {"shift", KeyCode::LeftShift},
    {"ctrl", KeyCode::LeftControl},
    {"alt", KeyCode::LeftAlt},
}};

int Idx(KeyCode k) { return static_cast<int>(k); }
bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

// Ignores case and tries a letter, a digit, a function key and then the table; nullopt when none
// fits.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  // Needs the letters to be consecutive in KeyCode: "c" becomes A + 2. The digits below rely on
  // the same.
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<KeyCode>(Idx(KeyCode::A) + (n[0] - 'a'));
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return static_cast<KeyCode>(Idx(KeyCode::Alpha0) + (n[0] - '0'));
  // A lone "f" was taken as a letter above. At most two digits reach stoi, so it cannot overflow;
  // "f5" gives F1 + 4, while "f0" and "f13" fall through to the table and end as nullopt.
  if (n.size() >= 2 && n[0] == 'f' && std::all_of(n.begin() + 1, n.end(), ::isdigit) && n.size() <= 3) {
    const int f = std::stoi(n.substr(1));
    if (f >= 1 && f <= 12) return static_cast<KeyCode>(Idx(KeyCode::F1) + f - 1);
  }
  for (const KeyNameEntry& e : kNamedKeys)
    if (n == e.name) return e.key;
  return std::nullopt;
}

// The inverse of KeyCodeFromName. A key with no name gives "none", which KeyCodeFromName reads
// back as nullopt.
std::string KeyName(KeyCode key) {
  const int i = Idx(key);
  if (i >= Idx(KeyCode::A) && i <= Idx(KeyCode::Z)) return std::string(1, static_cast<char>('a' + i - Idx(KeyCode::A)));
  if (i >= Idx(KeyCode::Alpha0) && i <= Idx(KeyCode::Alpha9))
    return std::string(1, static_cast<char>('0' + i - Idx(KeyCode::Alpha0)));
  if (i >= Idx(KeyCode::F1) && i <= Idx(KeyCode::F12)) return "f" + std::to_string(i - Idx(KeyCode::F1) + 1);
  for (const KeyNameEntry& e : kNamedKeys)
    if (e.key == key) return e.name;
  return "none";
}

// One request waits at a time and the strongest wins, with its own length. With 0.4 for 1 s
// waiting, 0.3 for 2 s is dropped and 0.8 for 0.1 s replaces it; equal strength keeps the earlier
// one.
void InputState::RequestRumble(RumbleRequest r) {
  if (!std::isfinite(r.strength) || !std::isfinite(r.seconds) || r.strength <= 0.f || r.seconds <= 0.f) return;
  r.strength = std::min(r.strength, 1.f);
  r.seconds = std::min(r.seconds, 2.f);
  if (!rumble_ || r.strength > rumble_->strength) rumble_ = r;
  // Keeps the winning request readable after TakeRumble has emptied rumble_.
  lastRumble_ = rumble_;
}

std::optional<InputState::RumbleRequest> InputState::TakeRumble() { return std::exchange(rumble_, std::nullopt); }

// An edge is recorded only when the held state changes, so a repeated press makes no second
// KeyDown. A press and release between two frames leave both edges pending: the next frame reports
// KeyDown and KeyUp although Key is already false.
void InputState::SetKey(KeyCode key, bool down) {
  const int i = Idx(key);
  if (i <= 0 || i >= kKeys) return;
  if (down && !held_[i]) pendingDown_[i] = true;
  if (!down && held_[i]) pendingUp_[i] = true;
  held_[i] = down;
}

void InputState::SetPointerButton(int b, bool down) {
  if (!ValidButton(b)) return;
  if (down && !ptrHeld_[b]) ptrPendingDown_[b] = true;
  if (!down && ptrHeld_[b]) ptrPendingUp_[b] = true;
  ptrHeld_[b] = down;
}

void InputState::SetPointerPosition(const Vec2& pixels) {
  // A bad reading leaves the last position in place and does not mark the pointer as known.
  if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  pointer_ = pixels;
  pointerKnown_ = true;
}
void InputState::AddPointerDelta(const Vec2& delta) { pendingDelta_ += delta; }
void InputState::AddScroll(float amount) { pendingScroll_ += amount; }

// Goes through the setters, so whatever was held reports its release on the next frame. Presses
// already pending are still delivered. The controller goes to rest but keeps its connected flag,
// since letting go is not unplugging.
void InputState::ReleaseAll() {
  for (int i = 1; i < kKeys; ++i) SetKey(static_cast<KeyCode>(i), false);
  for (int b = 0; b < 3; ++b) SetPointerButton(b, false);
  const bool connected = pad_.connected;
  pad_ = {};
  pad_.connected = connected;
}

void InputState::SetGamepad(const GamepadState& pad) {
  // NaN and infinity become 0, the rest position, rather than a limit; finite values are clamped,
  // so a steer of 1.2 becomes 1.
  auto finite = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f; };
  pad_ = pad;
  pad_.steer = finite(pad.steer, -1.f, 1.f);
  pad_.gas = finite(pad.gas, 0.f, 1.f);
  pad_.brake = finite(pad.brake, 0.f, 1.f);
}

void InputState::SetTilt(float tilt) {
  // Unlike the sticks, a bad tilt reading keeps the previous value; only ClearTilt brings back "no
  // tilt".
  if (!std::isfinite(tilt)) return;
  tilt_ = std::clamp(tilt, -1.f, 1.f);
}

void InputState::ClearTilt() { tilt_.reset(); }

// Must run once a frame, before the game reads its input. A second call with no events between
// would wipe the edges and movement just published. The held state is not touched.
void InputState::BeginFrame() {
  for (int i = 0; i < kKeys; ++i) {
    down_[i] = pendingDown_[i];
    up_[i] = pendingUp_[i];
    pendingDown_[i] = pendingUp_[i] = false;
  }
  for (int b = 0; b < 3; ++b) {
    ptrDown_[b] = ptrPendingDown_[b];
    ptrUp_[b] = ptrPendingUp_[b];
    ptrPendingDown_[b] = ptrPendingUp_[b] = false;
  }
  delta_ = pendingDelta_;
  pendingDelta_ = Vec2(0.f);
  scroll_ = pendingScroll_;
  pendingScroll_ = 0.f;
}

bool InputState::Key(KeyCode k) const { return Idx(k) > 0 && Idx(k) < kKeys && held_[Idx(k)]; }
bool InputState::KeyDown(KeyCode k) const { return Idx(k) > 0 && Idx(k) < kKeys && down_[Idx(k)]; }
bool InputState::KeyUp(KeyCode k) const { return Idx(k) > 0 && Idx(k) < kKeys && up_[Idx(k)]; }
bool InputState::Pointer(int b) const { return ValidButton(b) && ptrHeld_[b]; }
bool InputState::PointerDown(int b) const { return ValidButton(b) && ptrDown_[b]; }
bool InputState::PointerUp(int b) const { return ValidButton(b) && ptrUp_[b]; }

// Mouse axes scale the frame's total by 0.1, so 30 pixels give 3. The two key axes give -1, 0 or
// 1, and opposite keys cancel out. They read W, A, S, D and the arrows directly, not the player's
// bindings. An unknown name gives 0.
float InputState::Axis(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * 0.1f;
  if (name == "Mouse Y") return delta_.y * 0.1f;
  if (name == "Mouse ScrollWheel") return scroll_ * 0.1f;
  if (name == "Horizontal")
    return static_cast<float>((Key(KeyCode::RightArrow) || Key(KeyCode::D)) -
                              (Key(KeyCode::LeftArrow) || Key(KeyCode::A)));
  if (name == "Vertical")
    return static_cast<float>((Key(KeyCode::UpArrow) || Key(KeyCode::W)) -
                              (Key(KeyCode::DownArrow) || Key(KeyCode::S)));
  return 0.f;
}

namespace {
// Looked up on each call, so no pointer to an engine's state is kept here.
const InputState* State() {
  Engine* e = Engine::Current();
  return e ? &e->input() : nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return State() && State()->Key(k); }
bool Input::GetKeyDown(KeyCode k) { return State() && State()->KeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return State() && State()->KeyUp(k); }
bool Input::GetMouseButton(int b) { return State() && State()->Pointer(b); }
bool Input::GetMouseButtonDown(int b) { return State() && State()->PointerDown(b); }
bool Input::GetMouseButtonUp(int b) { return State() && State()->PointerUp(b); }
Vec2 Input::mousePosition() { return State() ? State()->pointerPosition() : Vec2(0.f); }
bool Input::mousePositionKnown() { return State() && State()->pointerKnown(); }
float Input::GetAxis(std::string_view name) { return State() ? State()->Axis(name) : 0.f; }
GamepadState Input::gamepad() { return State() ? State()->gamepad() : GamepadState{}; }
std::optional<float> Input::tilt() { return State() ? State()->tilt() : std::nullopt; }
void Input::Rumble(float strength, float seconds) {
  Engine* e = Engine::Current();
  // Rumble is on unless the stored setting is 0. The setting is checked when rumble is asked for,
  // so switching it off does not withdraw a request already waiting.
  if (!e || PlayerPrefs::GetInt(kRumbleKey, 1) == 0) return;
  e->input().RequestRumble({strength, seconds});
}

}  // namespace fr
