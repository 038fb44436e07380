#include <algorithm>
#include <cmath>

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
  if (!held_) return;
  held_ = false;
  onUp.Invoke();
}

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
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

}  // namespace fr
