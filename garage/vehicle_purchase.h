// The purchase of a roster vehicle with the wallet, shared by the garage and
// the gameplay scene's parked selection: what each place adds on top (the
// sound, the customise control, the message for a short wallet, the effect)
// stays with its component. Main thread only.
#pragma once

namespace fr {

class GameObject;

enum class Currency { Cash, Diamonds };

// What a short wallet shows the player.
inline constexpr const char* kNotEnoughCashText = "Not Enough Cash To Purchase this Item!";
inline constexpr const char* kNotEnoughGemsText = "Not Enough Gems To Purchase this Item!";

// Shows PANEL (a message panel whose first child carries the text) with MESSAGE.
void ShowPurchaseMessage(GameObject* panel, const char* message);

// The balance of CURRENCY in the wallet.
int BalanceOf(Currency currency);

// When the wallet holds at least PRICE of CURRENCY (a balance equal to the
// price is enough), in this order: roster vehicle ROSTERINDEX becomes owned,
// the active CarAttributeHolder's buy control is hidden, the price leaves
// the wallet and the results count the car (GameResults); returns true. A short wallet changes nothing and returns false.
// A negative price or index is a caller's fault: refused with a log line.
bool BuyRosterVehicle(int rosterIndex, Currency currency, int price);

}  // namespace fr
