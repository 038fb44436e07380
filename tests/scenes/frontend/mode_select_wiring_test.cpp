// The mode selection's wiring, pressed as a player presses it: each row taps
// its controls where they are drawn, once the cards have sprung in, and
// names the panels left open and the effect the presses must have.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/store_links.h"
#include "missions/hudscript.h"
#include "platform/ads_sdk.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/frontend/mode_select_scene.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

constexpr double kCardsIn = 1.5;  // seconds the cards take to spring into their places
const std::string kCanvas = "ModeSelectCanvas/";

Ref<GameObject> Under(const std::string& path) { return test::WiringTest::At(kCanvas + path); }
test::WiringTest::Panels ModePanels() {
  return {{"shop", Under("Shop")},
          {"settings", Under("Settings")},
          {"language", Under("Language")},
          {"loader", Under("Loading")}};
}

class ModeSelectWiringTest : public test::WiringTest {
 protected:
  void EnterModeSelect() {
    PlayerPrefs::DeleteAll();
    Enter(kModeSelectScene);
    RunFor(kCardsIn);
  }
};

TEST_F(ModeSelectWiringTest, EachControlDoesItsOwnOperation) {
  struct Row {
    const char* what;
    std::vector<std::string> presses;  // paths under the canvas, in order
    std::vector<std::string> open;     // the panels showing afterwards
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"TRAFFIC",
       {"Cards/TrafficModeSlot/TrafficMode"},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), Hudscript::kGameplayScene);
         EXPECT_EQ(PlayerPrefs::GetInt(Hudscript::kSceneKey, -1), 1);
       }},
      {"FREE RIDE",
       {"Cards/FreeModeSlot/FreeMode"},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), Hudscript::kGameplayScene);
         EXPECT_EQ(PlayerPrefs::GetInt(Hudscript::kSceneKey, -1), 0);
       }},
      {"BACK",
       {"Safe Area/Back"},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), "Garage");
         EXPECT_FALSE(PlayerPrefs::HasKey(Hudscript::kSceneKey));
       }},
      {"SETTINGS", {"Safe Area/SettingsButton"}, {"settings"}, [] {}},
      // The game's one settings screen, its language row included.
      {"SETTINGS, CANCEL", {"Safe Area/SettingsButton", "Settings/Panel/Buttons/Cancel Slot/Cancel"}, {}, [] {}},
      {"SETTINGS, LANGUAGE: CHANGE",
       {"Safe Area/SettingsButton", "Settings/Panel/Language"},
       {"settings", "language"},
       [] {}},
      {"PRIVACY POLICY", {"Safe Area/Privacy"}, {}, [] { EXPECT_EQ(LastUrl(), StoreLinks::kPrivacyPolicy); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EnterModeSelect();
    bool pressed = true;
    for (const std::string& path : row.presses)
      if (pressed) pressed = Pressed(kCanvas + path);
    if (!pressed) continue;
    EXPECT_EQ(Open(ModePanels()), row.open);
    row.expect();
  }
}

// The held loader's CONTINUE, once the world has loaded behind it, shows it.
TEST_F(ModeSelectWiringTest, FreeRideThenContinueDrivesInFreeMode) {
  EnterModeSelect();
  ASSERT_TRUE(Pressed(kCanvas + "Cards/FreeModeSlot/FreeMode"));
  for (int i = 0; i < 600 && !GameObject::Find(kCanvas + "Loading/Block/LoadButton"); ++i) Step();
  ASSERT_TRUE(Pressed(kCanvas + "Loading/Block/LoadButton"));
  Step();
  EXPECT_EQ(ActiveScene(), Hudscript::kGameplayScene);
  ASSERT_NE(Hudscript::Instance(), nullptr);
  EXPECT_FALSE(Hudscript::Instance()->itsManager.Get()->activeSelf()) << "free mode: no traffic";
}

// On a phone the shop's one offer is a video: watched to the end, it pays.
class PhoneModeSelectWiringTest : public test::WiringTest {
 protected:
  PhoneModeSelectWiringTest() : WiringTest(RuntimePlatform::Android) {}
};

TEST_F(PhoneModeSelectWiringTest, TheShopOpensAndItsFreeCashVideoPays) {
  Enter(kModeSelectScene);
  LoadEverything();
  ASSERT_TRUE(Pressed(kCanvas + "Safe Area/ShopButton"));
  EXPECT_EQ(Open(ModePanels()), std::vector<std::string>{"shop"});
  const int cash = GameData::GetCash();
  ASSERT_TRUE(Pressed(kCanvas + "Shop/Panel/Offers/FreeCashOffer Slot/FreeCashOffer"));
  ASSERT_TRUE(AdNetwork::OnScreen()) << "the free-cash video plays";
  WatchToTheEnd();
  RunFor(1.0);
  EXPECT_GT(GameData::GetCash(), cash);
  ASSERT_TRUE(Pressed(kCanvas + "Shop/Panel/Buttons/Close Slot/Close"));
  EXPECT_EQ(Open(ModePanels()), std::vector<std::string>{});
}

}  // namespace
}  // namespace fr
