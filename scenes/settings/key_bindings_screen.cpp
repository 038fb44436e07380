/*
 * Builds the hidden dialog for rebinding keys and ties it to a KeyBindingsPanel on the dialog's
 * root. The buttons call into the panel through refs, and the panel gets refs to the key captions,
 * the status line and the rumble switch so that it can update them. One index, the action's, links
 * a row's button, its caption and the rebind it starts. The dialog must exist before the panel can
 * be added, which decides the order of the steps.
 */
#include "scenes/settings/key_bindings_screen.h"

#include <memory>
#include <utility>

#include "scenes/kit.h"
#include "scenes/settings/settings_screen.h"

namespace fr::settings {

namespace {
// As large as the settings it opens over, so none of them shows round it.
constexpr Vec2 kSize = kSettingsScreenSize;
// Measured down from the panel's top: row 0 is at 120, row 1 at 174, row 2 at 228.
constexpr float kFirstRow = 120.f, kRowStep = 54.f;
// The columns' centres from the panel's centre line: the action, its key, the fixed key.
constexpr float kActionX = -130.f, kKeyX = 160.f, kAlsoX = 310.f;
}  // namespace

KeyBindingsScreen AddKeyBindingsScreen(Transform* canvas, std::string name) {
  KeyBindingsScreen out;
  // The reset action is handed to AddDialog before the panel component exists, since that
  // component needs the dialog's root. The lambda therefore shares this holder, which is filled
  // right after; a Ref captured by value here would stay empty.
  auto panelRef = std::make_shared<Ref<KeyBindingsPanel>>();
  kit::Dialog d = kit::AddDialog(canvas, std::move(name), "KEYS AND GAMEPAD", "",
                                 {{"Reset Keys", "RESET KEYS", kit::theme::kButton,
                                   [panelRef] {
                                     if (KeyBindingsPanel* p = panelRef->Get()) p->ResetKeys();
                                   },
                                   false},
                                  {"Close", "CLOSE", kit::theme::kGo, {}}},
                                 kSize);
  KeyBindingsPanel& panel = d.root.Get()->AddComponent<KeyBindingsPanel>();
  *panelRef = Ref<KeyBindingsPanel>(panel);
  const Ref<KeyBindingsPanel> ref(panel);
  out.root = d.root;
  out.panel = ref;
  // The back key first ends a wait for a new key, then closes the panel.
  d.back.Get()->onBack.AddListener([ref, root = d.root] {
    KeyBindingsPanel* k = ref.Get();
    // waitingFor() gives an action's index, and 0 is a valid one, so a negative value alone means
    // that no key is awaited.
    if (k && k->waitingFor() >= 0)
      k->CancelRebind();
    else if (GameObject* r = root.Get())
      r->SetActive(false);
  });
  // The refs come back in the order of the list given to AddDialog, so reordering that list means
  // changing these indexes too.
  out.resetButton = d.buttons[0];
  out.closeButton = d.buttons[1];
  Transform* p = &d.panel.Get()->transform();

  for (int i = 0; i < kDriveActionCount; ++i) {
    const KeyBindings::ActionInfo& info = KeyBindings::Actions()[static_cast<size_t>(i)];
    const float y = kFirstRow + kRowStep * static_cast<float>(i);
    const std::string row = std::string(info.name);
    kit::AddLabel(p, row + " Action", kit::At(kit::Top, {kActionX, -y}, {340.f, 46.f}), info.name,
                  kit::LeftAligned(kit::theme::kBodySize, true));
    // The caption starts empty; the panel gets the label below and can write the key's name there.
    // StartRebind receives i, so rows must keep the order of KeyBindings::Actions().
    Button& key = kit::AddButton(p, row + " Key", kit::At(kit::Top, {kKeyX, -y}, {200.f, 46.f}), "",
                                 kit::Styled(kit::theme::kInfo), kit::Call(ref, &KeyBindingsPanel::StartRebind, i));
    out.keyButtons[static_cast<size_t>(i)] = Ref<Button>(key);
    // Finds the caption by the name the kit gives it, the button's own name plus " Label". If the
    // two stop matching, this keyLabels entry stays empty and the panel has no text to update.
    if (Transform* caption = key.transform().Find(key.gameObject().name() + " Label"))
      panel.keyLabels[static_cast<size_t>(i)] = Ref<Text>(caption->gameObject().GetComponent<Text>());
    if (info.fixedKey != KeyCode::None)
      kit::AddLabel(p, row + " Also", kit::At(kit::Top, {kAlsoX, -y}, {80.f, 46.f}),
                    KeyBindings::KeyLabel(info.fixedKey), {kit::theme::kBodySize, TextAnchor::MiddleCenter, true,
                                                           kit::theme::kTextDim});
  }
  // Stands at 120 + 54 * 7 = 498, just where an eighth row would land, and the rumble switch below
  // it at 546.6. The 7 is not tied to kDriveActionCount, so adding rows can mean moving both.
  Text& status = kit::AddLabel(p, "Status", kit::At(kit::TopLeft, {kSize.x * 0.5f, -(kFirstRow + kRowStep * 7.f)},
                                                    {kSize.x - 60.f, 40.f}),
                               "", {kit::theme::kSmallSize, TextAnchor::MiddleCenter, false, kit::theme::kAccent});
  panel.status = Ref<Text>(status);
  Toggle& rumble = kit::AddToggle(p, "Rumble", kit::At(kit::TopLeft, {kSize.x * 0.5f, -(kFirstRow + kRowStep * 7.9f)},
                                                      {360.f, 40.f}),
                                  "GAMEPAD RUMBLE", true, [ref](bool on) {
                                    if (KeyBindingsPanel* kp = ref.Get()) kp->SetRumble(on);
                                  });
  panel.rumbleToggle = Ref<Toggle>(rumble);
  out.rumbleToggle = panel.rumbleToggle;
  return out;
}

}  // namespace fr::settings
