/*
 * Polls the stored balances and rewrites the label texts only when an amount differs from the one
 * last written.
 */
#include "progress/wallet_labels.h"

#include <string>

#include "progress/game_data.h"

namespace fr {

namespace {
void Write(const std::vector<Ref<Text>>& labels, int64_t value) {
  const std::string text = std::to_string(value);
  for (const Ref<Text>& l : labels)
    if (Text* t = l.Get()) t->text = text;
}
}  // namespace

// Forced, because a stored balance of -1 would equal the starting value and never be written.
void WalletLabels::OnEnable() { Refresh(true); }
void WalletLabels::Update() { Refresh(false); }

void WalletLabels::Refresh(bool force) {
  const int64_t c = GameData::GetCash();
  const int64_t d = GameData::GetDiamonds();
  if (force || c != shownCash_) {
    Write(cashLabels, c);
    shownCash_ = c;
  }
  if (force || d != shownDiamonds_) {
    Write(diamondLabels, d);
    shownDiamonds_ = d;
  }
}

}  // namespace fr
