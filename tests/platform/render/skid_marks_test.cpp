#include "platform/render/skid_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/quality.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

using test::EngineTest;

class SkidMarksTest : public EngineTest {
 protected:
  SkidMarks& Marks(int capacity) {
    SkidMarks& m = GameObject::Create("Marks").AddComponent<SkidMarks>();
    m.SetCapacity(capacity);
    return m;
  }
  // Lays COUNT half-metre segments on TRACK along X from X0.
  static void Lay(SkidMarks& m, int track, int count, float x0 = 0.f) {
    for (int i = 0; i <= count; ++i) m.AddPoint(track, {x0 + 0.5f * float(i), 0.f, 0.f}, kUp, 0.2f, 1.f);
  }
};

TEST_F(SkidMarksTest, TheRingNeverHoldsMoreThanItsSizeAndDropsTheOldest) {
  SkidMarks& m = Marks(8);
  Lay(m, 0, 5);
  EXPECT_EQ(m.liveCount(), 5);
  Lay(m, 1, 30, 100.f);  // a second tyre, far more than the ring holds
  EXPECT_EQ(m.liveCount(), 8);
  EXPECT_EQ(m.capacity(), 8);
  // What is left is the newest stretch of the second track.
  for (const SkidMarks::Segment& s : m.segments()) {
    ASSERT_TRUE(s.live);
    EXPECT_GE(s.from.x, 100.f + 0.5f * 22.f);
  }
  std::vector<GroundMarkVertex> tris;
  EXPECT_EQ(m.AppendTriangles(tris), 8);
  EXPECT_EQ(tris.size(), 8u * 6u);
}

TEST_F(SkidMarksTest, StripsStartAfreshAndFadeAway) {
  SkidMarks& m = Marks(64);
  m.fadeSeconds = 2.f;
  Lay(m, 0, 4);
  EXPECT_EQ(m.liveCount(), 4);
  // The tyre stops sliding, then slides again further on: no strip across the gap.
  m.EndTrack(0);
  m.AddPoint(0, {3.f, 0.f, 0.f}, kUp, 0.2f, 1.f);
  EXPECT_EQ(m.liveCount(), 4);
  // A jump (metres in one step) does not draw one either; short moves wait.
  m.AddPoint(0, {10.f, 0.f, 0.f}, kUp, 0.2f, 1.f);
  m.AddPoint(0, {10.1f, 0.f, 0.f}, kUp, 0.2f, 1.f);
  EXPECT_EQ(m.liveCount(), 4);
  // Bad input is ignored.
  m.AddPoint(-1, {0.f, 0.f, 0.f}, kUp, 0.2f, 1.f);
  m.AddPoint(0, {std::nanf(""), 0.f, 0.f}, kUp, 0.2f, 1.f);
  EXPECT_EQ(m.liveCount(), 4);

  // Half-way to the fade the marks are at full strength, near its end fading, then gone.
  RunFor(1.0);
  std::vector<GroundMarkVertex> tris;
  m.AppendTriangles(tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_FLOAT_EQ(tris[0].color.a, m.color.a);
  RunFor(0.8);
  tris.clear();
  m.AppendTriangles(tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_LT(tris[0].color.a, m.color.a * 0.5f);
  EXPECT_GT(tris[0].position.y, 0.f);  // lifted off the road
  RunFor(0.3);
  EXPECT_EQ(m.liveCount(), 0);
}

TEST_F(SkidMarksTest, EveryQualityLevelHasMarksAndParticles) {
  for (int level = 0; level <= 2; ++level) {
    SCOPED_TRACE(level);
    const QualityProfile q = QualityProfileFor(level);
    EXPECT_GT(q.skidMarkSegments, 0);
    EXPECT_GT(q.tyreParticles, 0);
    QualitySettings::SetQualityLevel(level);
    EXPECT_EQ(GameObject::Create("M").AddComponent<SkidMarks>().capacity(), q.skidMarkSegments);
  }
  EXPECT_LT(QualityProfileFor(0).tyreParticles, QualityProfileFor(2).tyreParticles);
}

}  // namespace
}  // namespace fr
