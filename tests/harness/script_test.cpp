// Script commands that reach the pointer and the tilt sensor.
#include "harness/script.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle.h"
#include "scenes/kit.h"
#include "tests/physics_fixture.h"

namespace fr {
namespace {

TEST(ScriptParse, PointerAndTiltMisuseSaysWhatIsWrong) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"pointer press Wheel", "pointer needs down, move or up"},
      {"pointer down Wheel 10", "pointer needs PATH or PATH DX DY"},
      {"pointer move Wheel left 0", "pointer needs numbers"},
      {"tilt lots", "tilt needs a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_NE(ParseScript(std::string(c.line) + "\n").error.find(c.why), std::string::npos);
  }
  EXPECT_TRUE(ParseScript("pointer move \"A/B\" -40 0\ntilt -0.5\ntilt none\n").error.empty());
}

class ScriptInputTest : public test::PhysicsTest {
 protected:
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
  ASSERT_EQ(Run("pointer down Canvas/Wheel\npointer move Canvas/Wheel -50 0\nframes 1\n"), 0);
  const SteeringWheel* wheel = GameObject::Find("Canvas/Wheel")->GetComponent<SteeringWheel>();
  EXPECT_TRUE(wheel->held());
  EXPECT_NEAR(wheel->angle(), -50.f * wheel->degreesPerUnit, 0.01f);
  ASSERT_EQ(Run("pointer up Canvas/Wheel\nframes 1\n"), 0);
  EXPECT_FALSE(wheel->held());
  EXPECT_EQ(Run("pointer down Canvas/Nothing\n"), 1);

  ASSERT_EQ(Run("tilt -0.4\n"), 0);
  EXPECT_EQ(Input::tilt(), -0.4f);
  ASSERT_EQ(Run("tilt none\n"), 0);
  EXPECT_FALSE(Input::tilt().has_value());
}

}  // namespace
}  // namespace fr
