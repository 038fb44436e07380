// Keeps what the pointer is doing to the interface between events: which
// control each pointer went down on, which hold control it holds, which
// slider it drags. EventSystem's static calls reach it through the engine.
// Main thread only.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class UiSystem : public EngineSystem {
 public:
  static UiSystem* Find();

  void PointerDown(Vec2 pixels, int pointerId);
  void PointerMove(Vec2 pixels, int pointerId);
  void PointerUp(Vec2 pixels, int pointerId);
  void ReleaseAll();
  Component* PressedControl(int pointerId) const;
  uint64_t playAreaPresses() const { return playAreaPresses_; }
  std::function<void()> clickSound;

  // Menus without a pointer. Tab (Shift+Tab back), the arrows and the
  // gamepad's d-pad move the focus among the controls that can be pressed now:
  // buttons, toggles and sliders whose middle the hit test gives to them, so a
  // dialog keeps the focus inside itself. Enter (the gamepad's A) presses the
  // focused control; left and right move a focused slider. The painter rings
  // the focused control until the pointer is used again. While a player drives
  // (NoteDriving this frame or the last) the keys are the car's, not the menu's,
  // unless a KeyboardPanel shows: then they are its, and only its controls take the focus.
  void BeginFrame() override;
  Component* focused() const { return focus_.Get(); }
  // One key press works one control: the first to act on KEY this frame (the
  // focused control's Enter, or a key binding that clicked) takes it, and a
  // control that the press uncovered (a panel it closed, a result's OK over a
  // start prompt) leaves it alone. Main thread, during the frame's updates.
  bool keyTaken(KeyCode key) const;
  void TakeKey(KeyCode key);
  bool focusShown() const { return focusShown_ && focus_.Get(); }
  void SetFocus(Component* control);
  void NoteDriving() {
    drivingFrame_ = Time::frameCount();
    droveOnce_ = true;
  }

  void SceneDestroying(Scene& scene) override;
  // Going to the background lets go of every held control.
  void AppLifecycle(AppLifecycleEvent event) override;

  // The switched-on canvases, in no particular order (Canvas keeps the list).
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void AddCanvas(Canvas& c);
  void RemoveCanvas(Canvas& c);
  // The switched-on keyboard panels (KeyboardPanel keeps the list).
  const std::vector<KeyboardPanel*>& keyboardPanels() const { return keyboardPanels_; }
  void AddKeyboardPanel(KeyboardPanel& p);
  void RemoveKeyboardPanel(KeyboardPanel& p);

 private:
  std::vector<Canvas*> canvases_;
  std::vector<KeyboardPanel*> keyboardPanels_;
  struct Press {
    Ref<Component> control;  // Button, HoldButton, Slider, Toggle or DragArea
    Vec2 last{0.f};          // where the pointer was at the last event
  };
  std::unordered_map<int, Press> presses_;
  Ref<Component> focus_;
  bool focusShown_ = false;
  uint64_t drivingFrame_ = 0;
  bool droveOnce_ = false;
  uint64_t takenFrame_ = 0;
  std::vector<KeyCode> takenKeys_;  // the keys taken in frame takenFrame_
  uint64_t focusMovedFrame_ = 0;  // the frame the focus last moved to a control
  uint64_t playAreaPresses_ = 0;
};

// The control that handles a pointer on OBJECT: the first Button, HoldButton,
// Slider, Toggle or DragArea on it or its parents, or nullptr.
Component* FindControl(GameObject& object);
// Whether a press in the middle of CONTROL's control (see FindControl) would
// reach it now, no dialog or panel in front of it. True for a control the
// interface does not lay out (not under a canvas). Lays out the interface:
// call on a key press, not every frame.
bool PointerReaches(const Component& control);

}  // namespace fr
