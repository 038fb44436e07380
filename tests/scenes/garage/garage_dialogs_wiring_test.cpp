// The garage's smaller dialogs on a phone, pressed as a player presses them:
// the question before a purchase, the short-wallet message with its FREE
// CASH video, and the covers of a visit (the privacy consent, the tap hint).
// Each row starts from a fresh garage, taps its controls (found in the
// garage's handles) where they are drawn, and names the panels left open,
// the controls the dialogs must keep from a player's finger, and the
// effect: what the question asks, what is bought, what the wallet holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/on_rewarded_complete.h"
#include "garage/purchase_confirmation.h"
#include "harness/screen_player.h"
#include "kernel/pref_keys.h"
#include "kernel/purchase.h"
#include "kernel/roster_table.h"
#include "platform/ads_sdk.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/garage/garage_scene.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using G = GarageObjects;
using Buy = Ref<Button> garage::InfoPanel::*;

constexpr int kCash = 50000, kDiamonds = 500;

class GarageDialogsWiringTest : public test::WiringTest {
 protected:
  GarageDialogsWiringTest() : WiringTest(RuntimePlatform::Android) {}

  static Panels DialogPanels() {
    const G* g = FindSceneHandles<G>();
    if (!g) return {};
    return {
        {"privacy", g->privacyPanel},
        {"hint", g->tapToContinue.Get() ? Ref<GameObject>(g->tapToContinue.Get()->gameObject()) : Ref<GameObject>()},
        {"question", g->confirmPanel},
        {"short wallet", g->notEnoughCash}};
  }
  // The second car's buy control for cash or diamonds.
  static Control<G> SecondCar(Buy control) {
    return [control](const G& g) { return g.cars.size() > 1 ? Obj(g.cars[1].*control) : nullptr; };
  }
  static bool SecondOwned() { return GameData::GetCarPurchaseStatus(2) != 0; }
  static std::string Shown(const Ref<Text>& t) { return t.Get() ? t.Get()->text : "(none)"; }
};

TEST_F(GarageDialogsWiringTest, EachDialogDoesWhatItsControlsSay) {
  const RosterVehicle second = VehicleRoster().at(1);
  struct Row {
    const char* what;
    bool firstVisit;  // else the privacy accepted and the hint seen
    bool broke;       // an empty wallet
    std::vector<Control<G>> presses;
    bool video;  // the presses start a video, watched to the end
    bool back;   // then the back key
    std::vector<std::string> open;
    std::vector<Control<G>> covered;  // what a player cannot press now
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"cash: the question names the car and its price",
       false,
       false,
       {The(&G::nextVehicle), SecondCar(&garage::InfoPanel::buyWithCash)},
       false,
       false,
       {"question"},
       {The(&G::play), The(&G::nextVehicle)},
       [second] {
         const G& g = *FindSceneHandles<G>();
         EXPECT_EQ(Shown(g.confirmMessage), PurchaseConfirmation::MessageFor(Currency::Cash, second.price));
         EXPECT_FALSE(SecondOwned());
       }},
      {"diamonds: the question names the diamond price",
       false,
       false,
       {The(&G::nextVehicle), SecondCar(&garage::InfoPanel::buyWithDiamonds)},
       false,
       false,
       {"question"},
       {},
       [second] {
         const G& g = *FindSceneHandles<G>();
         EXPECT_EQ(Shown(g.confirmMessage), PurchaseConfirmation::MessageFor(Currency::Diamonds, second.diamondPrice));
       }},
      {"the question, the back key: nothing bought",
       false,
       false,
       {The(&G::nextVehicle), SecondCar(&garage::InfoPanel::buyWithCash)},
       false,
       true,
       {},
       {},
       [] {
         EXPECT_FALSE(SecondOwned());
         EXPECT_EQ(GameData::GetCash(), kCash);
       }},
      {"short wallet, FREE CASH watched: paid, nothing bought",
       false,
       true,
       {The(&G::nextVehicle), SecondCar(&garage::InfoPanel::buyWithCash), The(&G::shortWalletFreeCash)},
       true,
       false,
       {},
       {},
       [] {
         EXPECT_EQ(GameData::GetCash(), OnRewardedComplete::kFreeCashAmount);
         EXPECT_FALSE(SecondOwned());
       }},
      {"short wallet, OK: nothing paid",
       false,
       true,
       {The(&G::nextVehicle), SecondCar(&garage::InfoPanel::buyWithDiamonds), The(&G::shortWalletOk)},
       false,
       false,
       {},
       {},
       [] { EXPECT_EQ(GameData::GetCash(), 0); }},
      // The privacy consent waits for an answer: the garage under it waits
      // too, and the back key leaves it unanswered, back to the main menu.
      {"first visit: the privacy consent",
       true,
       false,
       {},
       false,
       false,
       {"privacy", "hint"},
       {The(&G::play), The(&G::nextVehicle), The(&G::tapToContinue)},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0), 0); }},
      {"first visit: the privacy consent, the back key",
       true,
       false,
       {},
       false,
       true,
       {},
       {},
       [this] {
         Step();
         EXPECT_EQ(ActiveScene(), "MainMenu");
         EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0), 0);
       }},
      {"first visit: ACCEPT, then the hint over the garage",
       true,
       false,
       {The(&G::acceptPrivacy)},
       false,
       false,
       {"hint"},
       {The(&G::play), The(&G::nextVehicle), The(&G::dailyPrize)},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kTabToContinueKey, 0), 0); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayerPrefs::DeleteAll();
    if (!row.broke) {
      GameData::AddCash(kCash);
      GameData::AddDiamonds(kDiamonds);
    }
    if (!row.firstVisit) {
      PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);
      PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
    }
    Enter("Garage");
    if (row.video) LoadEverything();
    if (!PressedAll(row.presses)) continue;
    if (row.video) {
      if (!AdNetwork::OnScreen()) {
        ADD_FAILURE() << "FREE CASH plays its video";
        continue;
      }
      WatchToTheEnd();
      RunFor(1.0);
    } else {
      EXPECT_FALSE(AdNetwork::OnScreen());
    }
    if (row.back) PressBack();
    EXPECT_EQ(Open(DialogPanels()), row.open);
    for (const Control<G>& c : row.covered) {
      const G* g = FindSceneHandles<G>();
      ASSERT_NE(g, nullptr) << "the garage is left";
      const GameObject* o = c(*g);
      ASSERT_NE(o, nullptr);
      EXPECT_NE(ScreenPlayer::Untappable(*o), "") << o->Path() << " can be pressed";
    }
    row.expect();
  }
}

}  // namespace
}  // namespace fr
