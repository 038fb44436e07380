/*
 * Decides which key serves each driving action, from a fixed table and the player's stored
 * choices. A choice is stored as text through KeyName and read back through KeyCodeFromName at
 * each query, with nothing cached here, so a new binding counts from the next call. Held and Hint
 * combine that key with the action's fixed arrow, and Rebind checks a new key against the reserved
 * list and the other actions before it stores anything.
 */
#include "platform/input/key_bindings.h"

#include <cctype>

#include "platform/engine.h"
#include "platform/prefs.h"

namespace fr {

namespace {

// Rows must stay in the order of DriveAction, because Info uses the enum value as the index.
constexpr std::array<KeyBindings::ActionInfo, kDriveActionCount> kActions{{
    {DriveAction::Gas, "GAS", KeyBindings::kGasKeyKey, KeyCode::W, KeyCode::UpArrow},
    {DriveAction::Brake, "BRAKE", KeyBindings::kBrakeKeyKey, KeyCode::S, KeyCode::DownArrow},
    {DriveAction::Left, "STEER LEFT", KeyBindings::kLeftKeyKey, KeyCode::A, KeyCode::LeftArrow},
    {DriveAction::Right, "STEER RIGHT", KeyBindings::kRightKeyKey, KeyCode::D, KeyCode::RightArrow},
    {DriveAction::Handbrake, "HANDBRAKE", KeyBindings::kHandbrakeKeyKey, KeyCode::Space, KeyCode::None},
    {DriveAction::Nitro, "NOS", KeyBindings::kNitroKeyKey, KeyCode::N, KeyCode::None},
    {DriveAction::Reset, "RESET", KeyBindings::kResetKeyKey, KeyCode::R, KeyCode::None},
}};

// M opens the full map, E (like Enter) presses a start prompt's Start, V
// changes the driving camera's view and B looks back.
constexpr KeyCode kReserved[] = {KeyCode::Escape,     KeyCode::Return,  KeyCode::Tab,       KeyCode::F3,
                                 KeyCode::F11,        KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                                 KeyCode::RightArrow, KeyCode::M,       KeyCode::E,         KeyCode::V,
                                 KeyCode::B,          KeyCode::None,    KeyCode::Count};

// The stored key of INFO, or nullopt when none is stored or it cannot be bound.
std::optional<KeyCode> StoredKey(const KeyBindings::ActionInfo& info) {
  if (!PlayerPrefs::HasKey(info.prefKey)) return std::nullopt;
  const std::string name = PlayerPrefs::GetString(info.prefKey, "");
  const std::optional<KeyCode> key = KeyCodeFromName(name);
  // Rebind's rule is applied again on reading: a stored "escape", or text that names no key, falls
  // back to the default.
  if (key && !KeyBindings::IsReserved(*key)) return key;
  return std::nullopt;
}

}  // namespace

const std::array<KeyBindings::ActionInfo, kDriveActionCount>& KeyBindings::Actions() { return kActions; }

const KeyBindings::ActionInfo& KeyBindings::Info(DriveAction action) {
  // The remainder keeps any value inside the table; 7 would give row 0, Gas.
  return kActions[static_cast<size_t>(action) % kActions.size()];
}

// None and Count are in the list too, so neither can be bound.
bool KeyBindings::IsReserved(KeyCode key) {
  for (KeyCode k : kReserved)
    if (k == key) return true;
  return false;
}

KeyCode KeyBindings::Key(DriveAction action) {
  const ActionInfo& info = Info(action);
  return StoredKey(info).value_or(info.defaultKey);
}

bool KeyBindings::Held(DriveAction action) {
  const ActionInfo& info = Info(action);
  return Input::GetKey(Key(action)) || (info.fixedKey != KeyCode::None && Input::GetKey(info.fixedKey));
}

// Arrows and modifiers get short labels of their own; without these cases LeftShift would show as
// "LEFTSHIFT". The rest use the stored name in capitals.
std::string KeyBindings::KeyLabel(KeyCode key) {
  switch (key) {
    case KeyCode::UpArrow: return "\u2191";
    case KeyCode::DownArrow: return "\u2193";
    case KeyCode::LeftArrow: return "\u2190";
    case KeyCode::RightArrow: return "\u2192";
    case KeyCode::LeftShift: return "L SHIFT";
    case KeyCode::RightShift: return "R SHIFT";
    case KeyCode::LeftControl: return "L CTRL";
    case KeyCode::RightControl: return "R CTRL";
    case KeyCode::LeftAlt: return "L ALT";
    case KeyCode::RightAlt: return "R ALT";
    default: break;
  }
  std::string name = KeyName(key);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string KeyBindings::Hint(DriveAction action) {
  const ActionInfo& info = Info(action);
  std::string hint = KeyLabel(Key(action));
  if (info.fixedKey != KeyCode::None) hint += " / " + KeyLabel(info.fixedKey);
  return hint;
}

KeyBindings::RebindResult KeyBindings::Rebind(DriveAction action, KeyCode key) {
  if (IsReserved(key)) return {Refusal::Reserved};
  // Compares the keys in force, defaults included: W is refused for Nitro while Gas is still on W.
  // Skipping the action itself lets it take its present key again.
  for (const ActionInfo& other : kActions)
    if (other.action != action && Key(other.action) == key) return {Refusal::Taken, other.action};
  const ActionInfo& info = Info(action);
  // The default is stored as no entry at all, so putting Gas back on W leaves the preferences as
  // they were before any choice.
  if (key == info.defaultKey)
    PlayerPrefs::DeleteKey(info.prefKey);
  else
    PlayerPrefs::SetString(info.prefKey, KeyName(key));
  return {};
}

void KeyBindings::ResetToDefaults() {
  for (const ActionInfo& info : kActions) PlayerPrefs::DeleteKey(info.prefKey);
}

}  // namespace fr
