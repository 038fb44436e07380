// Skid marks drawn on the road in a window: dark where they lie, near and
// far, never lost in the surface under them.
#include "tests/window/window_fixture.h"

namespace fr {
namespace {

class SkidMarksWindowTest : public test::WindowTest {};

TEST_F(SkidMarksWindowTest, MarksShowOnTheRoadNearAndFar) {
  QualitySettings::SetQualityLevel(0);
  Camera& cam = MakeCamera({0.f, 4.f, 0.f});
  cam.transform().SetEulerAngles({12.f, 0.f, 0.f});
  // The road's top face at y = 0, unlit white.
  MakeBox("Road", {0.f, -0.5f, 100.f}, Color::White(), {60.f, 1.f, 200.f});
  SkidMarks& marks = SkidMarks::Find();
  marks.color = Color::Black();
  for (float z0 : {12.f, 45.f}) {
    const int track = marks.ReserveTracks(1);
    for (float z = z0 - 5.f; z <= z0 + 5.f; z += 0.5f) marks.AddPoint(track, {0.f, 0.f, z}, kUp, 0.6f, 1.f);
  }
  Step(2);
  EXPECT_GT(RenderSystem::Find()->stats().skidMarks, 10);
  for (float z : {12.f, 45.f}) {
    SCOPED_TRACE(z);
    const Color on = PixelAt(Vec2(cam.WorldToScreenPoint({0.f, 0.f, z})));
    const Color beside = PixelAt(Vec2(cam.WorldToScreenPoint({2.f, 0.f, z})));
    EXPECT_LT(on.r, 0.5f) << "the mark is drawn over the road";
    EXPECT_GT(beside.r, 0.8f) << "and only where it lies";
  }
}

}  // namespace
}  // namespace fr
