// The interface in the window: drawn over the world, clicked and held with
// mouse events that go through SDL's queue like real ones.
#include "platform/toast.h"
#include "platform/vehicle.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

using test::Near;

// The base constructor has already opened the window and loaded the "Test" scene, so the camera
// and the canvas made here land in that scene. MakeCamera clears to black, which is what shows
// wherever a test draws nothing.
class UiWindowTest : public test::WindowTest {
 protected:
  UiWindowTest() {
    MakeCamera();
    canvas_ = &GameObject::Create("Canvas");
    canvas_->AddComponent<Canvas>();
  }
  // Pos runs from the anchor to the element's centre, with y up; the anchor is a fraction of the
  // canvas from its bottom left. Elements share one parent, so the order of calls is the order of
  // drawing: a later one covers an earlier one.
  GameObject& Element(const char* name, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    return CreateUiObject(name, &canvas_->transform(), pos, size, anchor);
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(UiWindowTest, AButtonGetsAClickFromTheMouse) {
  GameObject& go = Element("Play", {300.f, -200.f}, {200.f, 80.f});
  go.AddComponent<Image>().color = Color::Green();
  Button& b = go.AddComponent<Button>();
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  Step();
  // The anchor is the window's middle, (640, 360), and the offset (300, -200) brings the button's
  // centre to (940, 160).
  const Vec2 at{940.f, 160.f};
  EXPECT_TRUE(Near(PixelAt(at), Color::Green()));
  Mouse(SDL_MOUSEMOTION, at);
  Mouse(SDL_MOUSEBUTTONDOWN, at);
  Step(2);  // events are taken in at the end of a frame and drawn in the next
  EXPECT_EQ(clicks, 0) << "a click lands on release";
  EXPECT_TRUE(Near(PixelAt(at), {0.f, 0.78f, 0.f, 1.f})) << "pressed look";
  Mouse(SDL_MOUSEBUTTONUP, at);
  // One frame is enough here: the release is taken in at its end, and the checks below read state,
  // not pixels.
  Step();
  EXPECT_EQ(clicks, 1);
  // The touch kit sees the same pointer.
  EXPECT_NEAR(engine_.input().pointerPosition().x, at.x, 1.f);
  EXPECT_NEAR(engine_.input().pointerPosition().y, at.y, 1.f);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
}

TEST_F(UiWindowTest, AHeldControlGetsDownAndUp) {
  GameObject& gas = Element("Gas", {-100.f, 100.f}, {160.f, 160.f}, {1.f, 0.f});
  gas.AddComponent<Image>().color = {0.2f, 0.6f, 1.f, 1.f};
  HoldButton& h = gas.AddComponent<HoldButton>();
  int downs = 0, ups = 0;
  h.onDown.AddListener([&] { ++downs; });
  h.onUp.AddListener([&] { ++ups; });
  Step();
  // Anchored to the bottom right corner: 1280 - 100 = 1180 across, 0 + 100 = 100 up.
  const Vec2 at{1180.f, 100.f};
  Mouse(SDL_MOUSEBUTTONDOWN, at);
  // Several frames with the button down, so that an onDown repeated on each frame would show as
  // more than one.
  Step(5);
  EXPECT_TRUE(h.held());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  Mouse(SDL_MOUSEBUTTONUP, at);
  Step();
  EXPECT_FALSE(h.held());
  EXPECT_EQ(ups, 1);
}

TEST_F(UiWindowTest, TextImagesAndFillsAreDrawn) {
  GameObject& panel = Element("Panel", {0.f, 0.f}, {600.f, 200.f});
  panel.AddComponent<Panel>().color = {0.f, 0.f, 0.4f, 1.f};
  GameObject& label = Element("Label", {0.f, 40.f}, {600.f, 80.f});
  Text& t = label.AddComponent<Text>();
  t.text = "MISSION COMPLETE";
  t.fontSize = 48.f;
  t.color = Color::White();
  GameObject& bar = Element("Bar", {0.f, -60.f}, {400.f, 30.f});
  Image& fill = bar.AddComponent<Image>();
  fill.color = Color::Red();
  fill.fillAmount = 0.25f;
  Step();
  // Some pixels of the label are white.
  int white = 0;
  // Row 400 is the label's middle (360 + 40). The panel behind has no red, so it can't pass for
  // white even with the wide tolerance that smoothed glyph edges need.
  for (int x = 360; x < 920; x += 2)
    if (Near(PixelAt(static_cast<float>(x), 400.f), Color::White(), 0.2f)) ++white;
  EXPECT_GT(white, 10);
  // The bar spans x 440 to 840 around y 300; a quarter of its 400 pixels fills 440 to 540, so 460
  // is inside the fill and 700 outside.
  EXPECT_TRUE(Near(PixelAt(460.f, 300.f), Color::Red())) << "the filled quarter";
  EXPECT_TRUE(Near(PixelAt(700.f, 300.f), {0.f, 0.f, 0.4f, 1.f})) << "past the fill: the panel";
}

TEST_F(UiWindowTest, AFullWindowDimDarkensTheWorldAndWhatWasDrawnBeforeItButNotWhatCameAfter) {
  MakeBox("Box", {0.f, 0.f, 5.f}, {0.8f, 0.8f, 0.8f, 1.f}, {20.f, 20.f, 1.f});
  GameObject& under = Element("Under", {-300.f, 0.f}, {200.f, 200.f});
  under.AddComponent<Image>().color = {0.9f, 0.2f, 0.2f, 1.f};
  // Larger than the window on both axes, so its edges never show. It has to be created between
  // Under and Over, as that order decides what it darkens.
  GameObject& dim = Element("Dim", {0.f, 0.f}, {4000.f, 3000.f});
  dim.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.5f};
  GameObject& over = Element("Over", {300.f, 0.f}, {200.f, 200.f});
  over.AddComponent<Image>().color = {0.2f, 0.9f, 0.2f, 1.f};
  const Vec2 underAt{340.f, 360.f}, worldAt{640.f, 360.f}, overAt{940.f, 360.f};
  // The undimmed colours are read first and the dimmed ones compared with them: black at alpha 0.5
  // leaves half of each channel.
  dim.SetActive(false);
  Step();
  const Color world = PixelAt(worldAt), red = PixelAt(underAt);
  EXPECT_GT(world.r, 0.5f) << "the box fills the view";
  dim.SetActive(true);
  Step();
  EXPECT_TRUE(Near(PixelAt(worldAt), {world.r * 0.5f, world.g * 0.5f, world.b * 0.5f, 1.f}, 0.02f));
  EXPECT_TRUE(Near(PixelAt(underAt), {red.r * 0.5f, red.g * 0.5f, red.b * 0.5f, 1.f}, 0.02f));
  EXPECT_TRUE(Near(PixelAt(overAt), {0.2f, 0.9f, 0.2f, 1.f}, 0.02f));
}

TEST_F(UiWindowTest, LayoutFollowsTheWindowSize) {
  GameObject& corner = Element("Corner", {-50.f, -50.f}, {100.f, 100.f}, {1.f, 1.f});
  corner.AddComponent<Image>().color = Color::Yellow();
  Toast::Show("No Internet Connection");
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 360);
  // The resize comes through SDL's queue as well, so it needs a frame to be taken in before the
  // layout can be drawn at the new size.
  Step(3);
  ASSERT_EQ(Screen::width(), 640);
  // At half the width the interface is drawn at half scale: the square's centre lies 25 pixels in
  // from the corner, at (615, 335), and it covers x 590 to 640, y 310 to 360. Unscaled it would
  // reach down to (540, 260) and colour the point checked next.
  EXPECT_TRUE(Near(PixelAt(615.f, 335.f), Color::Yellow()));
  EXPECT_FALSE(Near(PixelAt(560.f, 280.f), Color::Yellow()));
  EXPECT_EQ(Toast::current(), "No Internet Connection");
}

