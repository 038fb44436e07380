#include <cmath>

#include "harness/state_dump.h"
#include "platform/render.h"
#include "platform/traffic.h"
#include "platform/vehicle.h"
#include "scenes/test_ground.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

using test::PhysicsTest;

TEST(LaneGraphTest, RefusesBadLanesAndMeasuresGoodOnes) {
  EngineConfig c = EngineConfig::Quiet();
  Engine engine(std::move(c));
  LogCapture log;
  LaneGraph g;
  // One point, no length, a speed limit of zero and a NaN coordinate: each is refused with -1 and
  // one warning. Refused lanes use up no number, so the first good lane below is still 0.
  EXPECT_EQ(g.AddLane({{0, 0, 0}}), -1);
  EXPECT_EQ(g.AddLane({{0, 0, 0}, {0, 0, 0}}), -1);
  EXPECT_EQ(g.AddLane({{0, 0, 0}, {0, 0, 10}}, 0.f), -1);
  EXPECT_EQ(g.AddLane({{0, 0, 0}, {NAN, 0, 10}}), -1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  const int a = g.AddLane({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 30.f);
  const int b = g.AddLane({{10, 0, 10}, {10, 0, 0}});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // 10 m along z plus 10 m along x. Distance 15 is therefore 5 m into the second leg, at (5, 0,
  // 10) and heading along +x.
  EXPECT_FLOAT_EQ(g.Length(a), 20.f);
  Vec3 dir;
  EXPECT_EQ(g.PointAt(a, 15.f, &dir), Vec3(5, 0, 10));
  EXPECT_EQ(dir, Vec3(1, 0, 0));
  EXPECT_EQ(g.PointAt(a, 99.f), Vec3(10, 0, 10));  // clamped
  // Height is left out: the point is 2 m beside the first leg and 5 m above it, which in three
  // dimensions would be about 5.39 m.
  EXPECT_FLOAT_EQ(g.DistanceTo(a, {2, 5, 5}), 2.f);
  EXPECT_TRUE(g.Connect(a, b));
  EXPECT_FALSE(g.Connect(a, 9));
  // A junction links each incoming lane to each outgoing one. Lane a still lists b alone, so the
  // refused link to 9 left nothing behind.
  g.AddJunction({b}, {a});
  EXPECT_EQ(g.lane(a).next, std::vector<int>{b});
  EXPECT_EQ(g.lane(b).next, std::vector<int>{a});
}

// Points of a quadratic curve from P over CORNER to Q, flat on the ground.
std::vector<Vec3> Curve(Vec2 p, Vec2 corner, Vec2 q) {
  std::vector<Vec3> pts;
  // Nine points with both ends included: t = 0 gives exactly P and t = 1 exactly Q, so the curve
  // joins its neighbours without a gap. At t = 0.5 the weights are 1/4, 1/2 and 1/4; for the right
  // turn below that is (3.3125, -5.9375). The y of a Vec2 becomes the world's z.
  for (int i = 0; i <= 8; ++i) {
    const float t = float(i) / 8.f;
    const Vec2 v = (1.f - t) * (1.f - t) * p + 2.f * (1.f - t) * t * corner + t * t * q;
    pts.push_back({v.x, 0.f, v.y});
  }
  return pts;
}

TEST(LaneGraphTest, FindsLanesThatCrossMergeOrRunClose) {
  EngineConfig c = EngineConfig::Quiet();
  Engine engine(std::move(c));
  LaneGraph g;
  const int east = g.AddLane({{-8, 0, -1.75f}, {8, 0, -1.75f}});
  const int north = g.AddLane({{1.75f, 0, -8}, {1.75f, 0, 8}});                   // crosses east
  const int right = g.AddLane(Curve({1.75f, -8}, {1.75f, -5.25f}, {8, -5.25f}));  // parts from north
  const int kerb = g.AddLane({{-8, 0, -5.25f}, {8, 0, -5.25f}});                  // merges with right, crosses north
  const int beside = g.AddLane({{-8, 0, 1.75f}, {8, 0, 1.75f}});                  // 3.5 m from east, crosses north
  const int after = g.AddLane({{8, 0, -1.75f}, {100, 0, -1.75f}});                // follows east
  const int close = g.AddLane({{-8, 0, -3.5f}, {-1, 0, -3.5f}});                  // 1.75 m from east and kerb
  EXPECT_TRUE(g.Conflicts(east).empty()) << "nothing before the first update";
  g.UpdateConflicts();
  EXPECT_EQ(g.Conflicts(east), (std::vector<int>{north, close}));
  EXPECT_EQ(g.Conflicts(north), (std::vector<int>{east, kerb, beside}));
  EXPECT_EQ(g.Conflicts(right), (std::vector<int>{kerb}));
  EXPECT_EQ(g.Conflicts(kerb), (std::vector<int>{north, right, close}));
  EXPECT_TRUE(g.Conflicts(after).empty());
  EXPECT_TRUE(g.InConflict(beside, north));
  EXPECT_FALSE(g.InConflict(beside, east));
  // A new lane is taken into account on the next update.
  const int diagonal = g.AddLane({{-6, 0, -6}, {6, 0, 6}});
  g.UpdateConflicts();
  EXPECT_TRUE(g.InConflict(diagonal, east));
  EXPECT_TRUE(g.InConflict(east, diagonal));
  EXPECT_FALSE(g.InConflict(diagonal, after));
}

class TrafficTest : public PhysicsTest {
 protected:
  // A 400 x 200 m loop with two lanes, and the spawner, both on.
  TrafficTest() {
    CreateFlatGround(400.f);
    GameObject& m = GameObject::Create("Traffic Manager");
    manager = &m.AddComponent<TrafficManager>();
    const int l =
        manager->lanes.AddLane({{-200, 0, -100}, {200, 0, -100}, {200, 0, 100}, {-200, 0, 100}, {-200, 0, -100}}, 60.f);
    manager->lanes.Connect(l, l);
    GameObject& s = GameObject::Create("Traffic Spawner");
    spawner = &s.AddComponent<TrafficSpawner>();
    spawner->carCount = 8;
  }

  // Gives the largest distance of a car from the lane it says it is on. Without cars the result is
  // 0, so check the count before relying on it.
  float WorstLaneError() const {
    float worst = 0.f;
    for (TrafficCar* car : spawner->cars())
      worst = std::max(worst, manager->lanes.DistanceTo(car->lane(), car->transform().position()));
    return worst;
  }

  TrafficManager* manager = nullptr;
  TrafficSpawner* spawner = nullptr;
};

TEST_F(TrafficTest, KeepsTheCountAndTheCarsOnTheirLanes) {
  Steps(50);
  ASSERT_EQ(spawner->cars().size(), 8u);
  float worst = 0.f;
  float fastest = 0.f;
  // Measured after every step, so that a car cutting a corner for a moment is caught too.
  for (int i = 0; i < 500; ++i) {  // 10 s, round two corners at least
    Steps(1);
    worst = std::max(worst, WorstLaneError());
    for (TrafficCar* c : spawner->cars()) fastest = std::max(fastest, c->speed());
  }
  EXPECT_LT(worst, 0.05f);
  EXPECT_GT(fastest, 10.f);
  // Lane limits are in km/h and car speeds in m/s: 60 / 3.6 is about 16.67. The small margin is
  // for rounding.
  EXPECT_LE(fastest, 60.f / 3.6f + 1e-3f);
  for (TrafficCar* c : spawner->cars()) {
    Rigidbody* rb = c->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // The cars are moved along their lanes and not by forces, yet they stay in the physics world.
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->inWorld());
  }
}

TEST_F(TrafficTest, TheCommandLineCountOverridesTheSpawners) {
  spawner->carCount = 2;
  TrafficSettings::SetCarCountOverride(5);
  // The override shows in the target at once, while the cars themselves need steps to appear.
  EXPECT_EQ(spawner->targetCarCount(), 5);
  Steps(500);
  EXPECT_EQ(spawner->cars().size(), 5u);
  TrafficSettings::SetCarCountOverride(TrafficSettings::kMaxCars + 1);
  EXPECT_EQ(TrafficSettings::carCountOverride(), TrafficSettings::kMaxCars);
  // This also leaves no override in force at the end of the test.
  TrafficSettings::SetCarCountOverride(-7);
  EXPECT_EQ(spawner->targetCarCount(), 2) << "below zero means the spawner's own count";
}

// More cars than the loop holds at the spawn spacing: the count levels off
// and the spawner says once how many fit, and keeps them.
TEST_F(TrafficTest, ACountTheRoadsCannotHoldIsNamedOnceWithWhatFits) {
  LogCapture log;
  TrafficSettings::SetCarCountOverride(TrafficSettings::kMaxCars);
  Steps(int((TrafficSpawner::kShortfallSeconds + 5.f) / 0.02f));
  const size_t kept = spawner->cars().size();
  EXPECT_GT(kept, 20u);
  EXPECT_LT(kept, 200u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Traffic: 500 cars are asked for, but the roads within 250 m of the player hold about"));
  EXPECT_TRUE(log.Contains("Ask for ")) << "with the number that fits";
  Steps(100);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(TrafficTest, StopsBehindAParkedBodyAndKeepsDistance) {
  spawner->carCount = 3;
  // A parked car on the south straight, between the cars and the corner.
  GameObject& parked = GameObject::Create("Parked");
  parked.transform().SetPosition({120, 0.9f, -100});
  // The body is not turned, so its 4.2 m side lies across the lane and its near face is at x =
  // 119.1.
  parked.AddComponent<BoxCollider>().size = {1.8f, 1.6f, 4.2f};
  parked.AddComponent<Rigidbody>().SetMass(1200.f);
  Steps(5000);  // 100 s: every car has come round to the blockage
  int stopped = 0;
  for (TrafficCar* c : spawner->cars()) {
    if (c->lane() != 0) continue;
    const float x = c->transform().position().x;
    const float z = c->transform().position().z;
    // Nobody drives through the parked body.
    if (std::abs(z + 100.f) < 1.f && x < 120.f && x > 60.f) {
      // Position plus half the length is the car's front. It must stay short of 117.9, which
      // leaves at least 1.2 m to the parked body.
      EXPECT_LT(x + c->look.size.z * 0.5f, 120.f - 2.1f) << "stopped too close";
      EXPECT_LT(c->speed(), 0.1f);
      ++stopped;
    }
  }
  // The range test above skips cars elsewhere on the loop, so only the count shows that all three
  // are queued here and none got past.
  EXPECT_EQ(stopped, 3);
  EXPECT_NEAR(parked.transform().position().x, 120.f, 0.05f);  // nothing hit it
}

TEST_F(TrafficTest, StopsBehindThePlayerCar) {
  spawner->carCount = 1;
  // Turned by 90 degrees, the player faces along the lane like the traffic behind it.
  VehicleController& player = SpawnVehicle(VehicleTemplate::Default(), {0, 0, -100}, QuatFromEuler({0, 90, 0}));
  Steps(5000);  // 100 s: the car has come round to the player
  ASSERT_EQ(spawner->cars().size(), 1u);
  TrafficCar* c = spawner->cars()[0];
  const Vec3 p = c->transform().position();
  // It waits on the south straight just short of the player.
  EXPECT_NEAR(p.z, -100.f, 0.1f);
  // Centre to centre, the gap must be between 4 and 15 m: enough not to overlap, and near enough
  // that the player is what stopped the car.
  EXPECT_LT(p.x, player.transform().position().x - 4.f);
  EXPECT_GT(p.x, player.transform().position().x - 15.f);
  EXPECT_LT(c->speed(), 0.1f);
}

TEST_F(TrafficTest, MergingLanesTakeTurnsWithoutCollisions) {
  // Two lanes meet at (0, 0, 50) and go on as one; the loop lane is not used.
  manager->lanes.Clear();
  LaneGraph& g = manager->lanes;
  // Both approaches are 300 m long with the same limit, so neither has a head start to the merge.
  const int west = g.AddLane({{-300, 0, 50}, {0, 0, 50}}, 50.f);
  const int south = g.AddLane({{0, 0, -250}, {0, 0, 40}, {0, 0, 50}}, 50.f);
  const int out = g.AddLane({{0, 0, 50}, {300, 0, 50}}, 50.f);
  g.AddJunction({west, south}, {out});
  spawner->carCount = 10;
  spawner->minSpacing = 25.f;
  float closest = 1e9f;
  // 50 s, with every pair compared after each step. At 50 km/h a car moves about 0.28 m a step, so
  // an overlap cannot slip by between two samples.
  for (int i = 0; i < 2500; ++i) {
    Steps(1);
    const auto cars = spawner->cars();
    for (size_t a = 0; a < cars.size(); ++a)
      for (size_t b = a + 1; b < cars.size(); ++b)
        closest = std::min(closest, glm::length(cars[a]->transform().position() - cars[b]->transform().position()));
  }
  EXPECT_GT(closest, 4.5f);  // never two cars in one place
}

// Two cars reach one crossing at the same moment on paths that cross: one
// waits at the entry, the other goes, and both are through in bounded time.
TEST_F(TrafficTest, CarsOnCrossingPathsTakeTurnsAtAJunction) {
  struct Route {
    std::vector<Vec3> in, path, out;
  };
  struct Case {
    const char* name;
    Route a, b;
  };
  const Route eastStraight{
      {{-150, 0, -1.75f}, {-8, 0, -1.75f}}, {{-8, 0, -1.75f}, {8, 0, -1.75f}}, {{8, 0, -1.75f}, {150, 0, -1.75f}}};
  const Route northStraight{
      {{1.75f, 0, -150}, {1.75f, 0, -8}}, {{1.75f, 0, -8}, {1.75f, 0, 8}}, {{1.75f, 0, 8}, {1.75f, 0, 150}}};
  const Route northLeft{{{1.75f, 0, -150}, {1.75f, 0, -8}},
                        Curve({1.75f, -8}, {1.75f, 1.75f}, {-8, 1.75f}),
                        {{-8, 0, 1.75f}, {-150, 0, 1.75f}}};
  const Route southStraight{
      {{-1.75f, 0, 150}, {-1.75f, 0, 8}}, {{-1.75f, 0, 8}, {-1.75f, 0, -8}}, {{-1.75f, 0, -8}, {-1.75f, 0, -150}}};
  const Case cases[] = {{"straight across straight", eastStraight, northStraight},
                        {"left turn across oncoming", northLeft, southStraight}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    spawner->ClearCars();
    spawner->carCount = 0;  // only the two cars placed here
    LaneGraph& g = manager->lanes;
    g.Clear();
    int outLane[2];
    Ref<TrafficCar> car[2];
    const Route* routes[2] = {&k.a, &k.b};
    for (int i = 0; i < 2; ++i) {
      const int in = g.AddLane(routes[i]->in, 50.f);
      const int path = g.AddLane(routes[i]->path, 50.f);
      outLane[i] = g.AddLane(routes[i]->out, 50.f);
      g.Connect(in, path);
      g.Connect(path, outLane[i]);
      TrafficCar* c = spawner->SpawnCar(in, g.Length(in) - 40.f, 10.f);
      ASSERT_NE(c, nullptr);
      car[i] = Ref<TrafficCar>(c);
    }
    float closest = 1e9f;
    bool through[2] = {false, false};
    int steps = 0;
    for (; steps < 30 * 50 && !(through[0] && through[1]); ++steps) {  // 30 s at most
      Steps(1);
      TrafficCar* a = car[0].Get();
      TrafficCar* b = car[1].Get();
      ASSERT_TRUE(a && b) << "a car left before it was through";
      closest = std::min(closest, glm::length(a->transform().position() - b->transform().position()));
      for (int i = 0; i < 2; ++i) through[i] = through[i] || car[i].Get()->lane() == outLane[i];
    }
    EXPECT_TRUE(through[0] && through[1]) << "still waiting after 30 s";
    EXPECT_GT(closest, 4.2f) << "closer than a car length";
  }
}

// A car that claimed a crossing and then stands short of it (something
// blocks its lane) holds up a car on a crossing path only for a while.
TEST_F(TrafficTest, AHeldCarGoesAfterTheWaitLimit) {
  spawner->carCount = 0;
  LaneGraph& g = manager->lanes;
  g.Clear();
  const int eastIn = g.AddLane({{-150, 0, -1.75f}, {-8, 0, -1.75f}});
  const int eastPath = g.AddLane({{-8, 0, -1.75f}, {8, 0, -1.75f}});
  const int northIn = g.AddLane({{1.75f, 0, -150}, {1.75f, 0, -8}});
  const int northPath = g.AddLane({{1.75f, 0, -8}, {1.75f, 0, 8}});
  const int northOut = g.AddLane({{1.75f, 0, 8}, {1.75f, 0, 150}});
  g.Connect(eastIn, eastPath);
  g.Connect(northIn, northPath);
  g.Connect(northPath, northOut);
  GameObject& parked = GameObject::Create("Parked");  // 12 m short of the east entry
  parked.transform().SetPosition({-20, 0.9f, -1.75f});
  parked.AddComponent<BoxCollider>().size = {1.8f, 1.6f, 4.2f};
  parked.AddComponent<Rigidbody>().SetKinematic(true);
  // It starts at x = -33, with the parked body between it and the entry at x = -8.
  TrafficCar* blocked = spawner->SpawnCar(eastIn, g.Length(eastIn) - 25.f, 5.f);
  TrafficCar* crossing = spawner->SpawnCar(northIn, g.Length(northIn) - 40.f, 10.f);
  ASSERT_TRUE(blocked && crossing);
  Steps(1);
  // The claim has to be in place this early, or the time measured below would not show a wait for
  // it.
  EXPECT_EQ(blocked->claimedLane(), eastPath);
  Ref<TrafficCar> car(crossing), held(blocked);
  int steps = 0;
  while (steps < 40 * 50 && car.Get() && car.Get()->lane() != northOut) {
    Steps(1);
    ++steps;
  }
  ASSERT_NE(car.Get(), nullptr);
  EXPECT_EQ(car.Get()->lane(), northOut) << "still waiting after 40 s";
  // The exit lane begins 40 + 16 = 56 m ahead, under 6 s away at the starting 10 m/s. More than 12
  // s means that the car really waited.
  EXPECT_GT(float(steps) / 50.f, 12.f) << "it did not wait for the claim";
  ASSERT_NE(held.Get(), nullptr);
  // The claiming car has not moved on, so it was the limit that let the other go and not a
  // crossing that had become free.
  EXPECT_EQ(held.Get()->lane(), eastIn);
}

TEST_F(TrafficTest, SwitchingEitherObjectOffRemovesTheCars) {
  Steps(20);
  ASSERT_EQ(spawner->cars().size(), 8u);
  manager->gameObject().SetActive(false);
  EXPECT_TRUE(spawner->cars().empty());
  // The spawner is still on and wants 8 cars, but must add none while the manager is off.
  Steps(20);
  EXPECT_TRUE(spawner->cars().empty());
  EXPECT_TRUE(FindObjectsOfType<TrafficCar>().empty());
  manager->gameObject().SetActive(true);
  Steps(20);
  EXPECT_EQ(spawner->cars().size(), 8u);
  spawner->gameObject().SetActive(false);
  Steps(1);
  EXPECT_TRUE(FindObjectsOfType<TrafficCar>(true).empty());
}

TEST_F(TrafficTest, SpawnsOutOfSightAndDropsFarCars) {
  GameObject& eye = GameObject::Create("Eye");
  eye.transform().SetPositionAndRotation({0, 1, -100}, QuatFromEuler({0, 90, 0}));  // looking east along the straight
  spawner->viewer = Ref<GameObject>(&eye);
  spawner->spawnMinDistance = 40.f;
  spawner->sightDistance = 150.f;
  spawner->despawnDistance = 260.f;
  Steps(30);
  ASSERT_FALSE(spawner->cars().empty());
  for (TrafficCar* c : spawner->cars()) {
    Vec3 to = c->transform().position() - eye.transform().position();
    to.y = 0.f;
    EXPECT_GE(glm::length(to), 40.f);
    // 0.01745 turns degrees into radians and cos 60 is 0.5, so ahead means within 60 degrees of
    // east. A car 100 m due east would fail here; one 100 m behind is allowed.
    const bool ahead = glm::dot(glm::normalize(to), kRight) > std::cos(60.f * 0.01745f);
    EXPECT_FALSE(ahead && glm::length(to) < 150.f);
  }
  // Far away, the viewer sees all cars go.
  eye.transform().SetPosition({0, 1, 1000});
  // The loop is now at least 900 m away, beyond the 260 m at which cars are dropped. With new cars
  // limited to 50 m, none can replace them.
  spawner->spawnMaxDistance = 50.f;
  Steps(5);
  EXPECT_TRUE(spawner->cars().empty());
}

// A traffic car that has to stand at once marks the road behind its wheels
// and smokes; one rammed by the player throws sparks. The dump counts both,
// within the level's budget; headless nothing is built.
TEST_F(TrafficTest, EmergencyStopsMarkAndSmokeAndHitsSpark) {
  spawner->carCount = 0;
  TrafficEffects& fx = *spawner->GetComponent<TrafficEffects>();
  fx.runHeadless = true;
  QualitySettings::SetQualityLevel(1);
  TrafficCar* car = spawner->SpawnCar(0, 50.f, 16.f);  // (-150, 0, -100), heading +x at 58 km/h
  ASSERT_NE(car, nullptr);
  Steps(2);
  StaticBox("Cut In", {car->transform().position().x + car->look.size.z * 0.5f + 4.f, 0.8f, -100.f}, {2.f, 1.6f, 2.f});
  for (int i = 0; i < 6 && car->speed() > 0.f; ++i) Steps(1);
  EXPECT_EQ(car->speed(), 0.f);
  Steps(1);
  const nlohmann::json dump = StateToJson();
  EXPECT_GE(dump["skidMarks"], 4) << "behind each wheel";
  EXPECT_GT(fx.smoke()->particleCount(), 0);
  EXPECT_EQ(dump["particles"], fx.liveParticles());
  EXPECT_LE(fx.liveParticles(), QualityProfileFor(1).tyreParticles);

  // Rammed from behind at 60 km/h while it stands.
  VehicleController& player = SpawnVehicle(VehicleTemplate::Default(), car->transform().position() - kRight * 25.f,
                                           QuatFromEuler({0.f, 90.f, 0.f}));
  player.externalInputs = true;
  player.StartEngine();
  player.SetInputs({1.f, 0.f, 0.f, false});
  Steps(25);
  player.rigid()->SetVelocity(kRight * (60.f / 3.6f));
  int sparks = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    sparks = std::max(sparks, fx.sparks()->particleCount());
    EXPECT_LE(fx.liveParticles(), QualityProfileFor(1).tyreParticles);
  }
  EXPECT_GT(sparks, 5);
}

TEST_F(TrafficTest, EffectsBuildNothingHeadless) {
  spawner->carCount = 0;
  TrafficCar* car = spawner->SpawnCar(0, 50.f, 16.f);
  ASSERT_NE(car, nullptr);
  StaticBox("Cut In", car->transform().position() + kRight * 6.f + kUp * 0.8f, {2.f, 1.6f, 2.f});
  Steps(10);
  EXPECT_EQ(car->speed(), 0.f);
  EXPECT_EQ(spawner->GetComponent<TrafficEffects>()->smoke(), nullptr);
  EXPECT_EQ(FindObjectOfType<SkidMarks>(), nullptr);
}

TEST_F(TrafficTest, TestGroundSceneDrivesTrafficAndTheCar) {
  RegisterTestGroundScene();
  ASSERT_TRUE(engine_.LoadSceneNow("TestGround"));
  Steps(200);
  auto* s = FindObjectOfType<TrafficSpawner>();
  ASSERT_NE(s, nullptr);
  // 20 and not the fixture's 8: the spawner found is the one of the loaded scene.
  EXPECT_EQ(s->cars().size(), 20u);
  VehicleController* player = VehicleRegistry::activePlayerVehicle();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->canControl());
  EXPECT_TRUE(player->engineRunning());
}

}  // namespace
}  // namespace fr
