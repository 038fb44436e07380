// The mode selection's wiring, pressed as a player presses it: each row taps
// its controls (found in the screen's handles) where they are drawn, once
// the cards have sprung in, and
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

using O = ModeSelectObjects;

constexpr double kCardsIn = 1.5;  // seconds the cards take to spring into their places

test::WiringTest::Panels ModePanels() {
  const O* h = FindSceneHandles<O>();
  if (!h) return {};
  return {
      {"shop", h->shopPanel}, {"settings", h->settings.root}, {"language", h->languagePanel}, {"loader", h->loading}};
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
    std::vector<Control<O>> presses;  // in order
    std::vector<std::string> open;    // the panels showing afterwards
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"TRAFFIC",
       {The(&O::trafficMode)},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), Hudscript::kGameplayScene);
         EXPECT_EQ(PlayerPrefs::GetInt(Hudscript::kSceneKey, -1), 1);
       }},
      {"FREE RIDE",
       {The(&O::freeMode)},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), Hudscript::kGameplayScene);
         EXPECT_EQ(PlayerPrefs::GetInt(Hudscript::kSceneKey, -1), 0);
       }},
      {"BACK",
       {The(&O::back)},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), "Garage");
         EXPECT_FALSE(PlayerPrefs::HasKey(Hudscript::kSceneKey));
       }},
      {"SETTINGS", {The(&O::settingsButton)}, {"settings"}, [] {}},
      // The game's one settings screen, its language row included.
      {"SETTINGS, CANCEL",
       {The(&O::settingsButton), The(&O::settings, &settings::SettingsScreen::cancelButton)},
       {},
       [] {}},
      {"SETTINGS, LANGUAGE: CHANGE",
       {The(&O::settingsButton), The(&O::settings, &settings::SettingsScreen::languageButton)},
       {"settings", "language"},
       [] {}},
      {"PRIVACY POLICY", {The(&O::privacy)}, {}, [] { EXPECT_EQ(LastUrl(), StoreLinks::kPrivacyPolicy); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EnterModeSelect();
    if (!PressedAll(row.presses)) continue;
    EXPECT_EQ(Open(ModePanels()), row.open);
    row.expect();
  }
}

// The held loader's CONTINUE, once the world has loaded behind it, shows it.
TEST_F(ModeSelectWiringTest, FreeRideThenContinueDrivesInFreeMode) {
  EnterModeSelect();
  const O* h = FindSceneHandles<O>();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(Pressed(h->freeMode));
  const Ref<Button> go = h->loadingContinue;
  for (int i = 0; i < 600 && !(go.Get() && go.Get()->gameObject().activeInHierarchy()); ++i) Step();
  ASSERT_TRUE(Pressed(go));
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
  const O* found = FindSceneHandles<O>();
  ASSERT_NE(found, nullptr);
  const O& h = *found;
  ASSERT_TRUE(Pressed(h.shopButton));
  EXPECT_EQ(Open(ModePanels()), std::vector<std::string>{"shop"});
  const int cash = GameData::GetCash();
  ASSERT_TRUE(Pressed(h.freeCash));
  ASSERT_TRUE(AdNetwork::OnScreen()) << "the free-cash video plays";
  WatchToTheEnd();
  RunFor(1.0);
  EXPECT_GT(GameData::GetCash(), cash);
  ASSERT_TRUE(Pressed(h.shopClose));
  EXPECT_EQ(Open(ModePanels()), std::vector<std::string>{});
}

}  // namespace
}  // namespace fr
