// The minimap's geometry: world points turn with the heading, and pinned
// markers beyond the edge land on the rim in their direction.
#include "platform/ui.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

using MiniMapTest = test::EngineTest;

TEST_F(MiniMapTest, WorldPointsTurnWithTheHeading) {
  MiniMap& map = GameObject::Create("Map").AddComponent<MiniMap>();
  map.centre = {100.f, 200.f};
  map.range = 50.f;
  struct Case {
    float heading;
    Vec2 world;
    Vec2 want;  // map units: x right, y up (ahead)
  } cases[] = {
      {0.f, {100.f, 250.f}, {0.f, 1.f}},    // facing north, a point north is straight up
      {0.f, {125.f, 200.f}, {0.5f, 0.f}},   // east is to the right
      {90.f, {125.f, 200.f}, {0.f, 0.5f}},  // facing east, east is up
      {90.f, {100.f, 250.f}, {-1.f, 0.f}},  // and north is to the left
      {180.f, {100.f, 150.f}, {0.f, 1.f}},  // facing south
      {-90.f, {50.f, 200.f}, {0.f, 1.f}},   // facing west
  };
  for (const Case& c : cases) {
    map.heading = c.heading;
    const Vec2 p = map.MapPoint(c.world);
    EXPECT_NEAR(p.x, c.want.x, 1e-4f) << c.heading;
    EXPECT_NEAR(p.y, c.want.y, 1e-4f) << c.heading;
  }
}

TEST_F(MiniMapTest, PinnedMarkersStayOnTheRimAndOthersDropOff) {
  MiniMap& map = GameObject::Create("Map").AddComponent<MiniMap>();
  map.range = 100.f;
  MiniMap::Marker near{{30.f, 40.f}};
  MiniMap::Marker far{{0.f, -1000.f}};
  MiniMap::Marker farPinned{{400.f, 300.f}};
  farPinned.pinToEdge = true;
  const MiniMap::Placed a = map.Place(near), b = map.Place(far), c = map.Place(farPinned);
  EXPECT_TRUE(a.onMap);
  EXPECT_FALSE(a.pinned);
  EXPECT_NEAR(a.at.x, 0.3f, 1e-4f);
  EXPECT_FALSE(b.onMap) << "an unpinned marker beyond the edge is left off";
  EXPECT_TRUE(c.onMap);
  EXPECT_TRUE(c.pinned);
  EXPECT_NEAR(c.at.x, 1.f, 1e-4f) << "on the rim";
  EXPECT_NEAR(c.at.y, 0.75f, 1e-4f) << "in its direction";
}

}  // namespace
}  // namespace fr
