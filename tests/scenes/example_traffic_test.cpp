#include <cmath>
#include <map>

#include "platform/physics.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "scenes/example/example_scene.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

using namespace example;

// Whether P lies on a driving surface: a city road or the highway's carriageway.
bool OnRoad(const Vec3& p) {
  if (std::abs(p.x) <= kCityHalf && std::abs(p.z) <= kCityHalf) {
    auto nearRoad = [](float v) {
      // Roads lie one pitch apart, starting half the grid's width below 0, and k is the nearest of
      // them. With 4 blocks of 100, for example, they lie at -200, -100 and so on: for v = -93, k
      // is round(107 / 100) = 1, the road is at -100 and v is 7 off its middle.
      const float k = std::round((v + kBlocks * kBlockPitch * 0.5f) / kBlockPitch);
      return std::abs(v - (-kBlocks * kBlockPitch * 0.5f + k * kBlockPitch)) <= kRoadWidth * 0.5f;
    };
    // One coordinate is enough, since a road along one axis is narrow only across the other.
    return nearRoad(p.x) || nearRoad(p.z);
  }
  return p.x >= kCityHalf && p.x <= kHighwayEndX && std::abs(p.z) <= 13.8f;
}

class ExampleTrafficTest : public test::EngineTest {
 protected:
  ExampleTrafficTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    SceneManager::RegisterScene("ExampleTrafficUnderTest", [this](Scene& s) { world_ = BuildExampleWorld(s); });
  }
  ExampleWorld world_;
};

// The graph has no dead ends or jumps, and every lane runs on a road.
TEST_F(ExampleTrafficTest, LanesJoinUpAndStayOnTheRoads) {
  ASSERT_TRUE(engine_.LoadSceneNow("ExampleTrafficUnderTest"));
  GameObject* managerObject = world_.trafficManager.Get();
  ASSERT_NE(managerObject, nullptr);
  auto* manager = managerObject->GetComponent<TrafficManager>();
  ASSERT_NE(manager, nullptr);
  const LaneGraph& g = manager->lanes;
  ASSERT_GT(g.laneCount(), 500u);
  bool highway = false;
  for (size_t i = 0; i < g.laneCount(); ++i) {
    const LaneGraph::Lane& lane = g.lane(int(i));
    ASSERT_FALSE(lane.next.empty()) << "lane " << i << " is a dead end at " << lane.points.back().x << ","
                                    << lane.points.back().z;
    for (int next : lane.next)
      EXPECT_LT(glm::length(g.lane(next).points.front() - lane.points.back()), 0.01f) << "lane " << i << " -> " << next;
    // Samples once a metre and may stop short of the lane's end. That end is still covered,
    // because it meets the start of the next lane, which is sampled at 0.
    for (float s = 0.f; s <= g.Length(int(i)); s += 1.f)
      ASSERT_TRUE(OnRoad(g.PointAt(int(i), s))) << "lane " << i << " leaves the road at " << s << " m";
    if (lane.speedLimitKmh > 100.f) highway = true;
  }
  EXPECT_TRUE(highway);
}

// No lane runs across the ground of a stunt ramp, where a traffic car would
// stand waiting in front of the ramp once its mission switched it on; the
// city's two courses still keep the lanes beside them.
TEST_F(ExampleTrafficTest, NoLaneRunsAcrossAStuntRamp) {
  ASSERT_TRUE(engine_.LoadSceneNow("ExampleTrafficUnderTest"));
  const LaneGraph& g = world_.trafficManager.Get()->GetComponent<TrafficManager>()->lanes;
  ASSERT_GE(world_.rampGround.size(), 10u) << "every stunt's ramps";
  for (size_t i = 0; i < g.laneCount(); ++i)
    for (float s = 0.f; s <= g.Length(int(i)); s += 1.f) {
      const Vec3 p = g.PointAt(int(i), s);
      for (const GroundRect& r : world_.rampGround)
        ASSERT_FALSE(r.Contains(p, 1.f)) << "lane " << i << " runs across a ramp at " << p.x << ", " << p.z;
    }
  // Stunt 1's ramps stand on the northbound side of the avenue at x = 200: the southbound lanes stay.
  int southbound = 0;
  for (size_t i = 0; i < g.laneCount(); ++i) {
    const LaneGraph::Lane& lane = g.lane(int(i));
    const Vec3 a = lane.points.front(), b = lane.points.back();
    if (std::abs(a.x - RoadCentre(6)) < kRoadWidth * 0.5f && b.z < a.z - 50.f && a.z < -100.f) ++southbound;
  }
  EXPECT_GE(southbound, 4);
}

