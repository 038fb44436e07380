// Interface layout against the 1280 x 720 reference and pointer routing,
// headless: the same components the window draws.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/toast.h"
#include "platform/ui.h"
#include "platform/ui/ui_system.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

// The tests put elements on one shared canvas and then either read their rectangles or send
// pointer events at screen positions. Those positions are worked out by hand for a 1280 x 720
// window with y pointing up, so its centre is (640, 360).
class UiTest : public test::EngineTest {
 protected:
  UiTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("UiTest", [](Scene&) {});
    engine_.LoadSceneNow("UiTest");
    canvas_ = &GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  // The window size is set through a static call and outlasts the test, so it is put back here,
  // where it also happens after a failed ASSERT has ended the test early.
  ~UiTest() override { Screen::SetSize(1280, 720); }

  // The position is an offset from the anchor, by default the parent's centre: on the canvas,
  // {400, 0} puts an element's centre at (1040, 360). With no parent given, the element goes on
  // the canvas.
  GameObject& Element(const char* name, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}, Transform* parent = nullptr) {
    return CreateUiObject(name, parent ? parent : &canvas_->transform(), pos, size, anchor);
  }

  GameObject* canvas_ = nullptr;
};

void ExpectRect(const UiRect& r, Vec2 min, Vec2 max) {
  EXPECT_NEAR(r.min.x, min.x, 0.01f);
  EXPECT_NEAR(r.min.y, min.y, 0.01f);
  EXPECT_NEAR(r.max.x, max.x, 0.01f);
  EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

TEST_F(UiTest, ReferenceLayoutScalesToOtherWindowSizes) {
  // A 200 x 100 box 100 reference pixels in from the top-right corner, and a
  // bar stretched along the bottom with 20 pixels of margin.
  GameObject& corner = Element("Corner", {-100.f, -50.f}, {200.f, 100.f}, {1.f, 1.f});
  // The width is negative because, once the anchors below span the canvas, the size is added to
  // the span between them: 1280 - 40 = 1240, which gives 20..1260. Vertically the anchors
  // coincide, so 60 is the plain height, centred on y = 30.
  GameObject& bar = Element("Bar", {0.f, 30.f}, {-40.f, 60.f});
  auto& br = *bar.GetComponent<RectTransform>();
  br.anchorMin = {0.f, 0.f};
  br.anchorMax = {1.f, 0.f};

  struct Case {
    Vec2 screen;
    float scale;
  };
  // All three windows are 16:9, so the width and height ratios agree and the scale is simply that
  // ratio.
  for (const Case& c : {Case{{1280.f, 720.f}, 1.f}, Case{{1920.f, 1080.f}, 1.5f}, Case{{640.f, 360.f}, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    EXPECT_NEAR(CanvasScaleFactor(c.screen, {1280.f, 720.f}), c.scale, 1e-4f);
    const auto cr = ScreenRectOf(corner);
    ASSERT_TRUE(cr.has_value());
    // The offset of (-100, -50) is to the box's centre, half its size, so the box touches the
    // window's corner. At 1920 x 1080 it covers 1620..1920 by 930..1080.
    ExpectRect(*cr, c.screen - Vec2{200.f, 100.f} * c.scale, c.screen - Vec2{0.f, 0.f} * c.scale);
    const auto bb = ScreenRectOf(bar);
    ASSERT_TRUE(bb.has_value());
    ExpectRect(*bb, Vec2{20.f, 0.f} * c.scale, Vec2{c.screen.x - 20.f * c.scale, 60.f * c.scale});
  }
  // A window of another shape keeps the geometric mean of the two ratios.
  EXPECT_NEAR(CanvasScaleFactor({2560.f, 720.f}, {1280.f, 720.f}), std::sqrt(2.f), 1e-4f);
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParentWithPivotAndScale) {
  GameObject& panel = Element("Panel", {0.f, 0.f}, {400.f, 200.f});
  GameObject& child = Element("Child", {10.f, 0.f}, {100.f, 50.f}, {0.f, 0.5f}, &panel.transform());
  auto& rt = *child.GetComponent<RectTransform>();
  rt.pivot = {0.f, 0.5f};
  // The scale works about the pivot, so the left edge stays at 440 + 10 = 450 while 100 x 50 grows
  // to 200 x 100, half of that height on each side of y = 360.
  rt.localScale = {2.f, 2.f, 1.f};
  // Panel: centred, 440..840 x 260..460. Child pivot at its left edge, 10 in.
  ExpectRect(*ScreenRectOf(child), {450.f, 310.f}, {650.f, 410.f});
  child.SetActive(false);
  EXPECT_FALSE(ScreenRectOf(child).has_value());
}

TEST_F(UiTest, AScaleToFitElementShrinksWithItsContentsInANarrowWindow) {
  // A 1200 x 600 dialog designed for 1280 x 720, with a button in its
  // top-right corner. At 4:3 the canvas is only about 1108 units wide.
  GameObject& dialog = Element("Dialog", {0.f, 0.f}, {1200.f, 600.f});
  // The whole element shrinks by one factor when the canvas is too small for it; its own size and
  // its children's offsets stay as designed.
  dialog.GetComponent<RectTransform>()->scaleToFit = true;
  GameObject& corner = Element("Corner", {-50.f, -25.f}, {100.f, 50.f}, {1.f, 1.f}, &dialog.transform());

  // Wide enough: nothing changes.
  ExpectRect(*ScreenRectOf(dialog), {40.f, 60.f}, {1240.f, 660.f});
  ExpectRect(*ScreenRectOf(corner), {1140.f, 610.f}, {1240.f, 660.f});

  Screen::SetSize(1024, 768);
  // The ratios are 0.8 and 1.067, so the scale is about 0.924 and the canvas about 1108 x 831
  // units. The 600 height fits, the 1200 width does not, and f comes to about 0.924 as well.
  const float scale = CanvasScaleFactor({1024.f, 768.f}, {1280.f, 720.f});
  const float canvasW = 1024.f / scale;
  const float f = canvasW / 1200.f;  // the width is the tight side
  const auto d = ScreenRectOf(dialog);
  ASSERT_TRUE(d.has_value());
  EXPECT_NEAR(d->size().x, 1024.f, 0.05f) << "fills the width exactly";
  EXPECT_NEAR(d->size().y, 600.f * f * scale, 0.05f) << "keeps its proportions";
  EXPECT_NEAR(d->center().y, 384.f, 0.05f);
  const auto c = ScreenRectOf(corner);
  ASSERT_TRUE(c.has_value());
  EXPECT_NEAR(c->max.x, d->max.x, 0.05f) << "children shrink with it and stay in their corner";
  EXPECT_NEAR(c->max.y, d->max.y, 0.05f);
  // Both factors apply: 100 x 0.924 x 0.924 is about 85.3 pixels.
  EXPECT_NEAR(c->size().x, 100.f * f * scale, 0.05f);
  for (const UiElement& e : LayoutInterface({1024.f, 768.f})) {
    if (e.object == &corner) {
      EXPECT_NEAR(e.scale, scale * f, 1e-4f) << "fonts shrink too";
    }
  }
}

TEST_F(UiTest, HitTestSeesOnlyActiveTargets) {
  GameObject& img = Element("Image", {0.f, 0.f}, {200.f, 200.f});
  img.AddComponent<Image>();
  GameObject& label = Element("Label", {400.f, 0.f}, {200.f, 200.f});
  label.AddComponent<Text>().text = "just a label";
  const Vec2 center{640.f, 360.f};
  EXPECT_EQ(EventSystem::RaycastAll(center), std::vector<GameObject*>{&img});
  EXPECT_TRUE(EventSystem::RaycastAll({1040.f, 360.f}).empty()) << "labels let hits through";
  engine_.input().SetPointerPosition(center);
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  // No frame runs between the changes below and their checks, so the answer has to follow the
  // present state of the objects, not one stored at the last step.
  img.SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  img.SetActive(true);
  img.GetComponent<Image>()->raycastTarget = false;
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiTest, ButtonsClickOnlyWhenPressedAndReleasedOnThem) {
  GameObject& go = Element("Play", {0.f, 0.f}, {200.f, 80.f});
  go.AddComponent<Image>();
  Button& b = go.AddComponent<Button>();
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  const Vec2 on{640.f, 360.f}, off{100.f, 100.f};

  EXPECT_TRUE(EventSystem::Tap(on));
  EXPECT_EQ(clicks, 1);
  EventSystem::PointerDown(on);
  // The control is remembered from the press, which is what lets the release tell whether it ends
  // on the same one.
  EXPECT_EQ(EventSystem::PressedControl(), &b);
  EventSystem::PointerMove(off);
  EventSystem::PointerUp(off);  // slid off: no click
  EXPECT_EQ(clicks, 1);
  b.interactable = false;
  EventSystem::Tap(on);
  EXPECT_EQ(clicks, 1);
  b.interactable = true;
  // An element in front swallows the hit.
  GameObject& cover = Element("Cover", {0.f, 0.f}, {400.f, 400.f});
  // A Panel takes the hit though it has nothing to click, so the tap reports false and does not
  // fall through to the button behind.
  cover.AddComponent<Panel>();
  EXPECT_FALSE(EventSystem::Tap(on));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, HoldControlsReportDownAndUpAndLetGoWhenThePointerLeaves) {
  GameObject& gas = Element("Gas", {0.f, 0.f}, {150.f, 150.f});
  HoldButton& h = gas.AddComponent<HoldButton>();
  int downs = 0, ups = 0;
  h.onDown.AddListener([&] { ++downs; });
  h.onUp.AddListener([&] { ++ups; });
  const Vec2 on{640.f, 360.f};
  // The second argument tells pointers apart: moves and releases must carry the same number as the
  // press they belong to.
  EventSystem::PointerDown(on, 3);
  EXPECT_TRUE(h.held());
  EXPECT_EQ(downs, 1);
  EventSystem::PointerMove(on + Vec2{10.f, 0.f}, 3);
  EXPECT_TRUE(h.held());
  // Leaving the control already ends the hold and fires onUp, so the later release of this pointer
  // must find nothing to let go.
  EventSystem::PointerMove({50.f, 50.f}, 3);
  EXPECT_FALSE(h.held());
  EXPECT_EQ(ups, 1);
  EventSystem::PointerUp({50.f, 50.f}, 3);
  EXPECT_EQ(ups, 1) << "no second up";

  // Two fingers hold two controls at once.
  GameObject& brake = Element("Brake", {-400.f, 0.f}, {150.f, 150.f});
  HoldButton& hb = brake.AddComponent<HoldButton>();
  EventSystem::PointerDown(on, 1);
  // Brake's centre is 400 left of the middle, at (240, 360).
  EventSystem::PointerDown({240.f, 360.f}, 2);
  EXPECT_TRUE(h.held());
  EXPECT_TRUE(hb.held());
  EventSystem::ReleaseAll();
  EXPECT_FALSE(h.held());
  EXPECT_FALSE(hb.held());
}

TEST_F(UiTest, SlidersFollowTheDragAndTogglesFlip) {
  GameObject& s = Element("Volume", {0.f, 0.f}, {400.f, 40.f});
  Slider& slider = s.AddComponent<Slider>();
  slider.maxValue = 10.f;
  slider.wholeNumbers = true;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  // The slider spans 440..840, so 540 gives 0.25 x 10 = 2.5, which whole numbers turn into 3. The
  // clamped move past the end gives 10 again, and an unchanged value sends no event, hence two
  // entries.
  EventSystem::PointerDown({540.f, 360.f});   // a quarter along
  EventSystem::PointerMove({840.f, 360.f});   // right end
  EventSystem::PointerMove({2000.f, 360.f});  // past it: clamped
  EventSystem::PointerUp({2000.f, 360.f});
  EXPECT_EQ(seen, (std::vector<float>{3.f, 10.f}));

  GameObject& t = Element("Sound", {0.f, -100.f}, {60.f, 60.f});
  Toggle& toggle = t.AddComponent<Toggle>();
  EventSystem::Tap({640.f, 260.f});
  EXPECT_TRUE(toggle.isOn());
  EventSystem::Tap({640.f, 260.f});
  EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiTest, ADragAreaReportsEveryMoveUntilLetGoEvenOffIt) {
  GameObject& rig = Element("Rig", {0.f, 0.f}, {200.f, 200.f});
  DragArea& area = rig.AddComponent<DragArea>();
  std::vector<Vec2> moves;
  int ends = 0;
  area.onDrag.AddListener([&](Vec2 d) { moves.push_back(d); });
  area.onEndDrag.AddListener([&] { ++ends; });
  EventSystem::PointerDown({640.f, 360.f});
  EXPECT_TRUE(area.dragging());
  EventSystem::PointerMove({650.f, 355.f});
  EventSystem::PointerMove({650.f, 355.f});   // no movement, no event
  EventSystem::PointerMove({1200.f, 355.f});  // far off the area: still its drag
  // The release is at a new position, so it reports a last move of (10, 5) before the drag ends.
  // Each move is measured from the previous position, not from the press.
  EventSystem::PointerUp({1210.f, 360.f});
  EXPECT_EQ(moves, (std::vector<Vec2>{{10.f, -5.f}, {550.f, 0.f}, {10.f, 5.f}}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(area.dragging());

  EventSystem::PointerDown({640.f, 360.f});
  rig.SetActive(false);
  EXPECT_EQ(ends, 2) << "switched off mid-drag: the drag ends";
  // The pointer was never released, yet its moves no longer reach the area, so the count stays at
  // the three from the first drag.
  EventSystem::PointerMove({700.f, 360.f});
  EXPECT_EQ(moves.size(), 3u);
}

TEST_F(UiTest, ToastShowsForAboutTwoSecondsOfRealTimeAcrossSceneLoads) {
  Time::SetTimeScale(0.f);  // paused games still clear their toasts
  Toast::Show("No Internet Connection");
  EXPECT_EQ(Toast::current(), "No Internet Connection");
  RunFor(1.5);
  EXPECT_EQ(Toast::current(), "No Internet Connection");
  engine_.LoadSceneNow("UiTest");
  // 1.5 + 0.6 = 2.1 seconds have now passed since the message was shown, so the scene load in
  // between neither cleared it nor started its time again.
  RunFor(0.6);
  EXPECT_EQ(Toast::current(), "");
  Toast::Show("No Internet");
  EXPECT_EQ(Toast::current(), "No Internet");
  // The history keeps messages that have already gone from the screen, oldest first.
  EXPECT_EQ(Toast::history(), (std::vector<std::string>{"No Internet Connection", "No Internet"}));
  // The time scale is set through a static call, so it is put back for whatever runs next.
  Time::SetTimeScale(1.f);
}

// A panel that opens over a screen brings its own free place for messages:
// the anchor switched on last wins, and once it closes the screen's is used.
TEST_F(UiTest, ToastsGoToTheAnchorSwitchedOnLast) {
  auto anchor = [](const char* name, Vec2 at) -> GameObject& {
    GameObject& o = CreateUiObject(name, nullptr, at, {10.f, 10.f}, {0.5f, 0.5f});
    o.AddComponent<ToastAnchor>();
    return o;
  };
  // Reads where the toast's box was really placed; with no box it returns a position that neither
  // anchor uses, so the comparison fails instead of reading through null.
  auto shownAt = [] {
    const GameObject* box = GameObject::Find("Toast/Box");
    return box ? box->GetComponent<RectTransform>()->anchoredPosition : Vec2{-1.f};
  };
  anchor("Screen Anchor", {0.f, 200.f});
  GameObject& panel = anchor("Panel Anchor", {0.f, -170.f});
  Toast::Show("over the panel");
  EXPECT_EQ(shownAt(), (Vec2{0.f, -170.f}));
  // The place is checked with a new message, since the anchor is expected to be chosen for the
  // Show that follows.
  panel.SetActive(false);
  Toast::Show("over the screen");
  EXPECT_EQ(shownAt(), (Vec2{0.f, 200.f}));
}

}  // namespace
}  // namespace fr
