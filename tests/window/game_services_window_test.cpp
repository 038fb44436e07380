// The game services' screens in the window: drawn over the game, taking the
// pointer while they show, closed with their own control.
#include "platform/game_services.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

using test::Near;

// The constructor installs the services before any call to them, then signs in, so each test
// begins with the player authenticated and can open a screen at once.
class GameServicesWindowTest : public test::WindowTest {
 protected:
  GameServicesWindowTest() {
    MakeCamera();
    InstallGameServices(engine_, {});
    GameServices::Initialize({});
    GameServices::Activate();
    GameServices::Authenticate({});
    // The sign-in answer comes after kAnswerSeconds. The cast drops a part of a frame, and the two
    // extra frames make up for it.
    Step(static_cast<int>(GameServices::kAnswerSeconds * 60) + 2);
  }
  // Down and up at P, through SDL's queue.
  void Click(Vec2 p) {
    // Frames run between press and release, so the interface sees them in separate frames, as with
    // a real click.
    Mouse(SDL_MOUSEMOTION, p);
    Mouse(SDL_MOUSEBUTTONDOWN, p);
    Step(2);
    Mouse(SDL_MOUSEBUTTONUP, p);
    Step(2);
  }
};

TEST_F(GameServicesWindowTest, TheScreenCoversTheGameTakesThePointerAndClosesWithItsControl) {
  GameObject& canvas = GameObject::Create("Hud");
  canvas.AddComponent<Canvas>();
  GameObject& play = CreateUiObject("Play", &canvas.transform(), {0.f, 0.f}, {300.f, 200.f});
  play.AddComponent<Image>().color = Color::Green();
  int clicks = 0;
  play.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  ASSERT_TRUE(GameServices::authenticated());
  Step();
  const Vec2 center{640.f, 360.f};
  EXPECT_TRUE(Near(PixelAt(center), Color::Green()));

  GameServices::ShowAchievementsUI();
  Step(2);
  // The wide tolerance of 0.3 asks for a colour clearly unlike the button's, not just a slightly
  // tinted green.
  EXPECT_FALSE(Near(PixelAt(center), Color::Green(), 0.3f)) << "the screen is drawn over the game";
  Click(center);
  EXPECT_EQ(clicks, 0) << "the game under the screen gets no click";

  // The control is found by its path and clicked at the centre of its actual rectangle. The two
  // bounds only ask that it sits towards the top right, with y counting upwards.
  const std::optional<UiRect> close = ScreenRectOf(*GameObject::Find("GameServicesScreen/Window/Header/Close"));
  ASSERT_TRUE(close.has_value());
  EXPECT_GT(close->min.x, 1000.f);
  EXPECT_GT(close->min.y, 560.f);
  Click(close->center());
  EXPECT_EQ(GameServices::screenShowing(), GameServicesScreen::None);
  // The same click now reaches the button, which shows that the screen was what held back the
  // earlier one.
  Click(center);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fr
