// A newcomer's first mission: a fresh game in traffic mode, the car where the
// drive starts (no cut), the full map opened with M and NEAREST MISSION
// pressed, the route driven with the player's inputs, and the mission
// started at its ring with Enter, all within two minutes of game time.
#include <gtest/gtest.h>

#include <sstream>

#include "harness/autopilot.h"
#include "missions/hudscript.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

class NewcomerTest : public EngineTest {
 protected:
  NewcomerTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
};

TEST_F(NewcomerTest, FindsTheNearestMissionOnTheMapDrivesTheRouteAndStartsItWithinTwoMinutes) {
  PlayerPrefs::SetInt(Hudscript::kSceneKey, 1);  // traffic mode
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  std::ostringstream log;
  Autopilot pilot([this] { engine_.Step(1.0 / 60.0); }, log);
  ASSERT_TRUE(pilot.WaitUntilReady());
  const double start = Time::time();
  ASSERT_TRUE(pilot.PickNearestOnTheMap()) << log.str();
  EXPECT_TRUE(pilot.FollowRouteAndStart(120.0 - (Time::time() - start))) << log.str();
  EXPECT_TRUE(Hudscript::Instance()->MissionRunning()) << log.str();
  EXPECT_LT(Time::time() - start, 120.0) << log.str();
}

}  // namespace
}  // namespace fr::test
