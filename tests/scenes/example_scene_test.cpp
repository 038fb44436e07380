/*
 * Checks that the example world is laid out as the missions need it and that the player's car
 * stays on solid ground in it. Three tests load "ExampleUnderTest", whose builder leaves its
 * result in the fixture's world_, and follow those handles to zones, start points and courses. The
 * other three load the registered "Example" scene, where the mission and zone scripts take part,
 * and reach them through their shared instances. A scene must be loaded before any of this is
 * read, and the tests that use running components step some frames first.
 */
#include "scenes/example/example_scene.h"

#include <map>

#include <glm/geometric.hpp>

#include "garage/car_body_holder.h"
#include "garage/gameplay_car_selection.h"
#include "missions/env_script.h"
#include "missions/hudscript.h"
#include "missions/trigger_detection.h"
#include "missions/vehicle_link.h"
#include "platform/physics.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"
#include "tests/scene_fields_check.h"

namespace fr {
namespace {

class ExampleSceneTest : public test::EngineTest {
 protected:
  ExampleSceneTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    // The builder runs when the scene is loaded, not here, so world_ is empty until LoadSceneNow
    // has returned.
    SceneManager::RegisterScene("ExampleUnderTest", [this](Scene& s) { world_ = example::BuildExampleWorld(s); });
  }
  // Stays at its default in the tests that load "Example", which must find their objects another
  // way.
  example::ExampleWorld world_;
};

// Which root object each trigger tag must live under, and how many there are.
TEST_F(ExampleSceneTest, EveryTagIsWhereTheMissionsExpectIt) {
  ASSERT_TRUE(engine_.LoadSceneNow("ExampleUnderTest"));
  struct Want {
    std::string tag;
    std::string root;
    size_t count;
  };
  // These tags must occur exactly as often as listed. The root matters because switching a zone
  // off takes everything below it along, so a trigger under the wrong root would be on or off at
  // the wrong time. Tags with many objects are counted after the loop.
  const std::vector<Want> wants = {
      {"Mission1Start", "city", 1},
      {"Mission2Start", "city", 1},
      {"Mission3Start", "airport", 1},
      {"Mission4Start", "offRoad", 1},
      {"Mission5Start", "airport", 1},
      {"Mission1End", "city", 1},
      {"Mission2End", "city", 1},
      {"Mission3End", "airport", 1},
      {"Mission4End", "offRoad", 1},
      {"Mission5End", "airport", 1},
      {"DriftMissionStart1", "airport", 1},
      {"DriftMissionStart2", "airport", 1},
      {"DriftMissionEnd1", "airport", 1},
      {"DriftMissionEnd2", "airport", 1},
      {"TimeAttackStart1", "city", 1},
      {"TimeAttackStart2", "offRoad", 1},
      {"TimeAttackEnd1", "city", 1},
      {"TimeAttackEnd2", "offRoad", 1},
      {"Env", "Highway", 1},
      {"EnvOff", "OffRoadRoad", 1},
      {"Speed200", "city", 1},
      {"Speed250", "city", 1},
      {"Speed300", "Highway", 1},
      {"Speed350", "Highway", 1},
      {"Speed400", "airport", 1},
  };
  std::map<std::string, std::vector<GameObject*>> byTag;
  // Objects that are switched off must be in this list too: the courses and three of the zones
  // start off, yet their tags are counted here.
  for (GameObject* go : SceneManager::GetActiveScene()->objects()) byTag[go->tag()].push_back(go);
  for (const Want& w : wants) {
    // A tag that no object carries gives an empty list, so it fails the count with its name
    // instead of reading a missing entry.
    const auto& found = byTag[w.tag];
    ASSERT_EQ(found.size(), w.count) << w.tag;
    for (GameObject* go : found) {
      EXPECT_EQ(go->transform().root().gameObject().name(), w.root) << w.tag;
      auto* trigger = go->GetComponent<BoxCollider>();
      ASSERT_NE(trigger, nullptr) << w.tag;
      EXPECT_TRUE(trigger->isTrigger) << w.tag;
    }
  }
  // Four drift and time courses with ten gates and five stunts with two make 50. The volume that
  // ends a course has its own tag and is not counted.
  EXPECT_EQ(byTag["MissionCheckpoint"].size(), 4u * 10u + 5u * 2u);
  EXPECT_GE(byTag["Diamond"].size(), 30u);
  std::map<std::string, int> diamondZones;
  for (GameObject* d : byTag["Diamond"]) ++diamondZones[d->transform().root().gameObject().name()];
  // A zone without diamonds reads as 0 from the map and fails here. The three minimums add up to
  // 15, so the total of 30 above is a separate demand.
  for (const char* zone : {"city", "airport", "offRoad"}) EXPECT_GE(diamondZones[zone], 5) << zone;
  EXPECT_GE(byTag["Respawn"].size(), 2u);

  // The start state of the zones and the nine start points in mission-table order.
  EXPECT_TRUE(world_.city.Get()->activeSelf());
  EXPECT_FALSE(world_.airport.Get()->activeSelf());
  EXPECT_FALSE(world_.offRoad.Get()->activeSelf());
  EXPECT_FALSE(world_.connectionEnv.Get()->activeSelf());
  const char* starts[] = {"Mission1Start",      "Mission2Start",    "Mission3Start",
                          "Mission4Start",      "Mission5Start",    "DriftMissionStart1",
                          "DriftMissionStart2", "TimeAttackStart1", "TimeAttackStart2"};
  // Nine is five stunts, two drifts and two time attacks. The order is checked as well as the
  // presence, since a swapped pair would send a mission to another one's start.
  ASSERT_EQ(world_.missionStartPoints.size(), 9u);
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(world_.missionStartPoints[i].Get()->tag(), starts[i]);
}

TEST_F(ExampleSceneTest, EveryCourseChainEndsInItsEndVolumeWithOnlyTheFirstGateOn) {
  ASSERT_TRUE(engine_.LoadSceneNow("ExampleUnderTest"));
  struct Check {
    const example::Course* course;
    std::string end;
    size_t gates;
  };
  std::vector<Check> checks;
  // Courses count from 0 and tags from 1, so ramps[0] must end in "Mission1End".
  for (int i = 0; i < 5; ++i)
    checks.push_back({&world_.ramps[static_cast<size_t>(i)], "Mission" + std::to_string(i + 1) + "End", 2});
  for (int i = 0; i < 2; ++i) {
    checks.push_back({&world_.driftCourses[static_cast<size_t>(i)], "DriftMissionEnd" + std::to_string(i + 1), 10});
    checks.push_back({&world_.timeCourses[static_cast<size_t>(i)], "TimeAttackEnd" + std::to_string(i + 1), 10});
  }
  for (const Check& c : checks) {
    GameObject* root = c.course->root.Get();
    ASSERT_NE(root, nullptr) << c.end;
    EXPECT_FALSE(root->activeSelf()) << c.end << ": a course is off until its mission starts";
    // The end volume is the last link of the chain, so a stunt with 2 gates has 3 links and a
    // drift or time course with 10 has 11.
    ASSERT_EQ(c.course->chain.size(), c.gates + 1) << c.end;
    for (size_t i = 0; i < c.course->chain.size(); ++i) {
      GameObject* g = c.course->chain[i].Get();
      ASSERT_NE(g, nullptr);
      // A gate outside the course's root would not be switched on and off with it.
      EXPECT_TRUE(g->transform().IsChildOf(root->transform())) << c.end;
      // This looks at the gate's own switch. The root is off, so activeInHierarchy would be false
      // for the first gate as well.
      EXPECT_EQ(g->activeSelf(), i == 0) << c.end << " gate " << i;
      EXPECT_EQ(g->tag(), i + 1 == c.course->chain.size() ? c.end : "MissionCheckpoint") << c.end << " gate " << i;
    }
  }
}

TEST_F(ExampleSceneTest, TheChosenVehicleDrivesOffFromTheStartPoint) {
  ASSERT_TRUE(engine_.LoadSceneNow("ExampleUnderTest"));
  Step(3);
  GameplayCarSelection* sel = GameplayCarSelection::Instance();
  ASSERT_NE(sel, nullptr);
  sel->SelectVehicle();  // the mission controller's start does this in the full scene
  Step();
  VehicleController* car = sel->PlayerController();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->engineRunning());
  EXPECT_TRUE(car->canControl());
  car->externalInputs = true;
  car->SetInputs({1.f, 0.f, 0.f, false});
  const Vec3 from = car->transform().position();
  RunFor(6.0);
  const Vec3 to = car->transform().position();
  // 60 m in 6 s is an average of 10 m/s from a standing start, so a car that merely creeps fails.
  EXPECT_GT(to.x - from.x, 60.f) << "east along the avenue";
  EXPECT_NEAR(to.y, 0.f, 1.f) << "on the road, not through it";
  ASSERT_NE(car->GetComponent<CarBodyHolder>(), nullptr);
  // The body numbers cars from 1 and the selection from 0: index 0 goes with car number 1.
  EXPECT_EQ(car->GetComponent<CarBodyHolder>()->carNumber, sel->selectedIndex + 1);
}

