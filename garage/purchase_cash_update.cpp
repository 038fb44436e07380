/*
 * Writes the wallet balances into the labels on enable; this code picks up later changes only at
 * the next enable.
 */
#include "garage/purchase_cash_update.h"

#include <string>

#include "progress/game_data.h"

namespace fr {

void PurchaseCashUpdate::OnEnable() {
  if (Text* cash = BankCash.Get()) cash->text = std::to_string(GameData::GetCash());
  if (Text* diamonds = BankDiamonds.Get()) diamonds->text = std::to_string(GameData::GetDiamonds());
}

}  // namespace fr
