// The garage's wiring, pressed as a player presses it: each row taps its
// controls where they are drawn and names the panels left open and the
// effect the presses must have: a panel, the car on the turntable, the
// wallet, a purchase, a scene.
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
#include "tests/scenes/wiring_fixture.h"

namespace fr {
namespace {

constexpr int kCash = 50000, kDiamonds = 500;

class GarageWiringTest : public test::WiringTest {
 protected:
  // The garage on a fresh store with KCASH and KDIAMONDS in the wallet; a
  // RETURNING player has accepted the privacy policy and seen the hint.
  void EnterGarage(bool returning) {
    PlayerPrefs::DeleteAll();
    GameData::AddCash(kCash);
    GameData::AddDiamonds(kDiamonds);
    if (returning) {
      PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);
      PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
    }
    Enter("Garage");
  }
  static CarSelection& Sel() { return *CarSelection::Instance(); }
  static Panels GaragePanels() {
    auto at = [](const char* path) { return At(std::string("Garage Canvas/") + path); };
    return {{"privacy", at("Privacy Panel")},
            {"hint", at("TapToContinue")},
            {"settings", at("Settings")},
            {"shop", at("Shop Panel")},
            {"daily prize", at("Daily Prize")},
            {"question", at("Confirm Purchase")},
            {"short wallet", at("NotEnoughCash")},
            {"language", at("Language")},
            {"loader", at("Loading")},
            {"test drive", At("Test Drive Canvas/Test Drive")}};
  }
  static bool Owned(int index) { return GameData::GetCarPurchaseStatus(index + 1) != 0; }
};

const std::string kUi = "Garage Canvas/SelectionUI/Safe Area/";
const std::string kPanel1Buy = kUi + "QualityPanel1/BuyVehicle/";

TEST_F(GarageWiringTest, EachControlDoesItsOwnOperation) {
  const RosterVehicle second = VehicleRoster().at(1);
  const int last = static_cast<int>(VehicleRoster().size()) - 1;
  struct Row {
    const char* what;
    bool returning;
    std::vector<std::string> presses;  // paths, in order
    std::vector<std::string> open;     // the panels showing afterwards
    std::function<void()> expect;
  };
  const Row rows[] = {
      {"first visit: ACCEPT",
       false,
       {"Garage Canvas/Privacy Panel/Panel/Buttons/Accept Slot/Accept"},
       {"hint"},
       [] { EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0), 1); }},
      {"first visit: READ POLICY",
       false,
       {"Garage Canvas/Privacy Panel/Panel/Buttons/Policy Slot/Policy"},
       {"privacy", "hint"},
       [] {
         EXPECT_EQ(LastUrl(), StoreLinks::kPrivacyPolicy);
         EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0), 0);
       }},
      {"first visit: ACCEPT, then the hint",
       false,
       {"Garage Canvas/Privacy Panel/Panel/Buttons/Accept Slot/Accept", "Garage Canvas/TapToContinue"},
       {},
       [] {
         EXPECT_EQ(PlayerPrefs::GetInt(pref_keys::kTabToContinueKey, 0), 1);
         EXPECT_TRUE(Owned(0)) << "the first car is a gift";
       }},
      {"next car",
       true,
       {kUi + "NextVehicle"},
       {},
       [] {
         EXPECT_EQ(Sel().selectedIndex, 1);
         EXPECT_TRUE(Sel().QualityPanels.items()[1].Get()->activeSelf());
         EXPECT_TRUE(Sel().ShownVehicle()->activeSelf());
         EXPECT_FALSE(Sel().SelectBtn.Get()->activeInHierarchy()) << "no PLAY for a car not owned";
       }},
      {"next car, then the previous",
       true,
       {kUi + "NextVehicle", kUi + "NextVehicle", kUi + "PreviousVehicle"},
       {},
       [] {
         EXPECT_EQ(Sel().selectedIndex, 1);
         EXPECT_TRUE(Sel().QualityPanels.items()[1].Get()->activeSelf());
       }},
      {"to the last car",
       true,
       std::vector<std::string>(size_t(last), kUi + "NextVehicle"),
       {},
       [last] {
         EXPECT_EQ(Sel().selectedIndex, last);
         EXPECT_FALSE(Sel().rightButton.Get()->interactable) << "no car after the last";
       }},
      {"TEST DRIVE", true, {kUi + "TestDrive"}, {"test drive"}, [] { EXPECT_TRUE(Sel().testDriving()); }},
      {"TEST DRIVE, then GARAGE",
       true,
       {kUi + "TestDrive", "Test Drive Canvas/Test Drive/Safe Area/BackToGarage"},
       {},
       [] { EXPECT_FALSE(Sel().testDriving()); }},
      {"PLAY",
       true,
       {kUi + "SelectBtn/Play"},
       {"loader"},
       [] {
         EXPECT_EQ(HeldLoad(), CarSelection::kModeSelectScene);
         EXPECT_EQ(PlayerPrefs::GetInt(GameplayCarSelection::kVehicleKey, -1), 0);
       }},
      {"MENU",
       true,
       {kUi + "Menu"},
       {},
       [this] {
         Step();
         EXPECT_EQ(ActiveScene(), "MainMenu");
       }},
      {"SETTINGS", true, {kUi + "SettingsButton"}, {"settings"}, [] {}},
      {"the shop's +", true, {kUi + "Wallet/Shop"}, {"shop"}, [] {}},
      {"the shop's CLOSE",
       true,
       {kUi + "Wallet/Shop", "Garage Canvas/Shop Panel/Panel/Buttons/Close Slot/Close"},
       {},
       [] {}},
      {"the shop's DAILY PRIZE",
       true,
       {kUi + "Wallet/Shop", "Garage Canvas/Shop Panel/Panel/Offers/DailyPrizeOffer Slot/DailyPrizeOffer"},
       {"daily prize"},
       [] {}},
      {"help", true, {kUi + "Help"}, {"hint"}, [] {}},
      {"DAILY PRIZE", true, {kUi + "DailyPrize"}, {"daily prize"}, [] {}},
      {"DAILY PRIZE, CLAIM",
       true,
       {kUi + "DailyPrize", "Garage Canvas/Daily Prize/Panel/Claim"},
       {"daily prize"},
       [] { EXPECT_GT(GameData::GetCash(), kCash); }},
      {"DAILY PRIZE, CLOSE",
       true,
       {kUi + "DailyPrize", "Garage Canvas/Daily Prize/Panel/Close"},
       {},
       [] { EXPECT_EQ(GameData::GetCash(), kCash); }},
      {"buy with cash asks first",
       true,
       {kUi + "NextVehicle", kPanel1Buy + "BuyWithCash"},
       {"question"},
       [] {
         EXPECT_EQ(GameData::GetCash(), kCash);
         EXPECT_FALSE(Owned(1));
       }},
      {"buy with cash, YES",
       true,
       {kUi + "NextVehicle", kPanel1Buy + "BuyWithCash", "Garage Canvas/Confirm Purchase/Panel/Buttons/Yes Slot/Yes"},
       {},
       [second] {
         EXPECT_EQ(GameData::GetCash(), kCash - second.price);
         EXPECT_EQ(GameData::GetDiamonds(), kDiamonds);
         EXPECT_TRUE(Owned(1));
         EXPECT_TRUE(Sel().SelectBtn.Get()->activeInHierarchy()) << "PLAY for the car just bought";
       }},
      {"buy with diamonds, YES",
       true,
       {kUi + "NextVehicle", kPanel1Buy + "BuyWithDiamonds",
        "Garage Canvas/Confirm Purchase/Panel/Buttons/Yes Slot/Yes"},
       {},
       [second] {
         EXPECT_EQ(GameData::GetCash(), kCash);
         EXPECT_EQ(GameData::GetDiamonds(), kDiamonds - second.diamondPrice);
         EXPECT_TRUE(Owned(1));
       }},
      {"buy, NO",
       true,
       {kUi + "NextVehicle", kPanel1Buy + "BuyWithCash", "Garage Canvas/Confirm Purchase/Panel/Buttons/No Slot/No"},
       {},
       [] {
         EXPECT_EQ(GameData::GetCash(), kCash);
         EXPECT_FALSE(Owned(1));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EnterGarage(row.returning);
    bool pressed = true;
    for (const std::string& path : row.presses)
      if (pressed) pressed = Pressed(path);
    if (!pressed) continue;
    EXPECT_EQ(Open(GaragePanels()), row.open);
    row.expect();
  }
}

// A wallet too short for the car buys nothing and says which money is
// short, with no question first; OK closes the message.
TEST_F(GarageWiringTest, AShortWalletBuysNothingAndSaysWhichMoneyIsShort) {
  struct Case {
    const char* control;
    const char* message;
  };
  for (const Case c : {Case{"BuyWithCash", kNotEnoughCashText}, Case{"BuyWithDiamonds", kNotEnoughGemsText}}) {
    SCOPED_TRACE(c.control);
    EnterGarage(true);
    GameData::AddCash(-GameData::GetCash());
    GameData::AddDiamonds(-GameData::GetDiamonds());
    ASSERT_TRUE(Pressed(kUi + "NextVehicle"));
    ASSERT_TRUE(Pressed(kPanel1Buy + c.control));
    EXPECT_EQ(Open(GaragePanels()), std::vector<std::string>{"short wallet"});
    EXPECT_EQ(Sel().NotEnoughCash.Get()->transform().GetChild(0).gameObject().GetComponent<Text>()->text, c.message);
    EXPECT_FALSE(Owned(1));
    ASSERT_TRUE(Pressed("Garage Canvas/NotEnoughCash/Buttons/Ok Slot/Ok"));
    EXPECT_EQ(Open(GaragePanels()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace fr