// Parking the car from any zone brings the selection spot's city on (the
// car stands on the turntable, not in an empty sky), and driving off puts it
// on the city's avenue with the city on; a border crossing still pending
// from the zone left behind changes nothing afterwards.
TEST_F(ExampleSceneTest, ParkingAndDrivingFromEveryZoneKeepTheCarOnTheGround) {
  RegisterAllScenes();
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Step(3);
  GameplayCarSelection* sel = GameplayCarSelection::Instance();
  EnvScript* env = EnvScript::instance.Get();
  ASSERT_NE(sel, nullptr);
  ASSERT_NE(env, nullptr);
  // The ray starts 1 m above the car's position and is 3 m long, so it finds ground down to 2 m
  // below the car. The car's own body is ignored, or the ray could hit that and pass in mid-air.
  auto onTheGround = [](VehicleController& car) {
    RaycastHit hit;
    QueryFilter f;
    f.ignore = car.rigid();
    return Physics::Raycast(car.transform().position() + Vec3{0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}, 3.f, &hit, f);
  };
  for (WorldZone zone : {WorldZone::City, WorldZone::Airport, WorldZone::OffRoad}) {
    SCOPED_TRACE(static_cast<int>(zone));
    // Switches the zones without moving the car, so parking has to bring the city back from
    // whichever zone was on.
    env->EnterZone(zone);  // as if driven there
    // Leaves a border crossing due in 1 s, after the car has been parked. The 2 s run below
    // outlasts it, so it fires while the airport is already off.
    if (zone == WorldZone::Airport)
      if (TriggerDetection* td = TriggerDetection::Player()) td->Invoke(&TriggerDetection::OnAirport, 1.f);
    sel->DeSelectVehicle();
    EXPECT_TRUE(env->city.Get()->activeSelf());
    EXPECT_FALSE(env->airport.Get()->activeSelf());
    EXPECT_FALSE(env->offRoad.Get()->activeSelf());
    RunFor(2.0);
    VehicleController* car = sel->PlayerController();
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().y, sel->spawnPosition.Get()->transform().position().y, 0.6f)
        << "parked, not falling";
    EXPECT_TRUE(onTheGround(*car));
    sel->SelectVehicle();
    RunFor(2.0);
    EXPECT_EQ(env->CurrentZone(), WorldZone::City) << "a pending crossing names no zone that is off";
    EXPECT_TRUE(env->city.Get()->activeSelf());
    EXPECT_NEAR(car->transform().position().y, 0.f, 1.f) << "on the avenue";
    EXPECT_TRUE(onTheGround(*car));
  }
}

