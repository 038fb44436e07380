// Fills a panel's wallet labels each time the panel is shown: the cash (when
// BankCash is set) and the diamonds. Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class PurchaseCashUpdate : public Component {
 public:
  Ref<Text> BankCash;      // optional
  Ref<Text> BankDiamonds;  // optional as well: a panel may show cash only

  void OnEnable() override;
};

}  // namespace fr
