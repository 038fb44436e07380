#include "missions/road_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fr {
namespace {

MiniMap::Line Road(Vec2 a, Vec2 b, float width = 10.f) { return {a, b, width}; }

// True when every step of ROUTE runs along one of LINES or is a short link.
bool OnTheRoads(const RoadNetwork::Route& route, const std::vector<MiniMap::Line>& lines) {
  auto on = [&](Vec2 p) {
    for (const auto& l : lines) {
      const Vec2 d = l.b - l.a;
      const float t = std::clamp(glm::dot(p - l.a, d) / glm::dot(d, d), 0.f, 1.f);
      if (glm::length(p - (l.a + d * t)) < l.width) return true;
    }
    return false;
  };
  for (size_t i = 1; i + 1 < route.points.size(); ++i)
    if (!on(route.points[i])) return false;
  return true;
}

TEST(RoadNetworkTest, TheWayTurnsAtTheCrossingsAndJunctionsOfTheRoads) {
  // A square block of four roads and a spur that ends on the east road.
  const std::vector<MiniMap::Line> lines = {Road({0, 0}, {100, 0}), Road({100, 0}, {100, 100}),
                                            Road({100, 100}, {0, 100}), Road({0, 100}, {0, 0}),
                                            Road({104, 50}, {200, 50})};
  const RoadNetwork net(lines);
  ASSERT_FALSE(net.empty());
  struct Case {
    Vec2 from, to;
    float length;
  };
  const Case cases[] = {
      {{0, 0}, {100, 100}, 200.f},  // round the corner
      {{50, 2}, {50, 98}, 200.f},   // across the block there is no road: round by one side
      {{20, 0}, {20, 0}, 0.f},      // already there
      {{0, 50}, {200, 50}, 300.f},  // round half the block to the spur (its 4 m gap joins) and along it
      {{50, -30}, {50, 0}, 30.f},   // from off the road straight onto it
  };
  for (const Case& c : cases) {
    const RoadNetwork::Route r = net.FindRoute(c.from, c.to);
    EXPECT_NEAR(r.length, c.length, 5.f) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    ASSERT_GE(r.points.size(), 2u);
    EXPECT_EQ(r.points.front(), c.from);
    EXPECT_EQ(r.points.back(), c.to);
    EXPECT_TRUE(OnTheRoads(r, lines));
  }
}

TEST(RoadNetworkTest, PiecesThatTouchNothingAreJoinedAndBadLinesLeftOut) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const RoadNetwork net(
      {Road({0, 0}, {100, 0}), Road({300, 0}, {400, 0}), Road({nan, 0}, {5, 5}), Road({50, 50}, {50.5f, 50})});
  EXPECT_EQ(net.nodeCount(), 4u) << "two roads, four ends: the NaN and the half-metre line are left out";
  const RoadNetwork::Route r = net.FindRoute({10, 0}, {390, 0});
  EXPECT_NEAR(r.length, 380.f, 1.f) << "along the first, across the gap, along the second";

  const RoadNetwork none;
  EXPECT_TRUE(none.empty());
  const RoadNetwork::Route straight = none.FindRoute({0, 0}, {30, 40});
  EXPECT_EQ(straight.points.size(), 2u);
  EXPECT_NEAR(straight.length, 50.f, 1e-3f);
}

TEST(RoadNetworkTest, DistancesGoByRoadNotAsTheCrowFlies) {
  // A U: the goal across the gap is near in a straight line, far by road.
  const RoadNetwork net(
      {Road({0, 0}, {0, 500}), Road({0, 500}, {40, 500}), Road({40, 500}, {40, 0}), Road({0, 0}, {-200, 0})});
  const std::vector<float> d = net.DistancesTo({0, 0}, {{40, 0}, {-150, 0}});
  ASSERT_EQ(d.size(), 2u);
  EXPECT_NEAR(d[0], 1040.f, 2.f);
  EXPECT_NEAR(d[1], 150.f, 2.f);
}

}  // namespace
}  // namespace fr
