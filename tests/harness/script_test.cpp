// Script commands that reach the pointer, the tilt sensor and the traffic.
#include "harness/script.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/traffic.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle.h"
#include "scenes/kit.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

// Misuse is caught while parsing, before a command runs, so no scene or engine is needed here.
TEST(ScriptParse, PointerAndTiltMisuseSaysWhatIsWrong) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"pointer press Wheel", "pointer needs down, move or up"},
      {"pointer down Wheel 10", "pointer needs PATH or PATH DX DY"},
      {"pointer move Wheel left 0", "pointer needs numbers"},
      {"tilt lots", "tilt needs a number"},
      {"traffic-car 10 0", "wrong number of arguments for traffic-car"},
      {"traffic-car 10 zero 90", "traffic-car needs X Z HEADING [LOOK]"},
      {"traffic-car 10 0 90 -1", "traffic-car needs X Z HEADING [LOOK]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(ParseScript(std::string(c.line) + "\n").error.find(c.why), std::string::npos);
  }
  // The accepted forms beside the refused ones: a quoted path, negative offsets and tilts, and the
  // word none in place of a number.
  EXPECT_TRUE(ParseScript("pointer move \"A/B\" -40 0\ntilt -0.5\ntilt none\n").error.empty());
}

class ScriptInputTest : public test::PhysicsTest {
 protected:
  // The scene holds a single wheel, which the scripts reach by its path Canvas/Wheel. The host's
  // frame callback is what lets a script move the game forward.
  ScriptInputTest() {
    engine_.AddSystem(std::make_unique<UiSystem>());
    SceneManager::RegisterScene("Wheel", [](Scene&) {
      kit::AddSteeringWheel(&kit::AddCanvas("Canvas", 0).transform(), "Wheel", kit::Centered({200.f, 200.f}));
    });
    engine_.LoadSceneNow("Wheel");
    host_.frame = [this] { Step(); };
  }
  int Run(const std::string& text) { return RunScript(ParseScript(text).commands, host_); }
  ScriptHost host_;
};

TEST_F(ScriptInputTest, APointerDragsTheWheelAndATiltReadingStandsInForTheSensor) {
  // The script ends with the pointer still down. The press has to last until the separate script
  // below lifts it.
  ASSERT_EQ(Run("pointer down Canvas/Wheel\npointer move Canvas/Wheel -50 0\nframes 1\n"), 0);
  const SteeringWheel* wheel = GameObject::Find("Canvas/Wheel")->GetComponent<SteeringWheel>();
  EXPECT_TRUE(wheel->held());
  // The expected angle is worked out from the wheel's own factor, so the test holds when that
  // setting is tuned.
  EXPECT_NEAR(wheel->angle(), -50.f * wheel->degreesPerUnit, 0.01f);
  ASSERT_EQ(Run("pointer up Canvas/Wheel\nframes 1\n"), 0);
  EXPECT_FALSE(wheel->held());
  // A path that leads to no object fails the run with 1 instead of being passed over.
  EXPECT_EQ(Run("pointer down Canvas/Nothing\n"), 1);

  ASSERT_EQ(Run("tilt -0.4\n"), 0);
  // Exact equality is right here, as the scripted reading should arrive unchanged by smoothing or
  // scaling.
  EXPECT_EQ(Input::tilt(), -0.4f);
  ASSERT_EQ(Run("tilt none\n"), 0);
  // Taking the reading away leaves no value at all, which differs from a level reading of 0.
  EXPECT_FALSE(Input::tilt().has_value());
}

// Two lanes along the same road, one each way, with three looks to wear.
class ScriptTrafficTest : public test::PhysicsTest {
 protected:
  // The eastbound lane runs from x -50 to 50 at z -1.75 and the westbound one back at z 1.75.
  // Distances along a lane count from its own start, so they grow in opposite directions.
  ScriptTrafficTest() {
    GameObject& traffic = GameObject::Create("Traffic");
    manager_ = &traffic.AddComponent<TrafficManager>();
    east_ = manager_->lanes.AddLane({{-50.f, 0.f, -1.75f}, {50.f, 0.f, -1.75f}});
    west_ = manager_->lanes.AddLane({{50.f, 0.f, 1.75f}, {-50.f, 0.f, 1.75f}});
    spawner_ = &traffic.AddComponent<TrafficSpawner>();
    spawner_->carCount = 0;  // only the cars the script puts down
    // The three sizes all differ, which lets a test tell by size alone which look a car received.
    spawner_->looks = {{{1.8f, 1.4f, 4.2f}, {1.f, 0.f, 0.f, 1.f}},
                       {{1.9f, 1.8f, 4.6f}, {0.f, 1.f, 0.f, 1.f}},
                       {{2.f, 2.1f, 5.2f}, {0.f, 0.f, 1.f, 1.f}}};
    host_.frame = [this] { Step(); };
  }
  int Run(const std::string& text) { return RunScript(ParseScript(text).commands, host_); }
  TrafficManager* manager_ = nullptr;
  TrafficSpawner* spawner_ = nullptr;
  int east_ = -1, west_ = -1;
  ScriptHost host_;
};

TEST_F(ScriptTrafficTest, ATrafficCarStandsOnTheLaneGoingItsWayInTheLookAsked) {
  // At z 0.5 the first car is 2.25 m from the eastbound lane and 1.25 m from the westbound one, so
  // the heading must decide and not the distance. The second car mirrors this with heading 270.
  ASSERT_EQ(Run("traffic-car 10 0.5 90 1\ntraffic-car -20 -0.5 270 5\n"), 0);
  const std::vector<TrafficCar*> cars = spawner_->cars();
  ASSERT_EQ(cars.size(), 2u);
  // The first is on the eastbound lane although the westbound one is as near.
  EXPECT_EQ(cars[0]->lane(), east_);
  // From the lane's start at x -50 to x 10 is 60 m.
  EXPECT_NEAR(cars[0]->distanceAlong(), 60.f, 0.01f);
  EXPECT_EQ(cars[0]->look.size, spawner_->looks[1].size);
  EXPECT_EQ(cars[0]->speed(), 0.f);
  EXPECT_EQ(cars[1]->lane(), west_);
  // The westbound lane starts at x 50, so x -20 lies 70 m along it.
  EXPECT_NEAR(cars[1]->distanceAlong(), 70.f, 0.01f);
  EXPECT_EQ(cars[1]->look.size, spawner_->looks[2].size);  // 5 counts round the three looks
}

TEST_F(ScriptTrafficTest, NoCarWhereNoLaneGoesThatWayOrTrafficIsOff) {
  LogCapture log;
  EXPECT_EQ(Run("traffic-car 10 30 90\n"), 1);    // 28 m off the road
  EXPECT_EQ(Run("traffic-car 10 -1.75 0\n"), 1);  // across the road
  // The next command names a place and heading on the eastbound lane, so only the traffic being
  // switched off can explain its refusal.
  spawner_->gameObject().SetActive(false);
  EXPECT_EQ(Run("traffic-car 10 -1.75 90\n"), 1);
  EXPECT_TRUE(spawner_->cars().empty());
}

}  // namespace
}  // namespace fr
