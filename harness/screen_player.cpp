/*
 * Plays the game's screens by script: it waits for controls, checks that a player could use them,
 * then sends taps or keys. All waiting goes through Frame, which runs one frame and then reads the
 * log, so a warning or error during a wait fails the current step. Fail throws StepFailed with the
 * name last given to Step, so code after it may rely on the condition just checked. Deadlines use
 * the real clock, while printed lines carry Time::time().
 */
#include "harness/screen_player.h"

#include <cstdio>
#include <ostream>

namespace fr {

namespace {

double Now() { return Time::realtimeSinceStartup(); }

// Walks up from OBJECT, which counts as within itself; null is within nothing.
bool IsWithin(const GameObject* object, const GameObject& root) {
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

std::string Describe(const GameObject& o) { return "'" + ScreenPlayer::PathOf(o) + "'"; }

// A handle whose object is no more: its scene was left, or its builder never made it.
constexpr const char* kGone = "a control of a scene that is gone (or was never built)";

}  // namespace

std::string ScreenPlayer::PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

ScreenPlayer::ScreenPlayer(std::function<void()> frame, std::ostream& out, uint64_t logAfter)
    : frame_(std::move(frame)), out_(out), logSeen_(logAfter) {}

void ScreenPlayer::Step(const std::string& name) {
  step_ = name;
  Line(name);
}

void ScreenPlayer::Line(const std::string& text) {
  char t[32];
  std::snprintf(t, sizeof t, "[%7.1f] ", Time::time());
  out_ << t << text << std::endl;
}

void ScreenPlayer::Fail(const std::string& why) const { throw StepFailed{step_, why}; }

void ScreenPlayer::CheckLog() {
  for (const LogLine& l : Log::LinesAfter(logSeen_)) {
    // Moved on before the check, so a line that fails a step is not reported again.
    logSeen_ = l.sequence;
    if (l.level != LogLevel::Info)
      Fail(std::string(l.level == LogLevel::Warning ? "a warning" : "an error") + " in the log: " + l.text);
  }
}

void ScreenPlayer::Frame() {
  frame_();
  CheckLog();
}

void ScreenPlayer::Wait(double seconds) {
  for (const double until = Now() + seconds; Now() < until;) Frame();
}

bool ScreenPlayer::WaitUntil(const std::function<bool()>& done, double seconds) {
  // DONE is tested before the deadline, so the last frame's result counts and a wait of 0 s still
  // tests once.
  for (const double until = Now() + seconds; !done(); Frame())
    if (Now() >= until) return false;
  return true;
}

bool ScreenPlayer::Showing(const Ref<GameObject>& object) {
  const GameObject* o = object.Get();
  return o && o->activeInHierarchy();
}

GameObject& ScreenPlayer::Await(const Ref<GameObject>& object, double seconds) {
  // A missing object also ends the wait, so a timeout means it exists but is hidden, and it can be
  // described.
  if (!WaitUntil([&] { return !object.Get() || Showing(object); }, seconds))
    Fail(Describe(*object.Get()) + " stayed hidden for " + std::to_string(static_cast<int>(seconds)) + " s");
  if (!object.Get()) Fail(std::string(kGone));
  return *object.Get();
}

void ScreenPlayer::AwaitGone(const Ref<GameObject>& object, double seconds) {
  // A destroyed object counts as gone.
  if (!WaitUntil([&] { return !Showing(object); }, seconds))
    Fail(Describe(*object.Get()) + " is still up after " + std::to_string(static_cast<int>(seconds)) + " s");
}

std::string ScreenPlayer::TextAt(const Ref<Text>& label) {
  Await(label);
  const Text* t = label.Get();
  if (!t) Fail(std::string(kGone));
  return t->text;
}

std::string ScreenPlayer::Untappable(const GameObject& object) {
  const std::optional<UiRect> rect = ScreenRectOf(object);
  if (!rect) return Describe(object) + " is not on screen";
  const Vec2 screen = CurrentScreenSize();
  // An edge may pass the window's border by one pixel: -0.5 is accepted, -1.5 is not.
  constexpr float kSlack = 1.f;
  if (rect->min.x < -kSlack || rect->min.y < -kSlack || rect->max.x > screen.x + kSlack ||
      rect->max.y > screen.y + kSlack)
    return Describe(object) + " reaches outside the " + std::to_string(int(screen.x)) + "x" +
           std::to_string(int(screen.y)) + " window";
  const std::vector<GameObject*> hits = EventSystem::RaycastAll(rect->center());
  // The first hit must be the object or something below it in the hierarchy, so hitting a button's
  // own label counts as hitting the button.
  if (hits.empty() || !IsWithin(hits.front(), object))
    return Describe(object) + " is covered by " +
           (hits.empty() ? std::string("nothing that takes a tap") : Describe(*hits.front()));
  return {};
}

bool ScreenPlayer::TapNow(Button& button, std::string* why) {
  std::string reason = Untappable(button.gameObject());
  if (reason.empty() && !button.interactable) reason = Describe(button.gameObject()) + " is greyed out";
  if (!reason.empty()) {
    if (why) *why = reason;
    return false;
  }
  if (!keyboardOnly_) {
    EventSystem::Tap(ScreenRectOf(button.gameObject())->center());
    return true;
  }
  if (const KeyBinding* k = button.GetComponent<KeyBinding>(); k && !k->keys.empty()) {
    Key(k->keys.front());
    return true;
  }
  // Focus is checked before each Tab, so a control that already has it gets Return at once.
  for (int i = 0; i < kMaxTabs; ++i) {
    if (EventSystem::FocusedControl() == &button) {
      Key(KeyCode::Return);
      return true;
    }
    Key(KeyCode::Tab);
  }
  if (why) *why = Describe(button.gameObject()) + " cannot be reached with Tab";
  return false;
}

void ScreenPlayer::Tap(const Ref<Button>& button, double seconds) {
  Await(button, seconds);
  Wait(kBeat);
  std::string why;
  // TapNow returns true only after sending the tap, which ends the wait, so it is sent once. A
  // refusal is retried after the next frame, and the last reason is the one reported.
  const bool tapped = WaitUntil(
      [&] {
        Button* b = button.Get();
        if (!b) {
          why = kGone;
          return false;
        }
        return TapNow(*b, &why);
      },
      seconds);
  if (!tapped) Fail(why);
}

void ScreenPlayer::Hold(const Ref<HoldButton>& control, double seconds) {
  GameObject& o = Await(control);
  // Checked once, without the retries of Tap.
  if (const std::string why = Untappable(o); !why.empty()) Fail(why);
  const Vec2 at = ScreenRectOf(o)->center();
  EventSystem::PointerDown(at);
  Wait(seconds);
  EventSystem::PointerUp(at);
}

void ScreenPlayer::Key(KeyCode key) {
  Engine* e = Engine::Current();
  if (!e) Fail("no engine to press keys in");
  e->input().SetKey(key, true);
  // One frame with the key down and one with it up, so that two presses in a row stay separate.
  Frame();
  e->input().SetKey(key, false);
  Frame();
}

}  // namespace fr
