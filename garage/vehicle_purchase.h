// The purchase of a roster vehicle with the wallet, shared by the garage and
// the gameplay scene's parked selection (through PlayerVehicles): what each
// place adds on top (the sound, the customise control, the message for a
// short wallet, the effect) stays with its component. Main thread only.
#pragma once

#include "kernel/purchase.h"

namespace fr {

// When the wallet holds at least PRICE of CURRENCY (a balance equal to the
// price is enough), in this order: roster vehicle ROSTERINDEX becomes owned,
// the active CarAttributeHolder's buy control is hidden, the price leaves
// the wallet and the results count the car (GameResults); returns true. A short wallet changes nothing and returns false.
// A negative price or index is a caller's fault: refused with a log line.
bool BuyRosterVehicle(int rosterIndex, Currency currency, int price);

}  // namespace fr
