// The garage's wiring, pressed as a player presses it: each row taps its
// controls (found in the garage's handles) where they are drawn and names
// the panels left open and the effect the presses must have: a panel, the
// car on the turntable, the wallet, a purchase, a scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "garage/car_selection.h"
#include "garage/gameplay_car_selection.h"
#include "kernel/pref_keys.h"
#include "kernel/purchase.h"
#include "kernel/roster_table.h"
#include "kernel/store_links.h"
#include "platform/prefs.h"
#include "progress/game_data.h"
#include "scenes/garage/garage_scene.h"
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

using G = GarageObjects;

// Both sums must cover the second car's price in its own money, because the YES rows buy that car
// and expect the wallet to fall by exactly that price.
constexpr int kCash = 50000, kDiamonds = 500;

class GarageWiringTest : public test::WiringTest {
 protected:
  // The garage on a fresh store with KCASH and KDIAMONDS in the wallet; a
  // RETURNING player has accepted the privacy policy and seen the hint.
  void EnterGarage(bool returning) {
    // The wipe comes first, since everything below writes to the same store. It also keeps the
    // rows apart: a car bought in one row is gone before the next. AddCash adds to the balance, so
    // the exact sums the rows expect hold only because an emptied store starts from zero.
    PlayerPrefs::DeleteAll();
    GameData::AddCash(kCash);
    GameData::AddDiamonds(kDiamonds);
    // The flags go in before the scene loads, so a returning player's garage opens with no panel
    // showing. Without them the privacy panel and the hint are both up, which is what the READ
    // POLICY row finds.
    if (returning) {
      PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);
      PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
    }
    Enter("Garage");
  }
  static CarSelection& Sel() { return *CarSelection::Instance(); }
  // The names are the words the rows use in their open lists. The whole list is compared, so a
  // panel open but not named fails the row, and a new garage panel must be added here before a row
  // can notice it.
  static Panels GaragePanels() {
    const G* g = FindSceneHandles<G>();
    if (!g) return {};
    return {
        {"privacy", g->privacyPanel},
        {"hint", g->tapToContinue.Get() ? Ref<GameObject>(g->tapToContinue.Get()->gameObject()) : Ref<GameObject>()},
        {"settings", g->settings.root},
        {"shop", g->shopPanel},
        {"daily prize", g->dailyPrizeWindow},
        {"question", g->confirmPanel},
        {"short wallet", g->notEnoughCash},
        {"language", g->languages.root},
        {"loader", g->loading},
        {"test drive", g->testDriveHud}};
  }
  // Car INDEX's buy control for cash or diamonds.
  static Control<G> Buy(size_t index, Ref<Button> garage::InfoPanel::*control) {
    // Runs when the press is made, not when the table is built, because the cars exist only after
    // the garage loads. It captures by value to outlive this call, and an index past the cars
    // gives no control instead of reading out of range.
    return [index, control](const G& g) { return index < g.cars.size() ? Obj(g.cars[index].*control) : nullptr; };
  }
  // The tests count cars from 0 while the purchase status counts from 1, so Owned(1) asks for car
  // 2. A nonzero status means owned.
  static bool Owned(int index) { return GameData::GetCarPurchaseStatus(index + 1) != 0; }
};

