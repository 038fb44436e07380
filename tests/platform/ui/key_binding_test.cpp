// Keys work the on-screen controls: a held key holds a hold control (its
// listeners run, it lights up), a pressed key clicks a button.
#include "platform/ui.h"
#include "platform/ui/ui_system.h"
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

// A result panel's OK (on the panel's canvas, in front) and a start prompt
// beside it both answer Enter: the press that closes the panel must not also
// start the mission again, in whichever order the two controls were made.
TEST_F(KeyBindingTest, OnePressWorksTheFrontControlOfThoseSharingItsKey) {
  engine_.AddSystem(std::make_unique<UiSystem>());
  for (const bool okFirst : {true, false}) {
    SCOPED_TRACE(okFirst ? "OK made first" : "the prompt made first");
    int oks = 0, starts = 0;
    auto make = [](const char* name, int sortingOrder, Vec2 at, int& count) -> GameObject& {
      GameObject& canvas = GameObject::Create(std::string(name) + " Canvas");
      canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
      GameObject& o = CreateUiObject(name, &canvas.transform(), at, {160.f, 60.f});
      o.AddComponent<Image>();
      o.AddComponent<Button>().onClick.AddListener([&count] { ++count; });
      o.AddComponent<KeyBinding>().keys = {KeyCode::Return, KeyCode::E};
      return o;
    };
    GameObject* ok = nullptr;
    if (okFirst) ok = &make("OK", 10, {0.f, 0.f}, oks);
    GameObject& prompt = make("Start", 0, {300.f, -200.f}, starts);
    if (!okFirst) ok = &make("OK", 10, {0.f, 0.f}, oks);
    ok->GetComponent<Button>()->onClick.AddListener([ok] { ok->SetActive(false); });

    engine_.input().SetKey(KeyCode::Return, true);
    Step(2);
    engine_.input().SetKey(KeyCode::Return, false);
    Step();
    EXPECT_EQ(oks, 1) << "the panel in front answers";
    EXPECT_EQ(starts, 0) << "one press, one control";
    // The next press goes to what is left.
    engine_.input().SetKey(KeyCode::E, true);
    Step();
    engine_.input().SetKey(KeyCode::E, false);
    Step();
    EXPECT_EQ(starts, 1);
    Destroy(ok->transform().parent()->gameObject());
    Destroy(prompt.transform().parent()->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace fr
