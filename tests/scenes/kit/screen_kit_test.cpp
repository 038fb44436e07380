// The shared screen kit: what its elements do for the builders that use it.
#include <gtest/gtest.h>

#include "platform/toast.h"
#include "platform/ui/ui_system.h"
#include "scenes/kit.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// Builds kit elements on one canvas in an empty scene, then judges them by their window rectangles
// and by what taps, clicks and drags do to them. Coordinates are window pixels with y growing
// upwards, worked out for a 1280 by 720 window. That window size is shared by the tests, so the
// destructor puts it back after a test that changes it.
class ScreenKitTest : public test::EngineTest {
 protected:
  ScreenKitTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("KitTest", [](Scene&) {});
    engine_.LoadSceneNow("KitTest");
    canvas_ = &kit::AddCanvas("Canvas", 0).transform();
  }
  ~ScreenKitTest() override { Screen::SetSize(1280, 720); }

  Transform* canvas_ = nullptr;
};

// An object with no rectangle on screen yields the centre of a default UiRect, so a missing
// rectangle shows up as a wrong position in the comparison.
Vec2 CenterOf(GameObject& o) { return ScreenRectOf(o).value_or(UiRect{}).center(); }

TEST_F(ScreenKitTest, ADialogIsModalAndItsClosingButtonsHideIt) {
  int behind = 0, yes = 0, keep = 0;
  // Fills the whole window, so any tap the dialog lets through is counted, wherever it lands.
  kit::AddButton(canvas_, "Behind", kit::Centered({1280.f, 720.f}), "", {}, [&] { ++behind; });
  // The trailing false on Keep makes it a button that runs its action without closing the dialog;
  // Yes leaves that out and closes.
  kit::Dialog d = kit::AddDialog(
      canvas_, "Confirm", "Buy?", "Buy this car for 1000?",
      {{"Yes", "YES", kit::theme::kGo, [&] { ++yes; }}, {"Keep", "MORE", kit::theme::kButton, [&] { ++keep; }, false}});
  ASSERT_TRUE(d.root && d.title && d.message);
  ASSERT_EQ(d.buttons.size(), 2u);
  EXPECT_FALSE(d.root.Get()->activeSelf()) << "built hidden";

  d.root.Get()->SetActive(true);
  EventSystem::Tap({30.f, 30.f});  // on the backdrop
  EXPECT_EQ(behind, 0) << "nothing behind a dialog can be pressed";

  // The two buttons sit side by side, centred under the message.
  GameObject& a = d.buttons[0].Get()->gameObject();
  GameObject& b = d.buttons[1].Get()->gameObject();
  EXPECT_NEAR((CenterOf(a).x + CenterOf(b).x) * 0.5f, 640.f, 0.5f);
  EXPECT_NEAR(CenterOf(a).y, CenterOf(b).y, 0.01f);
  EXPECT_LT(CenterOf(a).x, CenterOf(b).x);

  // Keep has to be tapped first: Yes hides the dialog, and neither button could be reached after
  // it.
  EXPECT_TRUE(EventSystem::Tap(CenterOf(b)));
  EXPECT_EQ(keep, 1);
  EXPECT_TRUE(d.root.Get()->activeSelf()) << "a button that does not close leaves it up";
  EXPECT_TRUE(EventSystem::Tap(CenterOf(a)));
  EXPECT_EQ(yes, 1);
  EXPECT_FALSE(d.root.Get()->activeSelf());
  // The same point that the backdrop swallowed earlier, so only the closed dialog explains the
  // different result.
  EXPECT_TRUE(EventSystem::Tap({30.f, 30.f}));
  EXPECT_EQ(behind, 1) << "once closed, the screen behind works again";
}

TEST_F(ScreenKitTest, ADialogFitsA43Window) {
  // The panel asks for 1200 pixels, which fits a 1280 window but not one 1024 wide, so it has to
  // come out smaller to pass. The empty button list is valid too.
  kit::Dialog d = kit::AddDialog(canvas_, "Wide", "T", "M", {}, {1200.f, 500.f});
  d.root.Get()->SetActive(true);
  Screen::SetSize(1024, 768);
  const auto r = ScreenRectOf(*d.panel.Get());
  ASSERT_TRUE(r.has_value());
  EXPECT_GE(r->min.x, -0.01f);
  EXPECT_LE(r->max.x, 1024.01f);
}