TEST_F(GarageWiringTest, EachControlDoesItsOwnOperation) {
  const RosterVehicle second = VehicleRoster().at(1);
  // Serves as both an index and a number of presses: with 10 cars it is 9, and nine presses of
  // next lead from car 0 to car 9.
  const int last = static_cast<int>(VehicleRoster().size()) - 1;
  struct Row {
    const char* what;
    bool returning;
    std::vector<Control<G>> presses;  // in order
    std::vector<std::string> open;    // the panels showing afterwards
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"first visit: ACCEPT",
       false,
       {The(&G::acceptPrivacy)},
       {"hint"},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0), 1); }},
      {"first visit: READ POLICY",
       false,
       {The(&G::readPolicy)},
       {"privacy", "hint"},
       [] {
         EXPECT_EQ(LastUrl(), StoreLinks::kPrivacyPolicy);
         EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0), 0);
       }},
      {"first visit: ACCEPT, then the hint",
       false,
       {The(&G::acceptPrivacy), The(&G::tapToContinue)},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kTabToContinueKey, 0), 1);
         EXPECT_TRUE(Owned(0)) << "the first car is a gift";
       }},
      {"next car",
       true,
       {The(&G::nextVehicle)},
       {},
       [] {
         EXPECT_EQ(Sel().selectedIndex, 1);
         EXPECT_TRUE(Sel().QualityPanels.items()[1].Get()->activeSelf());
         EXPECT_TRUE(Sel().ShownVehicle()->activeSelf());
         EXPECT_FALSE(Sel().SelectBtn.Get()->activeInHierarchy()) << "no PLAY for a car not owned";
       }},
      {"next car, then the previous",
       true,
       {The(&G::nextVehicle), The(&G::nextVehicle), The(&G::previousVehicle)},
       {},
       [] {
         EXPECT_EQ(Sel().selectedIndex, 1);
         EXPECT_TRUE(Sel().QualityPanels.items()[1].Get()->activeSelf());
       }},
      {"to the last car",
       true,
       std::vector<Control<G>>(size_t(last), The(&G::nextVehicle)),
       {},
       [last] {
         EXPECT_EQ(Sel().selectedIndex, last);
         EXPECT_FALSE(Sel().rightButton.Get()->interactable) << "no car after the last";
       }},
      {"TEST DRIVE", true, {The(&G::testDrive)}, {"test drive"}, [] { EXPECT_TRUE(Sel().testDriving()); }},
      {"TEST DRIVE, then GARAGE",
       true,
       {The(&G::testDrive), The(&G::backToGarage)},
       {},
       [] { EXPECT_FALSE(Sel().testDriving()); }},
      {"PLAY",
       true,
       {The(&G::play)},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), CarSelection::kModeSelectScene);
         // The fallback of -1 tells a stored index 0 from nothing stored at all.
         EXPECT_EQ(PlayerPrefs::GetInt(GameplayCarSelection::kVehicleKey, -1), 0);
       }},
      {"MENU",
       true,
       {The(&G::menu)},
       {},
       [this] {
         // The press only asks for the change of scene, so a further frame is run before the
         // active scene is read.
         Step();
         EXPECT_EQ(ActiveScene(), "MainMenu");
       }},
      {"SETTINGS", true, {The(&G::settingsButton)}, {"settings"}, [] {}},
      {"the shop's +", true, {The(&G::shop)}, {"shop"}, [] {}},
      {"the shop's CLOSE", true, {The(&G::shop), The(&G::shopClose)}, {}, [] {}},
      {"the shop's DAILY PRIZE", true, {The(&G::shop), The(&G::shopDailyPrize)}, {"daily prize"}, [] {}},
      {"help", true, {The(&G::help)}, {"hint"}, [] {}},
      {"DAILY PRIZE", true, {The(&G::dailyPrize)}, {"daily prize"}, [] {}},
      {"DAILY PRIZE, CLAIM",
       true,
       {The(&G::dailyPrize), The(&G::claimPrize)},
       {"daily prize"},
       [] { EXPECT_GT(GameData::GetCash(), kCash); }},
      {"DAILY PRIZE, CLOSE",
       true,
       {The(&G::dailyPrize), The(&G::closePrize)},
       {},
       [] { EXPECT_EQ(GameData::GetCash(), kCash); }},
      {"buy with cash asks first",
       true,
       {The(&G::nextVehicle), Buy(1, &garage::InfoPanel::buyWithCash)},
       {"question"},
       [] {
         EXPECT_EQ(GameData::GetCash(), kCash);
         EXPECT_FALSE(Owned(1));
       }},
      {"buy with cash, YES",
       true,
       {The(&G::nextVehicle), Buy(1, &garage::InfoPanel::buyWithCash), The(&G::confirmYes)},
       {},
       [second] {
         EXPECT_EQ(GameData::GetCash(), kCash - second.price);
         // The other money is checked too, so a purchase charged to both would fail.
         EXPECT_EQ(GameData::GetDiamonds(), kDiamonds);
         EXPECT_TRUE(Owned(1));
         EXPECT_TRUE(Sel().SelectBtn.Get()->activeInHierarchy()) << "PLAY for the car just bought";
       }},
      {"buy with diamonds, YES",
       true,
       {The(&G::nextVehicle), Buy(1, &garage::InfoPanel::buyWithDiamonds), The(&G::confirmYes)},
       {},
       [second] {
         EXPECT_EQ(GameData::GetCash(), kCash);
         EXPECT_EQ(GameData::GetDiamonds(), kDiamonds - second.diamondPrice);
         EXPECT_TRUE(Owned(1));
       }},
      {"buy, NO",
       true,
       {The(&G::nextVehicle), Buy(1, &garage::InfoPanel::buyWithCash), The(&G::confirmNo)},
       {},
       [] {
         EXPECT_EQ(GameData::GetCash(), kCash);
         EXPECT_FALSE(Owned(1));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EnterGarage(row.returning);
    // A row whose presses fail is left here with its effects unchecked, and the loop goes on to
    // the next; an ASSERT would end the test and hide the remaining rows.
    if (!PressedAll(row.presses)) continue;
    // The panels are read before expect runs, because the MENU row's expect steps on into the main
    // menu, where the garage's panels are gone.
    EXPECT_EQ(Open(GaragePanels()), row.open);
    row.expect();
  }
}

// A wallet too short for the car buys nothing and says which money is
// short, with no question first; OK closes the message.
TEST_F(GarageWiringTest, AShortWalletBuysNothingAndSaysWhichMoneyIsShort) {
  struct Case {
    const char* what;
    Ref<Button> garage::InfoPanel::*control;
    const char* message;
  };
  for (const Case c : {Case{"cash", &garage::InfoPanel::buyWithCash, kNotEnoughCashText},
                       Case{"diamonds", &garage::InfoPanel::buyWithDiamonds, kNotEnoughGemsText}}) {
    SCOPED_TRACE(c.what);
    EnterGarage(true);
    // Has to follow EnterGarage, which fills the wallet. Adding the negated balance lands on zero:
    // 50000 + (-50000) = 0. Both moneys are emptied, so the message has to follow the button
    // pressed and not which balance happens to be low.
    GameData::AddCash(-GameData::GetCash());
    GameData::AddDiamonds(-GameData::GetDiamonds());
    ASSERT_TRUE(PressedAll<G>({The(&G::nextVehicle), Buy(1, c.control)}));
    EXPECT_EQ(Open(GaragePanels()), std::vector<std::string>{"short wallet"});
    // One panel serves both moneys and only its text differs. The text is read from the panel's
    // first child, so putting another child before the label breaks this line.
    EXPECT_EQ(Sel().NotEnoughCash.Get()->transform().GetChild(0).gameObject().GetComponent<Text>()->text, c.message);
    EXPECT_FALSE(Owned(1));
    ASSERT_TRUE(PressedAll<G>({The(&G::shortWalletOk)}));
    EXPECT_EQ(Open(GaragePanels()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace fr
