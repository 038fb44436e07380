// The attract mode end to end: one stunt and one drift mission in the real
// "Example" scene, headless, on the manual clock.
#include <cstdio>
#include <sstream>

#include "harness/demo.h"
#include "platform/physics.h"
#include "progress/game_data.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

class DemoTest : public EngineTest {
 protected:
  DemoTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  int Demo(const std::string& which, std::string* log) {
    EXPECT_TRUE(engine_.LoadSceneNow("Example"));
    std::ostringstream out;
    const int rc = RunDemo(
        which, [this] { engine_.Step(1.0 / 60.0); }, out);
    *log = out.str();
    return rc;
  }
};

TEST_F(DemoTest, CompletesAStuntAndADriftMissionAndAccountsForTheCash) {
  std::string log;
  // The starter car at full throttle, without nitro, clears the first jump
  // and comes down straight on its landing ramp.
  EXPECT_EQ(Demo("stunt1", &log), 0) << log;
  EXPECT_NE(log.find("mission started: Stunt 1"), std::string::npos) << log;
  const size_t jump = log.find("jump: ");
  ASSERT_NE(jump, std::string::npos) << log;
  const std::string first = log.substr(jump, log.find('\n', jump) - jump);
  EXPECT_NE(first.find("landed on the landing ramp"), std::string::npos) << first;
  int off = 99;
  ASSERT_EQ(std::sscanf(first.c_str() + first.rfind(", ") + 2, "%d degrees off straight", &off), 1) << first;
  EXPECT_LE(off, 3) << first;
  EXPECT_NE(log.find("completed Stunt 1: reward 3000 Coins"), std::string::npos) << log;
  const int afterStunt = GameData::GetCash();
  EXPECT_GE(afterStunt, 3000);

  EXPECT_EQ(Demo("drift1", &log), 0) << log;
  EXPECT_NE(log.find("completed Drift 1: reward 2000 coins"), std::string::npos) << log;
  EXPECT_NE(log.find("drift bonus +"), std::string::npos) << log;
  EXPECT_EQ(log.find("MISMATCH"), std::string::npos) << log;
}

TEST(DemoMissionsTest, NamesSelectTheMissionTableOrder) {
  EXPECT_EQ(DemoMissions("all").size(), 9u);
  EXPECT_EQ(DemoMissions("stunt1"), std::vector<int>{0});
  EXPECT_EQ(DemoMissions("drift2"), std::vector<int>{6});
  EXPECT_EQ(DemoMissions("time2"), std::vector<int>{8});
  EXPECT_TRUE(DemoMissions("stunt6").empty());
}

}  // namespace
}  // namespace fr::test
