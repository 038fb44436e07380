// The keyboard's and the gamepad's way through the menus: which controls can
// take the focus now, the reading order Tab follows, the nearest control in an
// arrow's direction, and pressing the focused one.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input.h"
#include "platform/ui/ui_system.h"

namespace fr {

namespace {

struct Focusable {
  Component* control;
  UiRect rect;
};

bool TakesFocus(const Component& c) {
  if (!c.isActiveAndEnabled()) return false;
  if (auto* b = dynamic_cast<const Button*>(&c)) return b->interactable;
  if (auto* t = dynamic_cast<const Toggle*>(&c)) return t->interactable;
  if (auto* s = dynamic_cast<const Slider*>(&c)) return s->interactable;
  return false;  // hold controls drive, drag areas turn views: pointer only
}

// Whether a press in the middle of E, control C's own element, reaches C:
// the front element there belongs to it (no dialog or panel covers it).
bool FrontAtMiddle(const std::vector<UiElement>& layout, const UiElement& e, const Component& c) {
  const Vec2 mid = e.rect.center();
  for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
    if (!it->raycastTarget || !it->rect.Contains(mid)) continue;
    return FindControl(*it->object) == &c;
  }
  return false;
}

// Whether C lies under one of PANELS.
bool Under(const Component& c, const std::vector<KeyboardPanel*>& panels) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const KeyboardPanel* p : panels)
      if (&p->transform() == t) return true;
  return false;
}

// The controls that a press in their middle would reach (only those of the
// panels that have the keyboard, when one shows), in reading order: rows from
// the top down (centres within a few pixels count as one row), left to right
// within a row.
std::vector<Focusable> FocusableNow(const std::vector<KeyboardPanel*>& keyboardPanels) {
  const std::vector<UiElement> layout = LayoutInterface(CurrentScreenSize());
  std::vector<Focusable> out;
  for (const UiElement& e : layout) {
    Component* c = FindControl(*e.object);
    if (!c || &c->gameObject() != e.object || !TakesFocus(*c)) continue;
    if (!keyboardPanels.empty() && !Under(*c, keyboardPanels)) continue;
    if (FrontAtMiddle(layout, e, *c)) out.push_back({c, e.rect});
  }
  std::stable_sort(out.begin(), out.end(), [](const Focusable& a, const Focusable& b) {
    const float ya = a.rect.center().y, yb = b.rect.center().y;
    if (std::abs(ya - yb) > 8.f) return ya > yb;
    return a.rect.center().x < b.rect.center().x;
  });
  return out;
}

// The nearest control from FROM in direction DIR (unit, pixels up positive):
// ahead of it, with sideways distance counting double.
int Nearest(const std::vector<Focusable>& all, int from, Vec2 dir) {
  const Vec2 o = all[static_cast<size_t>(from)].rect.center();
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i) == from) continue;
    const Vec2 d = all[i].rect.center() - o;
    const float ahead = d.x * dir.x + d.y * dir.y;
    if (ahead <= 1.f) continue;
    const float side = std::abs(d.x * dir.y - d.y * dir.x);
    const float score = ahead + 2.f * side;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void PressFocused(Component& c) {
  if (auto* b = dynamic_cast<Button*>(&c)) {
    b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(&c)) {
    EventSystem::PlayClickSound();
    t->SetIsOn(!t->isOn());
  }
}

}  // namespace

bool UiSystem::keyTaken(KeyCode key) const {
  return takenFrame_ == Time::frameCount() && std::find(takenKeys_.begin(), takenKeys_.end(), key) != takenKeys_.end();
}

void UiSystem::TakeKey(KeyCode key) {
  if (takenFrame_ != Time::frameCount()) {
    takenFrame_ = Time::frameCount();
    takenKeys_.clear();
  }
  takenKeys_.push_back(key);
}

void UiSystem::SetFocus(Component* control) {
  focus_ = control ? Ref<Component>(control) : Ref<Component>();
  focusShown_ = control != nullptr;
  if (control) focusMovedFrame_ = Time::frameCount();
}

void UiSystem::BeginFrame() {
  const bool tab = Input::GetKeyDown(KeyCode::Tab);
  const bool up = Input::GetKeyDown(KeyCode::UpArrow), down = Input::GetKeyDown(KeyCode::DownArrow);
  const bool left = Input::GetKeyDown(KeyCode::LeftArrow), right = Input::GetKeyDown(KeyCode::RightArrow);
  const bool enter = Input::GetKeyDown(KeyCode::Return);
  if (!tab && !up && !down && !left && !right && !enter) return;
  // The keys are the car's, unless a panel that has the keyboard shows.
  if (droveOnce_ && Time::frameCount() <= drivingFrame_ + 1 && keyboardPanels_.empty()) return;

  const std::vector<Focusable> all = FocusableNow(keyboardPanels_);
  int at = -1;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].control == focus_.Get()) at = static_cast<int>(i);
  if (all.empty()) {
    focus_ = {};
    return;
  }
  if (at < 0) {
    // The first key shows where the focus is; Enter does not press blindly.
    if (enter) return;
    SetFocus(all.front().control);
    return;
  }
  focusShown_ = true;
  Component& current = *all[static_cast<size_t>(at)].control;
  if (enter) {
    // A control that Enter works by itself (a start prompt, a result's OK)
    // takes it, unless a panel over it (the full map, a dialog) hides it, or
    // since it showed the player moved the focus to another control beside
    // it (a result's 2X REWARD next to its OK): then the focused one takes it.
    const Transform* panel = current.transform().parent();
    for (const KeyBinding* k : FindObjectsOfType<KeyBinding>())
      if (k->isActiveAndEnabled() && std::find(k->keys.begin(), k->keys.end(), KeyCode::Return) != k->keys.end() &&
          PointerReaches(*k) &&
          !(panel && k->transform().parent() == panel && focusMovedFrame_ > k->shownAtFrame()))
        return;
    TakeKey(KeyCode::Return);
    PressFocused(current);
    return;
  }
  if (tab) {
    const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    const int n = static_cast<int>(all.size());
    SetFocus(all[static_cast<size_t>((at + (back ? n - 1 : 1)) % n)].control);
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(&current); slider && (left || right)) {
    const float step = (slider->maxValue - slider->minValue) * 0.1f;
    slider->SetValue(std::clamp(slider->value() + (right ? step : -step), slider->minValue, slider->maxValue));
    return;
  }
  const Vec2 dir = up ? Vec2{0.f, 1.f} : down ? Vec2{0.f, -1.f} : left ? Vec2{-1.f, 0.f} : Vec2{1.f, 0.f};
  if (const int next = Nearest(all, at, dir); next >= 0) SetFocus(all[static_cast<size_t>(next)].control);
}

bool PointerReaches(const Component& control) {
  const Component* c = FindControl(control.gameObject());
  if (!c) return true;
  const std::vector<UiElement> layout = LayoutInterface(CurrentScreenSize());
  for (const UiElement& e : layout)
    if (e.object == &c->gameObject()) return FrontAtMiddle(layout, e, *c);
  return true;  // not laid out (no canvas): nothing can cover it
}

Component* EventSystem::FocusedControl() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->focused() : nullptr;
}

bool EventSystem::FocusShown() {
  UiSystem* ui = UiSystem::Find();
  return ui && ui->focusShown();
}

void EventSystem::NoteDriving() {
  if (UiSystem* ui = UiSystem::Find()) ui->NoteDriving();
}

}  // namespace fr
