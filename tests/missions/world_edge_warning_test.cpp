/*
 * Runs a table of positions and headings against one component with bounds of 1000 by 500, then
 * empties the bounds and asks again from far outside.
 */
#include "missions/world_edge_warning.h"

#include <gtest/gtest.h>

#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

using WorldEdgeWarningTest = EngineTest;

TEST_F(WorldEdgeWarningTest, WarnsNearASideWhenHeadingOutAndBeyondTheBounds) {
  WorldEdgeWarning& w = GameObject::Create("Edge").AddComponent<WorldEdgeWarning>();
  w.min = {0.f, 0.f};
  w.max = {1000.f, 500.f};
  const struct {
    const char* what;
    Vec2 at, forward;
    bool warns;
  } cases[] = {
      {"in the middle, facing out", {500.f, 250.f}, {1.f, 0.f}, false},
      {"near the east side, facing it", {980.f, 250.f}, {1.f, 0.f}, true},
      {"near the east side, facing away", {980.f, 250.f}, {-1.f, 0.f}, false},
      {"near the east side, driving along it", {980.f, 250.f}, {0.f, 1.f}, false},
      {"near the south-west corner, facing south", {200.f, 10.f}, {0.f, -1.f}, true},
      {"beyond the north side, whatever the heading", {500.f, 530.f}, {0.f, -1.f}, true},
      {"standing still near the side", {980.f, 250.f}, {0.f, 0.f}, false},
  };
  // The row's text is printed on a mismatch, and EXPECT rather than ASSERT lets the remaining rows
  // still run, so one failure does not hide another.
  for (const auto& c : cases) EXPECT_EQ(w.Warns(c.at, c.forward), c.warns) << c.what;
  w.max = w.min;  // no bounds: never
  EXPECT_FALSE(w.Warns({5000.f, 5000.f}, {1.f, 0.f}));
}

}  // namespace
}  // namespace fr::test
