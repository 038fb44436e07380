// Getting a newcomer out of trouble: a car on its roof or side rights itself
// (and the RESET control does it at once), and the minimap always points to
// the next goal.
#include <glm/geometric.hpp>

#include "missions/check_car_is_flipped.h"
#include "missions/minimap_feed.h"
#include "platform/vehicle.h"
#include "tests/missions/mission_fixture.h"

namespace fr::test {
namespace {

class CarRecoveryTest : public MissionTest {
 protected:
  CarRecoveryTest() { flip = &car->AddComponent<CheckCarIsFlipped>(); }
  CheckCarIsFlipped* flip = nullptr;
};

TEST_F(CarRecoveryTest, ACarOnItsRoofOrSideRightsItselfAfterAFewSeconds) {
  struct Case {
    const char* what;
    Vec3 euler;
    float speedKmh;
    bool rights;
  } cases[] = {{"on its roof", {0.f, 40.f, 180.f}, 0.f, true},
               {"on its side", {0.f, 40.f, 90.f}, 2.f, true},
               {"nose down in a ditch", {80.f, 40.f, 0.f}, 0.f, true},
               {"leaning on a kerb", {0.f, 40.f, 35.f}, 0.f, false},
               {"rolling over at speed", {0.f, 40.f, 180.f}, 40.f, false}};
  for (const Case& c : cases) {
    car->transform().SetPositionAndRotation({5.f, 0.5f, 5.f}, QuatFromEuler(c.euler));
    vehicle->speedKmh = c.speedKmh;
    Run(CheckCarIsFlipped::kRightAfterSeconds - 0.2);
    EXPECT_LT(car->transform().up().y, 0.9f) << c.what << ": not yet";
    EXPECT_EQ(flip->CarIsFlipped, c.rights) << c.what;
    Run(0.3);
    EXPECT_EQ(car->transform().up().y > 0.99f, c.rights) << c.what;
    if (c.rights) {
      EXPECT_NEAR(car->transform().position().y, 3.5f, 1e-3f) << c.what << ": lifted clear of the ground";
      EXPECT_FALSE(flip->CarIsFlipped) << c.what;
    }
  }
}

TEST_F(CarRecoveryTest, TheResetControlRightsTheCarAtOnce) {
  car->transform().SetPositionAndRotation({5.f, 0.5f, 5.f}, QuatFromEuler({0.f, 40.f, 180.f}));
  selection->ResetCar();
  EXPECT_GT(car->transform().up().y, 0.99f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 40.f, 1e-3f) << "facing the same way";
}

// A hard hit jolts the chase camera; the bump of every step after it does not
// pile up a second jolt straight away.
TEST_F(CarRecoveryTest, AHardHitJoltsTheCamera) {
  GameObject& camObj = GameObject::Create("Oncam");
  auto& chase = camObj.AddComponent<PlayerCamera>();
  hud->Oncam = Ref<GameObject>(camObj);
  vehicle->impact = CarControllerExtension::kCrashImpact - 1.f;
  Run(0.02);
  EXPECT_EQ(chase.shake(), 0.f) << "a knock is no crash";
  vehicle->impact = 20.f;
  Run(0.02);
  const float jolt = chase.shake();
  EXPECT_GT(jolt, 0.f);
  vehicle->impact = 0.f;
  Run(0.6);
  EXPECT_LT(chase.shake(), jolt * 0.2f) << "it dies away";
}

class MinimapFeedTest : public MissionTest {
 protected:
  MinimapFeedTest() {
    GameObject& o = GameObject::Create("Minimap");
    map = &o.AddComponent<MiniMap>();
    map->range = 100.f;
    o.AddComponent<MinimapFeed>().map = Ref<MiniMap>(map);
  }
  std::vector<MiniMap::Marker> MarkersOf(Color c) const {
    std::vector<MiniMap::Marker> out;
    for (const MiniMap::Marker& m : map->markers)
      if (m.color == c) out.push_back(m);
    return out;
  }
  MiniMap* map = nullptr;
};

TEST_F(MinimapFeedTest, TurnsWithTheCarAndPointsToEveryStartRingOutsideAMission) {
  car->transform().SetPositionAndRotation({500.f, 0.f, 20.f}, QuatFromEuler({0.f, 90.f, 0.f}));
  Run(0.04);
  EXPECT_NEAR(map->centre.x, 500.f, 1e-3f);
  EXPECT_NEAR(map->centre.y, 20.f, 1e-3f);
  EXPECT_NEAR(map->heading, 90.f, 1e-3f);
  const auto rings = MarkersOf(MinimapFeed::kStartColor);
  ASSERT_EQ(rings.size(), starts.size());
  for (const MiniMap::Marker& m : rings) {
    ASSERT_TRUE(m.pinToEdge) << "a far start ring stays on the rim";
    const MiniMap::Placed p = map->Place(m);
    EXPECT_TRUE(p.pinned);
    // The start points lie behind the car (it faces east from x = 500, they are at x = 10).
    EXPECT_LT(p.at.y, -0.9f);
  }
}

TEST_F(MinimapFeedTest, DuringAMissionShowsTheActiveCheckpointNotTheHiddenStartRings) {
  hud->StartMission(2);
  Run(0.1);
  EXPECT_TRUE(MarkersOf(MinimapFeed::kStartColor).empty()) << "the start points are off during a mission";
  auto gates = MarkersOf(MinimapFeed::kCheckpointColor);
  ASSERT_EQ(gates.size(), 1u);
  EXPECT_TRUE(gates[0].pinToEdge);
  GameObject& course = *Ramps().Ramps[2].Get();
  EXPECT_NEAR(gates[0].at.x, ActiveElement(course)->transform().position().x, 1e-3f);
  // Through the chain to the finish, which shows in its own colour.
  while (ActiveElement(course) && !ActiveElement(course)->CompareTag("Mission3End"))
    td->EnterVolume(*ActiveElement(course));
  Run(0.04);
  EXPECT_TRUE(MarkersOf(MinimapFeed::kCheckpointColor).empty());
  EXPECT_EQ(MarkersOf(MinimapFeed::kFinishColor).size(), 1u);
  // After TIME'S UP (or any end) the rings come back, pointing the way.
  hud->SkipMission();
  Run(0.04);
  EXPECT_EQ(MarkersOf(MinimapFeed::kStartColor).size(), starts.size());
}

}  // namespace
}  // namespace fr::test