// The wheel is drawn turned: its orange mark sits at the top of the rim when
// straight and a quarter round to the right when turned 90 degrees; a mouse
// drag in the window turns it.
TEST_F(UiWindowTest, TheSteeringWheelIsDrawnAsItIsTurned) {
  GameObject& w = Element("Wheel", {0.f, 0.f}, {300.f, 300.f});
  // Keeps the control held once the pointer leaves its rectangle, which the drag below relies on.
  w.AddComponent<HoldButton>().keepsDrag = true;
  SteeringWheel& wheel = w.AddComponent<SteeringWheel>();
  const Vec2 c{640.f, 360.f};
  // The rim is 0.16 of the 150 pixel radius, 24 wide, so its middle is 150 - 12 = 138 from the
  // centre.
  const float rim = 150.f - 150.f * 0.16f * 0.5f;  // the rim's middle
  const Color orange{1.f, 0.62f, 0.1f, 1.f};
  Step();
  EXPECT_TRUE(Near(PixelAt(c + Vec2(0.f, rim)), orange, 0.15f));
  EXPECT_FALSE(Near(PixelAt(c + Vec2(rim, 0.f)), orange, 0.15f));
  wheel.SetAngle(90.f);
  Step();
  EXPECT_TRUE(Near(PixelAt(c + Vec2(rim, 0.f)), orange, 0.15f));
  EXPECT_FALSE(Near(PixelAt(c + Vec2(0.f, rim)), orange, 0.15f));

  // Straight again before the press, so that the drag starts from a known angle.
  wheel.SetAngle(0.f);
  Mouse(SDL_MOUSEMOTION, c);
  Mouse(SDL_MOUSEBUTTONDOWN, c);
  Step(2);
  Mouse(SDL_MOUSEMOTION, c + Vec2(-400.f, 0.f));  // far off the wheel
  Step(2);
  EXPECT_TRUE(wheel.held());
  // A drag to the left turns the wheel negative, and one this long stops at the limit.
  EXPECT_FLOAT_EQ(wheel.angle(), -wheel.maxAngle);
  Mouse(SDL_MOUSEBUTTONUP, c + Vec2(-400.f, 0.f));
  Step(2);
  EXPECT_FALSE(wheel.held());
}

}  // namespace
}  // namespace fr
