/*
 * Runs the rebinding as a small state machine on waiting_: -1 when idle, otherwise the row whose
 * key is awaited. StartRebind sets it, Update polls the keys until one is accepted, and Refresh
 * redraws the labels from KeyBindings.
 */
#include "settings/key_bindings_panel.h"

#include <string>

#include "platform/prefs.h"

namespace fr {

void KeyBindingsPanel::OnEnable() {
  waiting_ = -1;
  Say("");
  // Set without notifying, so showing the stored value does not count as a change by the player.
  if (Toggle* t = rumbleToggle.Get()) t->SetIsOnWithoutNotify(PlayerPrefs::GetInt(Input::kRumbleKey, 1) != 0);
  Refresh();
}

void KeyBindingsPanel::Refresh() {
  for (int i = 0; i < kDriveActionCount; ++i)
    if (Text* label = keyLabels[static_cast<size_t>(i)].Get()) {
      const auto action = static_cast<DriveAction>(i);
      label->text = waiting_ == i ? "..." : KeyBindings::KeyLabel(KeyBindings::Key(action));
    }
}

void KeyBindingsPanel::Say(std::string line) {
  if (Text* t = status.Get()) t->text = std::move(line);
}

void KeyBindingsPanel::StartRebind(int action) {
  if (action < 0 || action >= kDriveActionCount) return;
  waiting_ = action;
  Say(kPressAKey);
  Refresh();
}

void KeyBindingsPanel::CancelRebind() {
  waiting_ = -1;
  Say("");
  Refresh();
}

void KeyBindingsPanel::Update() {
  if (waiting_ < 0) return;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    CancelRebind();
    return;
  }
  // The scan stops at the first key found down, so of two pressed in one frame the lower code is
  // tried.
  for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    if (!Input::GetKeyDown(key)) continue;
    const auto action = static_cast<DriveAction>(waiting_);
    const KeyBindings::RebindResult r = KeyBindings::Rebind(action, key);
    // A refusal leaves waiting_ set, so another key can be pressed straight away.
    if (r.refusal == KeyBindings::Refusal::Reserved) {
      Say(kKeptForTheGame);
    } else if (r.refusal == KeyBindings::Refusal::Taken) {
      Say(kAlreadyUsed);
    } else {
      waiting_ = -1;
      Say("");
    }
    Refresh();
    return;
  }
}

void KeyBindingsPanel::ResetKeys() {
  KeyBindings::ResetToDefaults();
  waiting_ = -1;
  Say("");
  Refresh();
}

void KeyBindingsPanel::SetRumble(bool on) { PlayerPrefs::SetInt(Input::kRumbleKey, on ? 1 : 0); }

}  // namespace fr
