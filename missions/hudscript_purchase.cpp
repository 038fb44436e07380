// Buying the car shown in the gameplay scene's parked selection.
#include "kernel/player_vehicle.h"
#include "kernel/port.h"
#include "missions/hudscript.h"
#include "missions/sound_manager.h"
#include "platform/audio.h"

namespace fr {

namespace {

// Shared path for both currencies: the Yes button that calls it settles the currency, the price
// and the shortage text. Without a selection it only logs a warning, and no sound or panel
// changes.
void Buy(Hudscript& hud, Currency currency, int price, const char* shortMessage) {
  PlayerVehicles* selection = FoundPort<PlayerVehicles>::Get();
  if (!selection) {
    Log::Warning("Hudscript: no GameplayCarSelection in the scene; nothing to buy");
    return;
  }
  // A false result shows the shortage text and leaves early, so the chime, the customise button
  // and the purchase effect are kept for a purchase that went through.
  if (!selection->BuyShownVehicle(currency, price)) {
    ShowPurchaseMessage(hud.NotEnoughCash.Get(), shortMessage);
    return;
  }
  if (SoundManager* sounds = SoundManager::Instance())
    if (AudioSource* chime = sounds->CarPurchase.Get()) chime->Play();
  SetActiveIf(hud.CustomizeCarBtn, true);
  selection->ShowInformation();  // "OWNED" and DRIVE for the car just bought
  selection->PlayPurchaseEffect();
}

}  // namespace

void Hudscript::OnCarPurchaseCashYesBtn(int price) { Buy(*this, Currency::Cash, price, kNotEnoughCashText); }

void Hudscript::OnCarPurchaseDiamondYesBtn(int price) { Buy(*this, Currency::Diamonds, price, kNotEnoughGemsText); }

}  // namespace fr
