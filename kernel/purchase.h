// What every purchase of the game shares: the two currencies of the wallet,
// the messages of a short wallet and the panel that shows them. Each place
// that sells (the garage, the gameplay scene's parked selection, the
// customising) adds its own steps around these. Main thread only.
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

}  // namespace fr
