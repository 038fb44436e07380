// The garage scene "Garage": the showroom hall with its display spot, the
// yard behind its glass front for the test drive, the orbit and chase
// cameras, and the garage's screens (the selection, the shop, the
// confirmation and message panels, the privacy consent, the tap hint, the
// test-drive controls), all wired to CarSelection. Main thread only.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/frontend/language_panel.h"
#include "scenes/garage/purchase_parts.h"
#include "scenes/settings/settings_screen.h"

namespace fr {

class CarSelection;
class DailyPrizeScreen;

// What the garage's builder made, left on the scene (FindSceneHandles).
struct GarageObjects {
  Ref<CarSelection> selection;
  Ref<GameObject> selectionUI;  // the selection screen: shown once the garage is ready for a choice
  // The covers of a visit: the privacy consent (first visit) and the tap hint.
  Ref<GameObject> privacyPanel;
  Ref<Button> acceptPrivacy, readPolicy;
  Ref<Button> tapToContinue;
  // The top row and the wallet.
  Ref<Button> help, settingsButton, menu, shop;
  Ref<Text> walletCash;
  Ref<Button> freeCash;  // only where rewarded videos are served
  Ref<Button> dailyPrize;
  // The arrows, the information panels (one per roster car, in roster
  // order, with their buy controls), TEST DRIVE and PLAY.
  Ref<Button> previousVehicle, nextVehicle;
  std::vector<garage::InfoPanel> cars;
  Ref<Button> testDrive, play;
  // The purchase question and the short-wallet message.
  Ref<GameObject> confirmPanel;
  Ref<Text> confirmMessage;
  Ref<Button> confirmYes, confirmNo;
  // The short-wallet message: OK, and FREE CASH where rewarded videos are served.
  Ref<GameObject> notEnoughCash;
  Ref<Button> shortWalletOk, shortWalletFreeCash;
  // The shop dialog and its offers: FREE CASH (only where videos are served) and DAILY PRIZE.
  Ref<GameObject> shopPanel;
  Ref<Button> shopFreeCash, shopDailyPrize, shopClose;
  // The daily-prize screen: its window, CLAIM, DOUBLE IT (in CLAIM's place after a claim) and CLOSE.
  Ref<DailyPrizeScreen> dailyPrizeScreen;
  Ref<GameObject> dailyPrizeWindow;
  Ref<Button> claimPrize, doublePrize, closePrize;
  settings::SettingsScreen settings;
  frontend::LanguagePanel languages;  // over the settings: its language row opens it
  // The held loader PLAY shows while the mode selection loads, and its CONTINUE.
  Ref<GameObject> loading;
  Ref<Button> loadingContinue;
  // The test drive's screen, its gas pedal and GARAGE.
  Ref<GameObject> testDriveHud;
  Ref<HoldButton> testDriveGas;
  Ref<Button> backToGarage;
};

// Builds the garage into the scene being built.
GarageObjects BuildGarage();
void RegisterGarageScene();

}  // namespace fr
