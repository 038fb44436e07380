// Keys work the on-screen controls: a held key holds a hold control (its
// listeners run, it lights up), a pressed key clicks a button.
#include "platform/ui.h"
#include "tests/engine_fixture.h"

namespace fr {
namespace {

using KeyBindingTest = test::EngineTest;

TEST_F(KeyBindingTest, AHeldKeyHoldsTheControlAndAPressClicksAButton) {
  GameObject& gasObj = GameObject::Create("Gas");
  HoldButton& gas = gasObj.AddComponent<HoldButton>();
  int downs = 0, ups = 0;
  gas.onDown.AddListener([&] { ++downs; });
  gas.onUp.AddListener([&] { ++ups; });
  gasObj.AddComponent<KeyBinding>().keys = {KeyCode::W, KeyCode::UpArrow};
  GameObject& resetObj = GameObject::Create("Reset");
  Button& reset = resetObj.AddComponent<Button>();
  int clicks = 0;
  reset.onClick.AddListener([&] { ++clicks; });
  resetObj.AddComponent<KeyBinding>().keys = {KeyCode::R};

  engine_.input().SetKey(KeyCode::UpArrow, true);
  Step(3);
  EXPECT_TRUE(gas.held());
  EXPECT_EQ(downs, 1) << "held, not pressed again every frame";
  engine_.input().SetKey(KeyCode::UpArrow, false);
  Step();
  EXPECT_FALSE(gas.held());
  EXPECT_EQ(ups, 1);

  engine_.input().SetKey(KeyCode::R, true);
  Step(3);
  EXPECT_EQ(clicks, 1) << "one click a press";
  engine_.input().SetKey(KeyCode::R, false);
  Step();

  // A control switched off while its key is held lets go.
  engine_.input().SetKey(KeyCode::W, true);
  Step();
  ASSERT_TRUE(gas.held());
  gasObj.SetActive(false);
  EXPECT_FALSE(gas.held());
}

}  // namespace
}  // namespace fr
