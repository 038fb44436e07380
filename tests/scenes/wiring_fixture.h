// The whole desktop game, with a player's hands on its screens: each built
// control is tapped where it is drawn, through the interface's hit test, so a
// control that is covered, switched off, greyed out or outside the window
// fails the press. The screens' wiring tables (one per screen) press a
// control and name the effect it must have; a control wired to a sibling's
// operation fails its row. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/loading_manager.h"
#include "harness/screen_player.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "tests/phone_game_fixture.h"

namespace fr::test {

class WiringTest : public PhoneGameTest {
 protected:
  explicit WiringTest(RuntimePlatform platform = RuntimePlatform::Desktop) : PhoneGameTest(platform) {
    engine_.AddSystem(std::make_unique<AudioSystem>());  // silent
    StartAds();
  }

  // The back key (Escape) pressed for a frame, then let go for one.
  void PressBack() {
    engine_.input().SetKey(KeyCode::Escape, true);
    Step();
    engine_.input().SetKey(KeyCode::Escape, false);
    Step();
  }

  // Loads SCENE as the game does and lets its first frames run.
  void Enter(const char* scene) {
    ASSERT_TRUE(engine_.LoadSceneNow(scene)) << scene;
    Step(3);
  }

  // Taps OBJECT's centre, then runs a frame; false (a failure added, naming
  // what stood in the way) when a player could not tap it there.
  bool Pressed(const GameObject* object) {
    std::string why;
    if (!object)
      why = "no such control showing";
    else if (why = ScreenPlayer::Untappable(*object); !why.empty()) {
    } else if (const Button* b = object->GetComponent<Button>(); b && !b->interactable)
      why = object->Path() + " is greyed out";
    else if (!EventSystem::Tap(ScreenRectOf(*object)->center()))
      why = object->Path() + " took no tap";
    if (!why.empty()) {
      ADD_FAILURE() << why;
      return false;
    }
    Step();
    return true;
  }
  template <class C>
  bool Pressed(const Ref<C>& control) {
    return Pressed(control.Get() ? &control.Get()->gameObject() : nullptr);
  }
  bool Pressed(const Ref<GameObject>& object) { return Pressed(object.Get()); }

  // Taps the slider O at FRACTION (0..1) of its width from the left, then
  // runs a frame; false (a failure added) when a player could not.
  bool Slid(const GameObject* o, float fraction) {
    std::string why;
    if (!o || !o->GetComponent<Slider>())
      why = "no such slider showing";
    else
      why = ScreenPlayer::Untappable(*o);
    if (!why.empty()) {
      ADD_FAILURE() << why;
      return false;
    }
    const UiRect r = *ScreenRectOf(*o);
    const Vec2 at{r.min.x + (r.max.x - r.min.x) * fraction, (r.min.y + r.max.y) * 0.5f};
    EventSystem::PointerDown(at);
    EventSystem::PointerUp(at);
    Step();
    return true;
  }

  // A control a row presses, found in the loaded scene's handles H.
  template <class H>
  using Control = std::function<const GameObject*(const H&)>;
  template <class C>
  static const GameObject* Obj(const Ref<C>& c) {
    return c.Get() ? &c.Get()->gameObject() : nullptr;
  }
  static const GameObject* Obj(const Ref<GameObject>& o) { return o.Get(); }
  // The control in the handles' FIELD.
  template <class H, class C>
  static Control<H> The(Ref<C> H::*field) {
    return [field](const H& h) { return Obj(h.*field); };
  }
  // The control in FIELD of the handles' part PART (a screen a builder
  // shares, such as the settings screen).
  template <class H, class P, class C>
  static Control<H> The(P H::*part, Ref<C> P::*field) {
    return [part, field](const H& h) { return Obj(h.*part.*field); };
  }
  // Presses CONTROLS in order; false at the first a player could not press.
  template <class H>
  bool PressedAll(const std::vector<Control<H>>& controls) {
    for (const Control<H>& c : controls) {
      const H* h = FindSceneHandles<H>();
      if (!h) {
        ADD_FAILURE() << "the scene left no handles";
        return false;
      }
      if (!Pressed(c(*h))) return false;
    }
    return true;
  }

 public:
  // The scene a held loader waits to show, or "".
  static std::string HeldLoad() {
    const LoadingManager* loader = LoadingManager::instance.Get();
    return loader && loader->operation ? loader->operation->sceneName() : "";
  }
  static std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
  static std::string LastUrl() {
    const std::vector<std::string>& urls = Application::openedUrls();
    return urls.empty() ? "" : urls.back();
  }

  // The names of PANELS that show, in order: a row names every panel its
  // press leaves open, so one that opens a neighbour's panel fails.
  using Panels = std::vector<std::pair<std::string, Ref<GameObject>>>;
  static std::vector<std::string> Open(const Panels& panels) {
    std::vector<std::string> open;
    for (const auto& [name, o] : panels)
      if (o.Get() && o.Get()->activeInHierarchy()) open.push_back(name);
    return open;
  }
};

}  // namespace fr::test