// Whatever is switched off, a player car that drops below the world comes
// back to the mission spawn point, in that point's zone, switched on.
TEST_F(ExampleSceneTest, ACarBelowTheWorldComesBackToTheSpawnPointsZone) {
  RegisterAllScenes();
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Step(3);
  EnvScript* env = EnvScript::instance.Get();
  TriggerDetection* td = TriggerDetection::Player();
  ASSERT_NE(env, nullptr);
  ASSERT_NE(td, nullptr);
  GameObject* start = GameObject::FindWithTag("Mission1Start");
  ASSERT_NE(start, nullptr);
  // The volume is entered by a direct call, so no driving is needed to set the spawn point.
  td->EnterVolume(*start);  // a city start point becomes the spawn point
  // With the city off, coming back must switch its zone on as well as move the car; otherwise it
  // would land where there is no ground.
  env->EnterZone(WorldZone::OffRoad);
  GameObject* car = PlayerVehicleObject();
  ASSERT_NE(car, nullptr);
  // So far out that no respawn volume can catch the car, which leaves its height alone to bring it
  // back.
  car->transform().SetPosition({9000.f, -150.f, 9000.f});  // beyond every respawn volume
  RunFor(0.1);
  EXPECT_TRUE(env->city.Get()->activeSelf());
  EXPECT_EQ(env->CurrentZone(), WorldZone::City);
  EXPECT_LT(glm::length(car->transform().position() - start->transform().position()), 12.f);
}

// The world and the HUD together fill every field each component of the
// scene declares as scene-supplied (the mission controller's, the parked
// selection's, each car's ...): a field added and left unfilled fails here.
TEST_F(ExampleSceneTest, TheFullSceneFillsEverySceneSuppliedField) {
  RegisterAllScenes();
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  Step();
  ASSERT_NE(Hudscript::Instance(), nullptr);
  // The helper reports the unfilled fields itself and returns how many owners it looked at. The
  // minimum keeps the test from passing when it found next to nothing to check.
  const int owners = test::ExpectSceneFieldsFilled();
  EXPECT_GT(owners, 10);
}

}  // namespace
}  // namespace fr
