/*
 * Puts a message on a panel and reads wallet balances from GameData, caching neither.
 */
#include "kernel/purchase.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "progress/game_data.h"

namespace fr {

void ShowPurchaseMessage(GameObject* panel, const char* message) {
  if (!panel) return;
  // A panel without a child or Text still opens, its message unset.
  if (panel->transform().childCount() > 0)
    if (Text* text = panel->transform().GetChild(0).gameObject().GetComponent<Text>()) text->text = message;
  panel->SetActive(true);
}

int BalanceOf(Currency currency) { return currency == Currency::Cash ? GameData::GetCash() : GameData::GetDiamonds(); }

}  // namespace fr
