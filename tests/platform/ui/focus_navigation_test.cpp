// Menus without a pointer: the focus moves by Tab and the arrows among what
// can be pressed now, Enter presses it, a dialog keeps it, and a driving
// player keeps the arrows for the car.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "platform/ui/ui_system.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// Each test gets an engine with UiSystem added, an empty "Menu" scene and one canvas to build its
// controls under. Keys go in through Key, and the result is read back through Focused and the
// click counters.
class FocusNavigationTest : public test::EngineTest {
 protected:
  FocusNavigationTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("Menu", [](Scene&) {});
    engine_.LoadSceneNow("Menu");
    canvas_ = &GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  // The listener keeps the pointer, not a copy, so the counter must outlive the presses; the tests
  // pass locals of their own body.
  Button& AddButton(const char* name, Vec2 at, int* clicks) {
    GameObject& o = CreateUiObject(name, &canvas_->transform(), at, {160.f, 60.f});
    o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    b.onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // Down for one frame, then up for one frame: without the release, two calls with the same key
  // would look like one long hold.
  void Key(KeyCode k) {
    engine_.input().SetKey(k, true);
    Step();
    engine_.input().SetKey(k, false);
    Step();
  }
  // Having no focus gives a real string, so EXPECT_STREQ can compare it like a name.
  static const char* Focused() {
    Component* c = EventSystem::FocusedControl();
    return c ? c->gameObject().name().c_str() : "(none)";
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(FocusNavigationTest, TabFollowsTheReadingOrderTheArrowsTheNearestAndEnterPresses) {
  int play = 0, shop = 0, quit = 0, back = 0;
  AddButton("Play", {-200.f, 100.f}, &play);
  AddButton("Shop", {0.f, 100.f}, &shop);
  AddButton("Quit", {200.f, 100.f}, &quit);
  AddButton("Back", {0.f, -100.f}, &back);
  Step();
  Key(KeyCode::Return);
  EXPECT_STREQ(Focused(), "(none)") << "Enter with no focus presses nothing";
  EXPECT_EQ(play + shop + quit + back, 0);
  const struct {
    KeyCode key;
    const char* then;
  } moves[] = {
      {KeyCode::Tab, "Play"},      // the first key shows the focus on the first control
      {KeyCode::Tab, "Shop"},      {KeyCode::Tab, "Quit"},       {KeyCode::Tab, "Back"},
      {KeyCode::Tab, "Play"},      // round again
      {KeyCode::RightArrow, "Shop"}, {KeyCode::DownArrow, "Back"}, {KeyCode::DownArrow, "Back"},  // nothing below
      {KeyCode::UpArrow, "Shop"},  {KeyCode::LeftArrow, "Play"},
  };
  // The rows form one walk: each starts from the focus the row before left, so they cannot be
  // reordered. Down from Shop at (0, 100) reaches Back at (0, -100), and a second Down stays
  // there.
  for (const auto& m : moves) {
    Key(m.key);
    EXPECT_STREQ(Focused(), m.then) << KeyName(m.key);
  }
  EXPECT_TRUE(EventSystem::FocusShown());
  Key(KeyCode::Return);
  EXPECT_EQ(play, 1);
  // This point is near the window's corner, clear of the four buttons, so the press only tells the
  // system that a pointer is in use.
  EventSystem::PointerDown({5.f, 5.f});
  EventSystem::PointerUp({5.f, 5.f});
  EXPECT_FALSE(EventSystem::FocusShown()) << "the pointer in use hides the ring";
}

TEST_F(FocusNavigationTest, ADialogKeepsTheFocusAndADrivingPlayerKeepsTheArrows) {
  int under = 0, ok = 0;
  AddButton("Under", {-300.f, 0.f}, &under);
  Step();
  Key(KeyCode::Tab);
  ASSERT_STREQ(Focused(), "Under");
  // A modal dialog: a backdrop over everything, its own button on it.
  GameObject& dialog = CreateUiObject("Dialog", &canvas_->transform(), {0.f, 0.f}, {4000.f, 4000.f});
  dialog.AddComponent<Image>().raycastTarget = true;
  GameObject& okObject = CreateUiObject("OK", &dialog.transform(), {0.f, 0.f}, {160.f, 60.f});
  okObject.AddComponent<Image>();
  okObject.AddComponent<Button>().onClick.AddListener([&] { ++ok; });
  Step();
  // Under lies to the left, the way the arrow points, yet the backdrop covers it and OK is the one
  // control left to take the focus.
  Key(KeyCode::LeftArrow);
  EXPECT_STREQ(Focused(), "OK") << "the covered control cannot keep the focus";
  Key(KeyCode::Tab);
  EXPECT_STREQ(Focused(), "OK");
  Key(KeyCode::Return);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(under, 0);

  dialog.SetActive(false);
  Step();
  // The press is spelled out instead of using Key so that driving is noted before both of its
  // frames. With the dialog gone, Under can be reached again, so a Tab that still worked would
  // change the focus.
  EventSystem::NoteDriving();
  engine_.input().SetKey(KeyCode::Tab, true);
  EventSystem::NoteDriving();
  Step();
  engine_.input().SetKey(KeyCode::Tab, false);
  EventSystem::NoteDriving();
  Step();
  EXPECT_STREQ(Focused(), "OK") << "while driving the keys do not move the focus";
}

TEST_F(FocusNavigationTest, LeftAndRightMoveAFocusedSlider) {
  GameObject& o = CreateUiObject("Volume", &canvas_->transform(), {0.f, 0.f}, {300.f, 40.f});
  o.AddComponent<Image>();
  Slider& s = o.AddComponent<Slider>();
  s.SetValue(0.5f);
  Step();
  Key(KeyCode::Tab);
  ASSERT_STREQ(Focused(), "Volume");
  Key(KeyCode::RightArrow);
  EXPECT_NEAR(s.value(), 0.6f, 1e-4f);
  // Each press moves the value by 0.1, so six bring 0.6 down to 0 and the last two check that it
  // stops at the minimum.
  for (int i = 0; i < 8; ++i) Key(KeyCode::LeftArrow);
  EXPECT_FLOAT_EQ(s.value(), 0.f);
}

}  // namespace
}  // namespace fr
