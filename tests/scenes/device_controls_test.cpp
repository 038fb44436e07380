// The drive's controls for the device: on a computer every keyed control
// (the start prompts' "ENTER / E", pause, CARS, the pedals...) names its key
// and the pause menu chooses whether the touch controls make way; a phone has
// no keys to name and always shows its touch controls, so neither is there.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"

namespace fr {
namespace {

class DeviceControlsTest : public ::testing::TestWithParam<RuntimePlatform> {
 protected:
  static EngineConfig Config(RuntimePlatform platform) {
    EngineConfig c = EngineConfig::Quiet();
    c.platform = platform;
    return c;
  }
  DeviceControlsTest() : engine_(Config(GetParam())) {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  Engine engine_;
};

TEST_P(DeviceControlsTest, TheDrivesKeyHintsShowOnlyWhereThereAreKeys) {
  const bool keys = GetParam() == RuntimePlatform::Desktop;
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  engine_.Step(1.0 / 60.0, 2);
  int hints = 0;
  bool startPrompt = false;
  for (KeyBinding* binding : FindObjectsOfType<KeyBinding>(true)) {
    Transform* hint = binding->transform().Find("Key Hint");
    if (!hint) continue;
    ++hints;
    const Text* text = hint->gameObject().GetComponent<Text>();
    if (text && text->text == "ENTER / E") startPrompt = true;
    EXPECT_EQ(hint->gameObject().activeSelf(), keys) << binding->gameObject().name() << ": " << text->text;
  }
  EXPECT_GT(hints, 5);
  EXPECT_TRUE(startPrompt) << "the start prompts keep their binding everywhere";
}

TEST_P(DeviceControlsTest, ThePauseMenuChoosesTheTouchControlsOnlyOffThePhones) {
  const bool desktop = GetParam() == RuntimePlatform::Desktop;
  ASSERT_TRUE(engine_.LoadSceneNow("Example"));
  engine_.Step(1.0 / 60.0, 2);
  GameObject* menu = GameObject::FindIncludingInactive("Pause Canvas/Pause Menu");
  ASSERT_NE(menu, nullptr);
  Transform* row = menu->transform().Find("Safe Area/Panel/Touch Controls Row");
  EXPECT_EQ(row != nullptr, desktop);
  if (!row) return;
  for (const char* choice : {"Touch AUTO", "Touch ALWAYS", "Touch NEVER"})
    EXPECT_NE(row->Find(choice), nullptr) << choice;
}

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, DeviceControlsTest,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android));

}  // namespace
}  // namespace fr
