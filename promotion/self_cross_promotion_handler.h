// The promotion window: a "More games" panel in the main menu (and the pause
// menu's more-apps control) showing one of the maker's other apps, with a play
// button that opens its store page. Its window is shown and hidden by the
// menus; this component never touches PromoWindow. Found by a scene search
// (SelfCrossPromotionHandler::Instance()). Main thread only.
#pragma once

#include "promotion/cross_promotion_page.h"

namespace fr {

class SelfCrossPromotionHandler final : public CrossPromotionPage, public FoundOnFirstUse<SelfCrossPromotionHandler> {
 public:
  // The run setting that holds the descriptor's address (--promo-url).
  static constexpr const char* kConfigUrlSetting = "SelfCrossPromoUrl";

  SelfCrossPromotionHandler() : CrossPromotionPage(SelfCrossPromoUtils, kConfigUrlSetting) {}

  // The window's OK button, when it has one: the scene wires what it does;
  // this code never uses it.
  Ref<Button> OkBtn;

  // Whether this class has started a descriptor download in this run.
  static bool& _updatesChecked();

 protected:
  bool& updatesChecked() override { return _updatesChecked(); }
};

}  // namespace fr
