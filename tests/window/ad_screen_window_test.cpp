// The ad networks' own interface in the window: the full-screen ad covers the
// game and its skip control takes a real click; a banner is a strip at its position.
#include "platform/ads_sdk.h"
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

// Every test starts with a green background and network 0 initialized, so a green pixel means the
// game shows through and another colour means an ad covers it. The network comes from
// AdNetwork::Get and is not deleted here.
class AdScreenWindowTest : public test::WindowTest {
 protected:
  AdScreenWindowTest() : WindowTest(RuntimePlatform::Android) {
    MakeCamera().backgroundColor = Color::Green();
    net_ = AdNetwork::Get(0);
    net_->Initialize("");
  }
  // Turns seconds into whole frames at 60 a second: 3.0 becomes 180 steps.
  void RunFor(double seconds) { Step(static_cast<int>(seconds * 60.0)); }
  AdNetwork* net_ = nullptr;
};

TEST_F(AdScreenWindowTest, TheFullScreenAdCoversTheGameAndItsSkipControlSkips) {
  net_->Load(AdFormat::Rewarded);
  RunFor(3.0);
  // Stays empty until the callback runs, so the comparison with Skipped also fails when no outcome
  // arrives.
  std::optional<AdOutcome> result;
  ASSERT_TRUE(net_->Show(AdFormat::Rewarded, {}, [&](AdOutcome o) { result = o; }).started());
  Step(2);
  EXPECT_TRUE(test::Near(PixelAt(40.f, 360.f), {0.07f, 0.13f, 0.30f, 1.f})) << "the network's backdrop, not the game";
  // Screen y counts up from the bottom, so this is (1180, 676), near the top right corner of the
  // 1280 by 720 window.
  const Vec2 skip{1280.f - 100.f, 720.f - 44.f};
  Mouse(SDL_MOUSEMOTION, skip);
  Mouse(SDL_MOUSEBUTTONDOWN, skip);
  Mouse(SDL_MOUSEBUTTONUP, skip);
  Step(3);
  EXPECT_EQ(result, AdOutcome::Skipped);
  EXPECT_FALSE(AdNetwork::OnScreen());
  EXPECT_TRUE(test::Near(PixelAt(40.f, 360.f), Color::Green()));
}

TEST_F(AdScreenWindowTest, ABannerIsAStripAtItsPositionWhileShown) {
  net_->CreateBanner(BannerPosition::BottomLeft);
  net_->Load(AdFormat::Banner);
  RunFor(3.0);
  // At the bottom, 20 pixels up lies in the strip and 120 is already above it.
  const Vec2 inside{300.f, 20.f}, outside{300.f, 120.f};
  EXPECT_FALSE(test::Near(PixelAt(inside), Color::Green()));
  EXPECT_TRUE(test::Near(PixelAt(outside), Color::Green()));
  // After the move the old place must be green again, and a point 20 pixels below the top edge
  // must not be.
  net_->SetBannerPosition(BannerPosition::Top);
  Step(2);
  EXPECT_TRUE(test::Near(PixelAt(inside), Color::Green()));
  EXPECT_FALSE(test::Near(PixelAt(640.f, 700.f), Color::Green()));
  net_->HideBanner();
  Step(2);
  EXPECT_TRUE(test::Near(PixelAt(640.f, 700.f), Color::Green()));
}

}  // namespace
}  // namespace fr
