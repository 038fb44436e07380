/*
 * Holds one pending purchase, its price and currency, between the buy control's question and the
 * player's answer. Ask stores both and opens the panel, or calls Yes directly when the wallet is
 * short. Yes passes the price to the event of the stored currency. price_ doubles as the marker of
 * an open question, so a second Yes finds -1 and does nothing.
 */
#include "garage/purchase_confirmation.h"

#include <vector>

#include "garage/vehicle_roster.h"
#include "progress/game_data.h"

namespace fr {

std::string PurchaseConfirmation::MessageFor(Currency currency, int price) {
  if (price == 0) return "This car is free. Take it?";
  return "Buy this car for " + std::to_string(price) + (currency == Currency::Cash ? " cash?" : " diamonds?");
}

void PurchaseConfirmation::AskCash(int rosterIndex) { Ask(rosterIndex, Currency::Cash); }
void PurchaseConfirmation::AskDiamonds(int rosterIndex) { Ask(rosterIndex, Currency::Diamonds); }

void PurchaseConfirmation::Ask(int rosterIndex, Currency currency) {
  const std::vector<RosterVehicle> roster = VehicleRoster();
  if (rosterIndex < 0 || rosterIndex >= static_cast<int>(roster.size())) {
    Log::Error("PurchaseConfirmation: no roster vehicle " + std::to_string(rosterIndex) +
               " to ask about (check the buy control's index)");
    return;
  }
  const RosterVehicle& v = roster[static_cast<size_t>(rosterIndex)];
  currency_ = currency;
  price_ = currency == Currency::Cash ? v.price : v.diamondPrice;
  // A wallet that cannot pay needs no question: the purchase says at once
  // that it is short, with the way to more cash.
  const int64_t inWallet = currency == Currency::Cash ? GameData::GetCash() : GameData::GetDiamonds();
  // The price must be stored by now, because Yes reads it. A wallet of exactly 9000 still gets the
  // question for a 9000 car; 8999 does not.
  if (price_ > inWallet) {
    Yes();
    return;
  }
  if (Text* t = ConfirmTitle.Get()) t->text = v.displayName;
  if (Text* m = ConfirmMessage.Get()) m->text = MessageFor(currency, price_);
  if (GameObject* panel = ConfirmPanel.Get()) panel->SetActive(true);
}

void PurchaseConfirmation::Yes() {
  if (price_ < 0) return;
  // Copied because No resets price_ to -1. Closing before the event also means a handler that
  // calls Yes again buys nothing twice.
  const int price = price_;
  const Currency currency = currency_;
  No();
  if (currency == Currency::Cash)
    onCashYes.Invoke(price);
  else
    onDiamondYes.Invoke(price);
}

void PurchaseConfirmation::No() {
  price_ = -1;
  if (GameObject* panel = ConfirmPanel.Get()) panel->SetActive(false);
}

}  // namespace fr
