// Key hints speak to the device: on a computer every keyed control of the
// drive (the start prompts' "ENTER / E", pause, CARS, the pedals...) names its
// key; a phone has no keys to name, so none shows there, while the keys
// themselves still work.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/scene_registry.h"

namespace fr {
namespace {

class KeyHintsTest : public ::testing::TestWithParam<RuntimePlatform> {
 protected:
  static EngineConfig Config(RuntimePlatform platform) {
    EngineConfig c = EngineConfig::Quiet();
    c.platform = platform;
    return c;
  }
  KeyHintsTest() : engine_(Config(GetParam())) {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    RegisterAllScenes();
  }
  Engine engine_;
};

TEST_P(KeyHintsTest, TheDrivesKeyHintsShowOnlyWhereThereAreKeys) {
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

INSTANTIATE_TEST_SUITE_P(DesktopAndPhone, KeyHintsTest,
                         ::testing::Values(RuntimePlatform::Desktop, RuntimePlatform::Android));

}  // namespace
}  // namespace fr
