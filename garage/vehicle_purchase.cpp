/*
 * Checks a purchase completely before the first write, so a refusal leaves ownership and wallet as
 * they were.
 */
#include "garage/vehicle_purchase.h"

#include <string>

#include "garage/buy_button_holders.h"
#include "kernel/game_results.h"
#include "platform/engine.h"
#include "progress/game_data.h"

namespace fr {

bool BuyRosterVehicle(int rosterIndex, Currency currency, int price) {
  if (price < 0 || rosterIndex < 0) {
    Log::Error("Vehicle purchase refused: price " + std::to_string(price) + " for roster index " +
               std::to_string(rosterIndex) + " (both must be 0 or more; check the buy control)");
    return false;
  }
  if (BalanceOf(currency) < price) return false;
  // Cars are saved by a number counted from 1: roster index 2 is car 3.
  GameData::SetCarPurchaseStatus(rosterIndex + 1);
  if (CarAttributeHolder* attributes = FindObjectOfType<CarAttributeHolder>())
    if (GameObject* buy = attributes->CarBuyBtn.Get()) buy->SetActive(false);
  // The wallet is charged by adding a negative amount: a price of 9000 adds -9000.
  if (currency == Currency::Cash)
    GameData::AddCash(-static_cast<int64_t>(price));
  else
    GameData::AddDiamonds(-static_cast<int64_t>(price));
  GameResults::CarsOwnedChanged();  // the garage's achievement counts it
  return true;
}

}  // namespace fr
