// Routes pointer events to the interface controls: buttons click when the
// pointer goes down and comes up on them, hold controls report down and up
// (and up when the pointer slides off), sliders follow a drag, toggles flip,
// drag areas report each move until the pointer is let go.
#include <algorithm>

#include "platform/engine/log.h"
#include "platform/input.h"
#include "platform/ui/ui_system.h"

namespace fr {

namespace {

// The kinds of component that can own a press. FindControl passes over anything else, such as an
// image or a text, and climbs on to the parent.
bool IsControl(const Component& c) {
  return dynamic_cast<const Button*>(&c) || dynamic_cast<const HoldButton*>(&c) || dynamic_cast<const Slider*>(&c) ||
         dynamic_cast<const Toggle*>(&c) || dynamic_cast<const DragArea*>(&c);
}

// Walks the layout backwards, because later elements lie in front. Null means either that nothing
// was hit or that the front element belongs to no control; rectOut is written only when a control
// is found.
Component* TopControlAt(Vec2 pixels, UiRect* rectOut = nullptr) {
  const std::vector<UiElement> layout = LayoutInterface(CurrentScreenSize());
  for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
    if (!it->raycastTarget || !it->rect.Contains(pixels)) continue;
    Component* control = FindControl(*it->object);
    if (control && rectOut) {
      // The hit element may be a child of the control, such as its label, so the control's own
      // rectangle is looked up.
      for (const UiElement& e : layout)
        if (e.object == &control->gameObject()) *rectOut = e.rect;
    }
    return control;  // the front element swallows the hit, control or not
  }
  return nullptr;
}

// Maps the pointer's x across the slider's rectangle onto its range: with a rectangle from 100 to
// 300 and values 0 to 10, x = 250 gives t = 0.75 and the value 7.5. Beyond either end the value
// stays at that end.
void DragSlider(Slider& s, Vec2 pixels) {
  if (!s.interactable) return;
  const std::optional<UiRect> r = ScreenRectOf(s.gameObject());
  // A slider that is not laid out has no rectangle, and a zero width would divide by zero below.
  if (!r || r->size().x <= 0.f) return;
  const float t = Clamp01((pixels.x - r->min.x) / r->size().x);
  s.SetValue(s.minValue + (s.maxValue - s.minValue) * t);
}

}  // namespace

// Climbs from the object to the nearest enabled control. It does not look at interactable, so a
// greyed-out button is still found and still blocks what lies behind it.
Component* FindControl(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (c->enabled() && IsControl(*c)) return c.get();
  return nullptr;
}

// Holds each canvas once, as a plain pointer that Canvas::OnDisable takes out again.
// LayoutInterface reads this list instead of searching for canvases.
void UiSystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UiSystem::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }

void UiSystem::AddKeyboardPanel(KeyboardPanel& p) {
  if (std::find(keyboardPanels_.begin(), keyboardPanels_.end(), &p) == keyboardPanels_.end())
    keyboardPanels_.push_back(&p);
}

void UiSystem::RemoveKeyboardPanel(KeyboardPanel& p) { std::erase(keyboardPanels_, &p); }

void KeyboardPanel::OnEnable() {
  if (UiSystem* ui = UiSystem::Find()) ui->AddKeyboardPanel(*this);
}

void KeyboardPanel::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveKeyboardPanel(*this);
}

// Panels are listed from OnEnable to OnDisable, so a non-empty list means one is showing.
bool KeyboardPanel::AnyShown() {
  const UiSystem* ui = UiSystem::Find();
  return ui && !ui->keyboardPanels().empty();
}

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Find()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->RemoveCanvas(*this);
}

UiSystem* UiSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::PointerDown(Vec2 pixels, int pointerId) {
  PointerUp(pixels, pointerId);  // a second down without an up: finish the first
  focusShown_ = false;           // the pointer is in use: no focus ring
  Component* c = TopControlAt(pixels);
  // Counted before the early return, so a press that meets no control counts too, while buttons,
  // toggles and sliders do not.
  if (!c || dynamic_cast<HoldButton*>(c) || dynamic_cast<DragArea*>(c)) ++playAreaPresses_;
  if (!c) return;
  // Recorded before the control is told, so PressedControl already answers during its handlers.
  presses_[pointerId] = {Ref<Component>(c), pixels};
  if (auto* hold = dynamic_cast<HoldButton*>(c)) {
    hold->MovePointer(pixels);
    hold->Press();
  }
  if (auto* drag = dynamic_cast<DragArea*>(c)) drag->BeginDrag();
  // The slider jumps to the pointer on the press itself, without waiting for a move.
  if (auto* slider = dynamic_cast<Slider*>(c)) DragSlider(*slider, pixels);
}

// A pointer with no recorded press, such as a hovering mouse, does nothing here.
void UiSystem::PointerMove(Vec2 pixels, int pointerId) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Component* c = it->second.control.Get();
  if (!c) {
    presses_.erase(it);
    return;
  }
  // Each drag reports only the step since the last position: down at (10, 10), a move to (14, 10)
  // gives (4, 0), and an up at (15, 12) adds (1, 2).
  const Vec2 last = it->second.last;
  it->second.last = pixels;
  if (auto* slider = dynamic_cast<Slider*>(c)) {
    DragSlider(*slider, pixels);
  } else if (auto* drag = dynamic_cast<DragArea*>(c)) {
    if (pixels != last) drag->Drag(pixels - last);
  } else if (auto* hold = dynamic_cast<HoldButton*>(c)) {
    hold->MovePointer(pixels);
    // Sliding off ends the press for good: coming back needs a new pointer down. With keepsDrag
    // the control stays held until the up.
    if (!hold->keepsDrag && TopControlAt(pixels) != hold) {
      hold->Release();
      presses_.erase(it);
    }
  }
}

