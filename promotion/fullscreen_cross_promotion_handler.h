// The full-screen promotion: the same page as the promotion window, in a
// full-screen window that the ad facade opens on demand
// (AdsLoader::ShowFullScreenCrosspromotional finds it by its FullscreenPromotion
// interface with a scene search, FindObjectOfType, or FullscreenCrossPromotionHandler::Instance()). The
// component sits on an active object; PromoWindow is a separate object it
// shows and hides. Main thread only.
#pragma once

#include "kernel/fullscreen_promotion.h"
#include "promotion/cross_promotion_page.h"

namespace fr {

class FullscreenCrossPromotionHandler final : public CrossPromotionPage,
                                              public FoundOnFirstUse<FullscreenCrossPromotionHandler>,
                                              public FullscreenPromotion {
 public:
  // The run setting that holds the descriptor's address (--fullscreen-promo-url).
  static constexpr const char* kConfigUrlSetting = "FullscreenCrossPromoUrl";
  // Game time from the close control to the window going (its closing animation).
  static constexpr float kCloseDelay = 0.55f;

  FullscreenCrossPromotionHandler() : CrossPromotionPage(FullscreenCrossPromoUtils, kConfigUrlSetting) {}

  // Shows PromoWindow, when there is an app to show (an empty full-screen
  // window is never put in front of the player).
  void OpenPromotion() override;
  bool showsApp() const override { return CrossPromotionPage::showsApp(); }
  // Bound to the window's close control: hides PromoWindow kCloseDelay
  // seconds of game time later (not while the game is paused).
  void CloseFullscreenCrosspormotion();
  // Hides PromoWindow at once.
  void Close();

  static bool& _updatesChecked();

 protected:
  bool& updatesChecked() override { return _updatesChecked(); }
};

}  // namespace fr
