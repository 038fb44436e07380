// The attract mode end to end: one stunt and one drift mission in the real
// "Example" scene, headless, on the manual clock.
#include <sstream>

#include "app/demo.h"
#include "platform/physics.h"
#include "progress/game_data.h"
#include "scenes/scene_registry.h"
#include "tests/engine_fixture.h"

namespace fr::test {
namespace {

// Drives missions through RunDemo and judges them by exit status, printed text and wallet. Each
// Demo call loads the scene afresh and passes a callback that steps the engine by a sixtieth of a
// second. A separate test checks how names become mission indices.
class DemoTest : public EngineTest {
 protected:
  DemoTest() {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  int Demo(const std::string& which, std::string* log) {
    // Not ASSERT_TRUE, which needs a function returning void.
    EXPECT_TRUE(engine_.LoadSceneNow("Example"));
    std::ostringstream out;
    const int rc = RunDemo(which, [this] { engine_.Step(1.0 / 60.0); }, out);
    *log = out.str();
    return rc;
  }
};

TEST_F(DemoTest, CompletesAStuntAndADriftMissionAndAccountsForTheCash) {
  std::string log;
  EXPECT_EQ(Demo("stunt2", &log), 0) << log;
  EXPECT_NE(log.find("mission started: Stunt 2"), std::string::npos) << log;
  EXPECT_NE(log.find("completed Stunt 2: reward 4000 Coins"), std::string::npos) << log;
  const int afterStunt = GameData::GetCash();
  // A lower bound, so cash beyond the reward is accepted.
  EXPECT_GE(afterStunt, 4000);

  // Demo overwrites log, so the checks below read the drift run alone.
  EXPECT_EQ(Demo("drift1", &log), 0) << log;
  EXPECT_NE(log.find("completed Drift 1: reward 2000 coins"), std::string::npos) << log;
  EXPECT_NE(log.find("drift bonus +"), std::string::npos) << log;
  EXPECT_EQ(log.find("MISMATCH"), std::string::npos) << log;
}

TEST(DemoMissionsTest, NamesSelectTheMissionTableOrder) {
  EXPECT_EQ(DemoMissions("all").size(), 9u);
  EXPECT_EQ(DemoMissions("stunt1"), std::vector<int>{0});
  // Zero-based across all kinds: five stunts take 0 to 4, so drift2 is 5 + 1 = 6.
  EXPECT_EQ(DemoMissions("drift2"), std::vector<int>{6});
  EXPECT_EQ(DemoMissions("time2"), std::vector<int>{8});
  // Must not spill over into index 5, the first drift.
  EXPECT_TRUE(DemoMissions("stunt6").empty());
}

}  // namespace
}  // namespace fr::test