void UiSystem::PointerUp(Vec2 pixels, int pointerId) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  Ref<Component> ref = it->second.control;
  const Vec2 last = it->second.last;
  // Forgotten before any handler runs, so a handler that calls ReleaseAll does not end this press
  // twice.
  presses_.erase(it);
  Component* c = ref.Get();
  if (!c) return;
  if (auto* hold = dynamic_cast<HoldButton*>(c)) {
    hold->Release();
    return;
  }
  if (auto* drag = dynamic_cast<DragArea*>(c)) {
    // The last stretch is reported before EndDrag, so the steps add up to the whole movement.
    if (pixels != last) drag->Drag(pixels - last);
    drag->EndDrag();
    return;
  }
  if (dynamic_cast<Slider*>(c)) return;
  if (TopControlAt(pixels) != c) return;  // slid off before letting go: no click
  if (auto* b = dynamic_cast<Button*>(c)) {
    b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(c)) {
    // Checked here because the hit test also returns toggles that are not interactable.
    if (t->interactable && t->isActiveAndEnabled()) {
      EventSystem::PlayClickSound();
      t->SetIsOn(!t->isOn());
    }
  }
}

void UiSystem::ReleaseAll() {
  // The map is emptied first, so handlers that start or end presses cannot disturb the loop.
  // Buttons and toggles are dropped without a click.
  auto presses = std::move(presses_);
  presses_.clear();
  for (auto& [id, p] : presses) {
    if (auto* hold = dynamic_cast<HoldButton*>(p.control.Get())) hold->Release();
    if (auto* drag = dynamic_cast<DragArea*>(p.control.Get())) drag->EndDrag();
  }
}

Component* UiSystem::PressedControl(int pointerId) const {
  auto it = presses_.find(pointerId);
  return it == presses_.end() ? nullptr : it->second.control.Get();
}

// Ends every press, whichever scene is going.
void UiSystem::SceneDestroying(Scene& scene) {
  (void)scene;
  ReleaseAll();
}

void UiSystem::AppLifecycle(AppLifecycleEvent event) {
  if (event == AppLifecycleEvent::WillEnterBackground || event == AppLifecycleEvent::DidEnterBackground) ReleaseAll();
}

// ---- EventSystem ----

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::mousePosition()).empty(); }

// Lists all hits from front to back, including elements without a control, where TopControlAt
// stops at the first.
std::vector<GameObject*> EventSystem::RaycastAll(Vec2 pixels) {
  std::vector<GameObject*> out;
  const std::vector<UiElement> layout = LayoutInterface(CurrentScreenSize());
  for (auto it = layout.rbegin(); it != layout.rend(); ++it)
    if (it->raycastTarget && it->rect.Contains(pixels)) out.push_back(it->object);
  return out;
}

namespace {
// Used for presses and taps only; moves and ups stay silent, so a missing system does not log on
// every move.
UiSystem* RequireUi() {
  UiSystem* ui = UiSystem::Find();
  if (!ui) Log::Warning("Interface pointer event dropped: the engine has no UiSystem (add one at start-up)");
  return ui;
}
}  // namespace

void EventSystem::PointerDown(Vec2 pixels, int pointerId) {
  if (UiSystem* ui = RequireUi()) ui->PointerDown(pixels, pointerId);
}
void EventSystem::PointerMove(Vec2 pixels, int pointerId) {
  if (UiSystem* ui = UiSystem::Find()) ui->PointerMove(pixels, pointerId);
}
void EventSystem::PointerUp(Vec2 pixels, int pointerId) {
  if (UiSystem* ui = UiSystem::Find()) ui->PointerUp(pixels, pointerId);
}
bool EventSystem::Tap(Vec2 pixels) {
  UiSystem* ui = RequireUi();
  if (!ui) return false;
  // Asked before the press, whose handlers may change the layout. A miss still sends the down and
  // up, and so counts as a play area press.
  const bool hit = TopControlAt(pixels) != nullptr;
  ui->PointerDown(pixels, 0);
  ui->PointerUp(pixels, 0);
  return hit;
}
uint64_t EventSystem::PlayAreaPresses() {
  const UiSystem* ui = UiSystem::Find();
  return ui ? ui->playAreaPresses() : 0;
}
void EventSystem::ReleaseAll() {
  if (UiSystem* ui = UiSystem::Find()) ui->ReleaseAll();
}
// Needs the UiSystem to exist already, otherwise the sound is dropped. An empty function turns the
// click sound off.
void EventSystem::SetClickSound(std::function<void()> play) {
  if (UiSystem* ui = UiSystem::Find()) ui->clickSound = std::move(play);
}
void EventSystem::PlayClickSound() {
  UiSystem* ui = UiSystem::Find();
  if (ui && ui->clickSound) ui->clickSound();
}
Component* EventSystem::PressedControl(int pointerId) {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->PressedControl(pointerId) : nullptr;
}

}  // namespace fr