// Off at the start; switched on, cars appear out of the camera's sight and
// drive along their lanes, through junctions, for several seconds.
TEST_F(ExampleTrafficTest, SwitchedOnCarsAppearOutOfSightAndFollowTheLanes) {
  ASSERT_TRUE(engine_.LoadSceneNow("ExampleTrafficUnderTest"));
  Step(3);
  GameObject* managerObject = world_.trafficManager.Get();
  GameObject* spawnerObject = world_.trafficSpawner.Get();
  ASSERT_NE(managerObject, nullptr);
  ASSERT_NE(spawnerObject, nullptr);
  EXPECT_FALSE(managerObject->activeSelf());
  EXPECT_FALSE(spawnerObject->activeSelf());
  EXPECT_TRUE(FindObjectsOfType<TrafficCar>().empty());

  managerObject->SetActive(true);
  spawnerObject->SetActive(true);
  auto* spawner = spawnerObject->GetComponent<TrafficSpawner>();
  auto* manager = managerObject->GetComponent<TrafficManager>();
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(manager, nullptr);
  const GameObject* camera = world_.mainCamera.Get();
  ASSERT_NE(camera, nullptr);

  std::map<uint64_t, int> firstLane;  // by object id: the lane it was spawned on
  bool changedLane = false;
  float worst = 0.f;
  for (int step = 0; step < 8 * 60; ++step) {
    Step();
    const Vec3 eye = camera->transform().position();
    Vec3 fwd = camera->transform().forward();
    fwd.y = 0.f;
    fwd = glm::normalize(fwd);
    for (TrafficCar* car : spawner->cars()) {
      const Vec3 p = car->transform().position();
      worst = std::max(worst, manager->lanes.DistanceTo(car->lane(), p));
      ASSERT_TRUE(OnRoad(p)) << p.x << "," << p.z;
      auto [it, isNew] = firstLane.emplace(
          (uint64_t(car->gameObject().id().index) << 32) | car->gameObject().id().generation, car->lane());
      if (isNew) {
        Vec3 to = p - eye;
        to.y = 0.f;
        const float d = glm::length(to);
        EXPECT_GE(d, spawner->spawnMinDistance - 1.f) << "spawned next to the camera";
        if (d < spawner->sightDistance) {
          EXPECT_LT(glm::dot(to / d, fwd), std::cos(glm::radians(spawner->sightHalfAngle)) + 0.05f)
              << "spawned in view, " << d << " m ahead at step " << step << " eye " << eye.x << "," << eye.z << " fwd "
              << fwd.x << "," << fwd.z;
        }
      } else if (it->second != car->lane()) {
        changedLane = true;
      }
    }
    if (step == 60) {
      EXPECT_GE(spawner->cars().size(), 12u) << "a second after switching on";
    }
  }
  EXPECT_EQ(int(spawner->cars().size()), spawner->carCount);
  EXPECT_LT(worst, 0.05f);
  EXPECT_TRUE(changedLane) << "no car went on through a junction";
  float moving = 0.f;
  for (TrafficCar* car : spawner->cars()) moving += car->speed();
  EXPECT_GT(moving / float(spawner->cars().size()), 3.f) << "the traffic is standing";
  // Every car got a drawn body.
  for (TrafficCar* car : spawner->cars()) EXPECT_NE(car->transform().Find("Body"), nullptr);
}

}  // namespace
}  // namespace fr
