// The player's wallet on screen: cash and diamonds as stored (GameData), read
// every frame and written to the labels only when they change, so every
// payment, pickup and purchase shows on the next frame wherever the labels
// are (the HUD, the garage, the mode selection, the pause menu). Main thread
// only; the labels are set by the screen's builder and any may be missing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class WalletLabels : public Component {
 public:
  std::vector<Ref<Text>> cashLabels;
  std::vector<Ref<Text>> diamondLabels;

  void OnEnable() override;  // shows the current amounts at once
  void Update() override;

 private:
  int64_t shownCash_ = -1, shownDiamonds_ = -1;  // -1: nothing shown yet
  void Refresh(bool force);
};

}  // namespace fr
