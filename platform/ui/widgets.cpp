#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui.h"
#include "platform/ui/ui_system.h"

namespace fr {

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  EventSystem::PlayClickSound();
  onClick.Invoke();
  return true;
}

void HoldButton::Press() {
  if (held_ || !interactable || !isActiveAndEnabled()) return;
  held_ = true;
  pressedAt_ = pointer_;
  onDown.Invoke();
}

void HoldButton::Release() {
  // Unlike Press, this does not ask whether the button is interactable: one switched off in
  // mid-hold must still raise onUp.
  if (!held_) return;
  held_ = false;
  onUp.Invoke();
}

void DragArea::BeginDrag() {
  if (!interactable || !isActiveAndEnabled()) return;
  dragging_ = true;
}

void DragArea::Drag(Vec2 delta) {
  if (!dragging_) return;
  onDrag.Invoke(delta);
}

void DragArea::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  // Clamping would let NaN through, and since NaN never equals itself SetValue would then raise
  // its event on every call.
  if (!(v == v)) v = lo;  // NaN
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  const float range = maxValue - minValue;
  return range == 0.f ? 0.f : (value_ - minValue) / range;
}

void Slider::SetValue(float v) {
  const float c = Constrain(v);
  // Compares after constraining, so asking for 12 on a 0 to 10 slider already at 10 raises
  // nothing.
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Constrain(v); }

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

GameObject& CreateUiObject(std::string name, Transform* parent, Vec2 anchoredPosition, Vec2 size, Vec2 anchor) {
  GameObject& go = GameObject::Create(std::move(name), parent);
  auto& rt = go.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = anchoredPosition;
  rt.sizeDelta = size;
  return go;
}

namespace {

// The first of KEYS that went down this frame and no control took yet (an
// Enter that pressed the focused control, a key whose press closed the panel
// in front), or KeyCode::None.
KeyCode PressedNow(const std::vector<KeyCode>& keys) {
  const UiSystem* ui = UiSystem::Find();
  for (KeyCode k : keys)
    if (Input::GetKeyDown(k) && !(ui && ui->keyTaken(k))) return k;
  return KeyCode::None;
}

// True when BUTTON is the front-most of the shown buttons a key pressed this
// frame would click (drawn last, so in front): a press works one button.
bool FrontmostPressed(const Button& button) {
  std::vector<const GameObject*> pressed;
  for (const KeyBinding* k : FindObjectsOfType<KeyBinding>())
    if (const Button* b = k->GetComponent<Button>(); b && b->interactable && PressedNow(k->keys) != KeyCode::None && PointerReaches(*b))
      pressed.push_back(&k->gameObject());
  if (pressed.size() < 2) return true;
  const GameObject* front = nullptr;
  for (const UiElement& e : LayoutInterface(CurrentScreenSize()))
    if (std::find(pressed.begin(), pressed.end(), e.object) != pressed.end()) front = e.object;
  return !front || front == &button.gameObject();
}

}  // namespace

void KeyBinding::Update() {
  bool down = false;
  if (action) {
    keys = {KeyBindings::Key(*action)};
    if (KeyCode fixed = KeyBindings::Info(*action).fixedKey; fixed != KeyCode::None) keys.push_back(fixed);
    if (Text* hint = hintLabel.Get()) {
      std::string shown = KeyBindings::Hint(*action);
      if (hint->text != shown) hint->text = std::move(shown);
    }
  }
  // A driving action's keys drive nothing while a panel has the keyboard.
  const bool heard = !action || !KeyboardPanel::AnyShown();
  for (KeyCode k : keys) down = down || (heard && Input::GetKey(k));
  const KeyCode pressed = heard ? PressedNow(keys) : KeyCode::None;
  if (HoldButton* hold = GetComponent<HoldButton>()) {
    if (down && !holding_ && hold->interactable) {
      holding_ = true;
      hold->Press();
    } else if (!down && holding_) {
      holding_ = false;
      hold->Release();
    }
  } else if (Button* button = GetComponent<Button>()) {
    holding_ = down;
    // A panel over the control (the full map, a dialog) takes its keys too;
    // of two shown buttons on one key (a result panel's OK and a start prompt
    // beside it, both on Enter) only the one in front takes it, so one press
    // never works two controls.
    // The press is then taken: a control it uncovers (the prompt under the
    // panel the OK closed) does not answer it too.
    if (pressed != KeyCode::None && PointerReaches(*button) && FrontmostPressed(*button)) {
      if (UiSystem* ui = UiSystem::Find()) ui->TakeKey(pressed);
      button->Click();
    }
  }
}

void KeyBinding::OnEnable() { shownAt_ = Time::frameCount(); }

void KeyBinding::OnDisable() {
  if (holding_)
    if (HoldButton* hold = GetComponent<HoldButton>()) hold->Release();
  holding_ = false;
}

Vec2 MiniMap::MapPoint(Vec2 world) const {
  const float h = glm::radians(heading);
  const float dx = world.x - centre.x, dz = world.y - centre.y;
  // Ahead of the player is up, the player's right is right.
  const float ahead = dx * std::sin(h) + dz * std::cos(h);
  const float right = dx * std::cos(h) - dz * std::sin(h);
  const float r = range > 1e-3f ? range : 1e-3f;
  return {right / r, ahead / r};
}

MiniMap::Placed MiniMap::Place(const Marker& marker) const {
  Placed p;
  p.at = MapPoint(marker.at);
  // The larger coordinate decides, so the map is a square: a pinned marker at (2, 1) is divided by
  // 2 and lands on the edge at (1, 0.5), keeping its direction.
  const float far = std::max(std::abs(p.at.x), std::abs(p.at.y));
  p.onMap = far <= 1.f;
  if (!p.onMap && marker.pinToEdge && far > 0.f) {
    p.at /= far;
    p.onMap = p.pinned = true;
  }
  return p;
}

}  // namespace fr
