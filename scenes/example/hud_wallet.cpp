/*
 * Enabling rewrites both labels; later frames compare each balance with its last shown copy.
 */
#include "scenes/example/hud_wallet.h"

#include <string>

#include "progress/game_data.h"

namespace fr {

void HudWallet::OnEnable() { Refresh(true); }
void HudWallet::Update() { Refresh(false); }

void HudWallet::Refresh(bool force) {
  const int64_t c = GameData::GetCash();
  const int64_t d = GameData::GetDiamonds();
  if (force || c != shownCash_) {
    if (Text* t = cash.Get()) t->text = std::to_string(c);
    // Recorded even without a label, so one set later waits for a change or re-enable.
    shownCash_ = c;
  }
  if (force || d != shownDiamonds_) {
    if (Text* t = diamonds.Get()) t->text = std::to_string(d);
    shownDiamonds_ = d;
  }
}

}  // namespace fr
