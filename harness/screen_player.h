// The attract mode's hands on the screens: it reaches a scene's controls
// through the handles its builder left (SceneHandles), taps buttons where they
// are drawn (through the interface's hit test, so a button that is covered,
// switched off or outside the window cannot be pressed), holds controls down,
// presses keys and waits for screens to come up, all under the name of the
// step being played. Anything it cannot do ends the run: it throws StepFailed
// naming the step and what stood in the way. Every frame it runs also reads
// the new log lines; a warning or an error is a failure of the step too.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace fr {

// A step of the run that could not be done, and why.
struct StepFailed {
  std::string step;
  std::string why;
};

class ScreenPlayer {
 public:
  static constexpr double kScreenWait = 10.0;  // seconds a screen may take to come up
  static constexpr double kBeat = 0.5;         // a screen shows this long before a tap, as a player's would

  // FRAME advances the game by one frame; lines go to OUT. The log is read
  // from the line after LOGAFTER on (0: everything the process logged).
  ScreenPlayer(std::function<void()> frame, std::ostream& out, uint64_t logAfter = Log::LastSequence());

  // Names the step that the following actions belong to and prints it.
  void Step(const std::string& name);
  const std::string& step() const { return step_; }
  // One stamped line under the current step.
  void Line(const std::string& text);

  // One frame; throws StepFailed when it logged a warning or an error.
  void Frame();
  // Frames for SECONDS of the run's clock.
  void Wait(double seconds);
  // Frames until DONE, at most SECONDS; false when it never came.
  bool WaitUntil(const std::function<bool()>& done, double seconds = kScreenWait);

  // The handles of type T of the scene the game's flow loads (see
  // SceneHandles), waiting up to SECONDS for it; fails naming SCENE otherwise.
  // A copy: it stays valid whatever the game loads next, its references
  // reading empty once their scene is gone.
  template <class T>
  T AwaitHandles(const std::string& scene, double seconds = kScreenWait) {
    const T* found = nullptr;
    if (!WaitUntil([&] { return (found = FindSceneHandles<T>()) != nullptr; }, seconds))
      Fail(scene + " did not come up in " + std::to_string(static_cast<int>(seconds)) + " s");
    return *found;
  }

  // The object a handle names: the object itself, or the one its component is on.
  static Ref<GameObject> ObjectOf(const Ref<GameObject>& object) { return object; }
  template <class C>
  static Ref<GameObject> ObjectOf(const Ref<C>& component) {
    const C* c = component.Get();
    return c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>();
  }

  // OBJECT once it shows, waiting up to SECONDS; fails when it stays hidden
  // or is gone (its scene was left, or the builder never made it).
  GameObject& Await(const Ref<GameObject>& object, double seconds = kScreenWait);
  template <class C>
  GameObject& Await(const Ref<C>& component, double seconds = kScreenWait) {
    return Await(ObjectOf(component), seconds);
  }
  // Waits up to SECONDS for OBJECT to be off (or gone).
  void AwaitGone(const Ref<GameObject>& object, double seconds = kScreenWait);
  template <class C>
  void AwaitGone(const Ref<C>& component, double seconds = kScreenWait) {
    AwaitGone(ObjectOf(component), seconds);
  }
  // True while OBJECT is live and shown.
  static bool Showing(const Ref<GameObject>& object);
  template <class C>
  static bool Showing(const Ref<C>& component) {
    return Showing(ObjectOf(component));
  }
  // The text of LABEL, waiting for it to show.
  std::string TextAt(const Ref<Text>& label);

  // Waits for BUTTON to show, lets a beat pass and taps its centre; fails
  // when it cannot be tapped there (see Untappable).
  void Tap(const Ref<Button>& button, double seconds = kScreenWait);
  // Taps BUTTON now; false (with the reason in *WHY) when it cannot be.
  // With the keyboard only, "tapping" presses the button's own key when it
  // has one (the pause button's Escape, a start prompt's Enter), else moves
  // the focus to it with Tab and presses Enter.
  bool TapNow(Button& button, std::string* why = nullptr);
  // From now on the player has no pointer: taps go by the keyboard.
  void SetKeyboardOnly(bool on) { keyboardOnly_ = on; }
  bool keyboardOnly() const { return keyboardOnly_; }
  // Holds CONTROL down for SECONDS, then lets go.
  void Hold(const Ref<HoldButton>& control, double seconds);
  // Presses KEY for one frame.
  void Key(KeyCode key);
  // Most Tab presses a control may take to reach with the keyboard.
  static constexpr int kMaxTabs = 80;

  // Empty when OBJECT can be tapped: it is an active interface element whose
  // rectangle lies inside the window and is the front hit at its centre;
  // otherwise what stands in the way.
  static std::string Untappable(const GameObject& object);
  // OBJECT's names from the root down, joined with '/', for messages.
  static std::string PathOf(const GameObject& object);

  [[noreturn]] void Fail(const std::string& why) const;

 private:
  bool keyboardOnly_ = false;
  void CheckLog();

  std::function<void()> frame_;
  std::ostream& out_;
  std::string step_;
  uint64_t logSeen_ = 0;
};

}  // namespace fr
