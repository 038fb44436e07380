// Buying the car shown in the gameplay scene's parked selection.
#include "garage/gameplay_car_selection.h"
#include "garage/purchase_effect.h"
#include "garage/vehicle_purchase.h"
#include "missions/hudscript.h"
#include "missions/sound_manager.h"
#include "platform/audio.h"

namespace fr {

namespace {

// Shared path of both Yes buttons, which differ only in currency and shortage text. The car comes
// from the parked selection's selectedIndex, while the price is whatever the button passed in.
void Buy(Hudscript& hud, Currency currency, int price, const char* shortMessage) {
  GameplayCarSelection* selection = GameplayCarSelection::Instance();
  if (!selection) {
    Log::Warning("Hudscript: no GameplayCarSelection in the scene; nothing to buy");
    return;
  }
  // A refused purchase ends here with the shortage message, so the chime, the customize button and
  // the effect follow only a completed one.
  if (!BuyRosterVehicle(selection->selectedIndex, currency, price)) {
    ShowPurchaseMessage(hud.NotEnoughCash.Get(), shortMessage);
    return;
  }
  if (SoundManager* sounds = SoundManager::Instance())
    if (AudioSource* chime = sounds->CarPurchase.Get()) chime->Play();
  // From here the screen catches up with the new ownership, so this must stay after
  // BuyRosterVehicle has succeeded.
  SetActiveIf(hud.CustomizeCarBtn, true);
  selection->ShowInformation();  // "OWNED" and DRIVE for the car just bought
  if (PurchaseEffect* fx = PurchaseEffect::Instance()) fx->PlayPurchaseEffect();
}

}  // namespace

void Hudscript::OnCarPurchaseCashYesBtn(int price) { Buy(*this, Currency::Cash, price, kNotEnoughCashText); }

void Hudscript::OnCarPurchaseDiamondYesBtn(int price) { Buy(*this, Currency::Diamonds, price, kNotEnoughGemsText); }

}  // namespace fr