TEST_F(ScreenKitTest, ListsPlaceItemsInRowsColumnsAndGrids) {
  // The area is centred in the window: left 640 - 200 = 440, top 360 + 100 = 460. A first item
  // centres at 440 + 50 = 490 and 460 - 25 = 435. The next in a row is 100 + 10 further right, at
  // 600; the next in a column 50 + 10 lower, at 375. The grid wraps after two items and leaves 20
  // between lines: 435 - 50 - 20 = 365. The centred row is 220 wide, so it starts at 640 - 110 =
  // 530 and its items centre at 580 and 700.
  struct Case {
    const char* name;
    kit::ListLayout layout;
    int items;
    std::vector<Vec2> centres;  // window pixels of each item's centre
  };
  // Lists of 100 x 50 items in a 400 x 200 area whose top-left corner is at (440, 460).
  const Case cases[] = {
      {"Row", {kit::Axis::Horizontal, 10.f}, 3, {{490.f, 435.f}, {600.f, 435.f}, {710.f, 435.f}}},
      {"Column", {kit::Axis::Vertical, 10.f}, 2, {{490.f, 435.f}, {490.f, 375.f}}},
      {"Grid",
       {kit::Axis::Horizontal, 10.f, kit::ListAlign::Start, 2, 20.f},
       3,
       {{490.f, 435.f}, {600.f, 435.f}, {490.f, 365.f}}},
      {"Centred row", {kit::Axis::Horizontal, 20.f, kit::ListAlign::Center}, 2, {{580.f, 360.f}, {700.f, 360.f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::List list = kit::AddList(canvas_, c.name, kit::Centered({400.f, 200.f}), c.layout);
    std::vector<GameObject*> items;
    // Positions are read only after the last item is in, because adding to a centred list shifts
    // the earlier ones.
    for (int i = 0; i < c.items; ++i) items.push_back(list.Add("Item" + std::to_string(i), {100.f, 50.f}));
    for (size_t i = 0; i < items.size(); ++i) {
      ASSERT_NE(items[i], nullptr);
      EXPECT_NEAR(CenterOf(*items[i]).x, c.centres[i].x, 0.01f) << i;
      EXPECT_NEAR(CenterOf(*items[i]).y, c.centres[i].y, 0.01f) << i;
    }
    list.object()->SetActive(false);
  }
}

TEST_F(ScreenKitTest, ControlsCallThroughWeakReferences) {
  GameObject& target = kit::AddNode(canvas_, "Target", kit::Fill());
  Button& hide = kit::AddButton(canvas_, "Hide", kit::Centered({100.f, 50.f}), "HIDE", {},
                                kit::SetActive(Ref<GameObject>(target), false));
  ASSERT_NE(kit::CaptionOf(hide), nullptr);
  EXPECT_EQ(kit::CaptionOf(hide)->text, "HIDE");
  EXPECT_TRUE(hide.Click());
  EXPECT_FALSE(target.activeSelf());
  // The step lets the destruction take effect, so the next click meets a reference whose target is
  // gone.
  Destroy(target);
  Step();
  EXPECT_TRUE(hide.Click()) << "the target is gone: the click does nothing, safely";

  // Outside the slider's 0 to 1 range, so an unwanted call at creation could not go unnoticed.
  float volume = -1.f;
  Slider& s =
      kit::AddSlider(canvas_, "Volume", kit::Centered({300.f, 40.f}), 0.f, 1.f, 0.5f, [&](float v) { volume = v; });
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  EXPECT_FLOAT_EQ(volume, -1.f) << "the starting value is not a change";
  s.SetValue(0.8f);
  EXPECT_FLOAT_EQ(volume, 0.8f);
}

TEST_F(ScreenKitTest, AChoiceRingsItsButtonFromBehindAndAWheelKeepsItsDrag) {
  int picked = 0;
  kit::Choice c = kit::AddChoice(canvas_, "Tilt", kit::Centered({180.f, 60.f}), "TILT", [&] { ++picked; });
  ASSERT_TRUE(c.button && c.highlight);
  EXPECT_FALSE(c.highlight.Get()->activeSelf()) << "a component shows the chosen one";
  c.highlight.Get()->SetActive(true);
  const UiRect ring = *ScreenRectOf(*c.highlight.Get());
  const UiRect button = *ScreenRectOf(c.button.Get()->gameObject());
  // The highlight reaches past the button on the left and at the top, which is what makes it
  // visible from behind.
  EXPECT_LT(ring.min.x, button.min.x);
  EXPECT_GT(ring.max.y, button.max.y);
  EXPECT_TRUE(EventSystem::Tap(button.center())) << "the ring lets the press through to the button";
  EXPECT_EQ(picked, 1);

  SteeringWheel& wheel =
      kit::AddSteeringWheel(canvas_, "Wheel", kit::At(kit::BottomLeft, {150.f, 150.f}, {200.f, 200.f}));
  const HoldButton* grip = wheel.GetComponent<HoldButton>();
  ASSERT_NE(grip, nullptr);
  // The press starts on the wheel and the pointer then travels to x = 700, far beyond its 200
  // pixel size. The hold belongs to the press, not to the pointer's position, and ends on release
  // even out there.
  EventSystem::PointerDown({150.f, 150.f});
  EventSystem::PointerMove({700.f, 150.f});
  EXPECT_TRUE(grip->held()) << "dragged off the wheel, still held";
  EventSystem::PointerUp({700.f, 150.f});
  EXPECT_FALSE(grip->held());
}

TEST_F(ScreenKitTest, AToastAnchorMovesThisScenesToasts) {
  Toast::Show("first");
  GameObject* box = GameObject::Find("Toast/Box");
  ASSERT_NE(box, nullptr);
  // Without an anchor the toast sits centred in the lower half of the window.
  const Vec2 bottom = CenterOf(*box);
  EXPECT_NEAR(bottom.x, 640.f, 0.5f);
  EXPECT_LT(bottom.y, 360.f);
  kit::AddToastAnchor(canvas_, kit::At(kit::Top, {0.f, -80.f}, {10.f, 10.f}));
  Toast::Show("second");
  // The box found for the first toast is measured again, since the second one reuses it: 80 below
  // the top edge is y = 640.
  EXPECT_NEAR(CenterOf(*box).y, 720.f - 80.f, 0.5f);
}

}  // namespace
}  // namespace fr
