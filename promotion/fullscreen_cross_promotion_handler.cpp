/*
 * Opens and closes the full-screen window around the shared page, refusing to open while no app is
 * chosen.
 */
#include "promotion/fullscreen_cross_promotion_handler.h"

#include "kernel/promotion_run.h"

namespace fr {

// Returned by reference, so checkForUpdates sets the run's own flag through it.
bool& FullscreenCrossPromotionHandler::_updatesChecked() { return PromotionRun::Current().fullscreenUpdatesChecked; }

void FullscreenCrossPromotionHandler::OpenPromotion() {
  if (!showsApp()) {
    if (logOn) Log::Info(std::string(promo::kLogPrefix) + "no app to show; the full-screen promotion stays closed");
    return;
  }
  if (GameObject* window = PromoWindow.Get()) window->SetActive(true);
}

void FullscreenCrossPromotionHandler::CloseFullscreenCrosspormotion() {
  // Returns at once; the window stays up until Close runs.
  Invoke(&FullscreenCrossPromotionHandler::Close, kCloseDelay);
}

void FullscreenCrossPromotionHandler::Close() {
  if (GameObject* window = PromoWindow.Get()) window->SetActive(false);
}

}  // namespace fr
