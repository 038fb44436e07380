// A phone's events in the window: fingers and the app's life pushed onto
// SDL's queue, taken in by the window's own event path.
#include "platform/audio.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

class PhoneEventsWindowTest : public test::WindowTest {
 protected:
  PhoneEventsWindowTest() {
    MakeCamera();
    canvas_ = &GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  HoldButton& Hold(const char* name, Vec2 pos) {
    GameObject& o = CreateUiObject(name, &canvas_->transform(), pos, {160.f, 160.f}, {0.f, 0.f});
    o.AddComponent<Image>().color = Color::Green();
    return o.AddComponent<HoldButton>();
  }
  void Finger(WindowSystem::FingerAction action, int64_t finger, Vec2 at) {
    ASSERT_TRUE(window_->PushFinger(action, finger, at));
  }
  GameObject* canvas_ = nullptr;
};

// Records what the app's life did to a component.
class PauseProbe : public Component {
 public:
  void OnApplicationPause(bool paused) override { (paused ? pauses : resumes)++; }
  int pauses = 0, resumes = 0;
};

TEST_F(PhoneEventsWindowTest, FingersHoldTheirOwnControlsAndLetGoWhenLiftedAnywhere) {
  HoldButton& gas = Hold("Gas", {200.f, 200.f});
  HoldButton& nitro = Hold("Nitro", {600.f, 200.f});
  HoldButton& steer = Hold("Steer", {1000.f, 200.f});
  Step();
  using A = WindowSystem::FingerAction;
  Finger(A::Down, 11, {200.f, 200.f});
  Finger(A::Down, 12, {600.f, 200.f});
  Finger(A::Down, 13, {1000.f, 200.f});
  Step(2);
  EXPECT_TRUE(gas.held() && nitro.held() && steer.held());
  Finger(A::Move, 11, {200.f, 500.f});  // slides off the gas
  Step(2);
  EXPECT_FALSE(gas.held());
  EXPECT_TRUE(nitro.held() && steer.held());
  Finger(A::Up, 12, {-400.f, 2000.f});  // lifted outside the window
  Step(2);
  EXPECT_FALSE(nitro.held());
  EXPECT_TRUE(steer.held());
  Finger(A::Up, 13, {1000.f, 200.f});
  Step(2);
  EXPECT_FALSE(steer.held());
}

TEST_F(PhoneEventsWindowTest, TheBackgroundPausesLetsGoAndMutesUntilTheAppComesBack) {
  PauseProbe& probe = GameObject::Create("Probe").AddComponent<PauseProbe>();
  HoldButton& gas = Hold("Gas", {200.f, 200.f});
  Step();
  ASSERT_TRUE(window_->PushFinger(WindowSystem::FingerAction::Down, 1, {200.f, 200.f}));
  Step(2);
  ASSERT_TRUE(gas.held());
  ASSERT_TRUE(window_->PushAppEvent(AppLifecycleEvent::WillEnterBackground));
  ASSERT_TRUE(window_->PushAppEvent(AppLifecycleEvent::DidEnterBackground));
  Step(2);
  EXPECT_TRUE(engine_.inBackground());
  EXPECT_GE(probe.pauses, 1);  // the window's focus may come and go too under a test display
  EXPECT_FALSE(gas.held());
  EXPECT_TRUE(AudioSystem::Find()->suspended());
  ASSERT_TRUE(window_->PushAppEvent(AppLifecycleEvent::WillEnterForeground));
  ASSERT_TRUE(window_->PushAppEvent(AppLifecycleEvent::DidEnterForeground));
  Step(2);
  EXPECT_FALSE(engine_.inBackground());
  EXPECT_GE(probe.resumes, 1);
  EXPECT_FALSE(AudioSystem::Find()->suspended());
}

}  // namespace
}  // namespace fr
