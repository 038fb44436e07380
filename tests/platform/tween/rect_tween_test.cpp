// Tweens of interface rectangles: the curves, real time, replacement and the
// end of the moved object.
#include <gtest/gtest.h>

#include "platform/tween.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

TEST(TweenCurves, StartAtZeroEndExactlyOnOneAndTheSpringOvershootsOnce) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::Spring}) {
    EXPECT_EQ(Evaluate(e, 0.f), 0.f);
    EXPECT_EQ(Evaluate(e, 1.f), 1.f);
    EXPECT_EQ(Evaluate(e, -3.f), 0.f);
    EXPECT_EQ(Evaluate(e, 7.f), 1.f);
    // NaN counts as the start, so that it cannot spread into a position.
    EXPECT_EQ(Evaluate(e, std::nanf("")), 0.f);
  }
  float peak = 0.f, peakAt = 0.f;
  for (float t = 0.f; t <= 1.f; t += 0.01f)
    if (Evaluate(Ease::Spring, t) > peak) peak = Evaluate(Ease::Spring, t), peakAt = t;
  EXPECT_GT(peak, 1.1f) << "a spring goes past the target";
  EXPECT_LT(peak, 1.25f);
  EXPECT_LT(peakAt, 0.4f);
  // Settled from here on, so there is no second swing. A spring of 1.3 s peaks before 0.52 s and
  // is at rest by about 0.91 s.
  for (float t = 0.7f; t <= 1.f; t += 0.01f) EXPECT_NEAR(Evaluate(Ease::Spring, t), 1.f, 0.02f) << t;
}

class RectTweenTest : public test::EngineTest {
 protected:
  RectTweenTest() {
    SceneManager::RegisterScene("T", [](Scene&) {});
    engine_.LoadSceneNow("T");
    GameObject& o = GameObject::Create("Card");
    rect_ = &o.AddComponent<RectTransform>();
    rect_->anchoredPosition = {-600.f, 0.f};
  }
  RectTransform* rect_ = nullptr;
};

TEST_F(RectTweenTest, MovesInRealTimeWhilePausedAndLandsOnTheTarget) {
  Time::SetTimeScale(0.f);
  int done = 0;
  Tween::Move(*rect_, {0.f, 0.f}, 1.3f, Ease::Spring, [&] { ++done; });
  EXPECT_TRUE(Tween::IsTweening(*rect_));
  RunFor(0.3);
  EXPECT_GT(rect_->anchoredPosition.x, -600.f) << "moving although the game is paused";
  RunFor(0.9);
  // 1.2 s of 1.3 have passed, so the callback must still wait. The next 0.2 s cross the end, where
  // the position has to equal the target exactly.
  EXPECT_EQ(done, 0);
  RunFor(0.2);
  EXPECT_EQ(rect_->anchoredPosition.x, 0.f);
  EXPECT_EQ(done, 1);
  Step(2);
  EXPECT_FALSE(Tween::IsTweening(*rect_));
  EXPECT_EQ(done, 1);
}

TEST_F(RectTweenTest, ANewTweenReplacesTheOldOneAndCancelStopsInPlace) {
  int first = 0;
  Tween::Move(*rect_, {0.f, 0.f}, 1.f, Ease::Linear, [&] { ++first; });
  RunFor(0.5);
  const float x = rect_->anchoredPosition.x;
  // Halfway from -600 to 0. At 600 units a second the margin of 20 allows for about 33 ms of frame
  // timing.
  EXPECT_NEAR(x, -300.f, 20.f);
  Tween::Move(*rect_, {0.f, 200.f}, 1.f, Ease::Linear);
  // Runs to 1.6 s after the first tween began, well past its planned end, so a callback left alive
  // would have fired by now.
  RunFor(1.1);
  EXPECT_EQ(first, 0) << "a replaced tween never completes";
  EXPECT_EQ(rect_->anchoredPosition.y, 200.f);
  EXPECT_EQ(rect_->anchoredPosition.x, 0.f);

  Tween::Move(*rect_, {500.f, 200.f}, 1.f, Ease::Linear);
  RunFor(0.5);
  Tween::Cancel(*rect_);
  const Vec2 held = rect_->anchoredPosition;
  RunFor(1.0);
  EXPECT_EQ(rect_->anchoredPosition, held);

  Tween::Move(*rect_, {1.f, 2.f}, 0.f);
  EXPECT_EQ(rect_->anchoredPosition, Vec2(1.f, 2.f)) << "no time: there at once";
}

TEST_F(RectTweenTest, TheMovedObjectMayGoAtAnyTime) {
  Tween::Move(*rect_, {0.f, 0.f}, 1.f);
  RunFor(0.2);
  // The tween has 0.8 s left when its target goes. Getting through the next second without a crash
  // is the whole test, and rect_ must not be used after this.
  Destroy(rect_->gameObject());
  RunFor(1.0);
  SUCCEED();
}

}  // namespace
}  // namespace fr
