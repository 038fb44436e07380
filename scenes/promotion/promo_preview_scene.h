// "PromoPreview": the promotion windows on their own, for trying a promotion
// server (freeroam --promo-server) before the menus carry them: the
// "More games" window behind a button, the pause menu's more-apps control,
// and the full-screen promotion behind another button (in the game the ad
// facade opens it).
#pragma once

#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/promotion/promotion_windows.h"

namespace fr {

inline constexpr const char* kPromoPreviewScene = scene_names::kPromoPreview;

// What the preview's builder made, left on the scene (FindSceneHandles).
struct PromoPreviewObjects {
  promotion::MoreGamesWindow moreGames;
  Ref<FullscreenCrossPromotionHandler> fullscreen;
  Ref<SelfCrossPromotionHandler> moreApps;  // the pause menu's control
  Ref<Button> moreGamesButton, fullscreenButton;
};

PromoPreviewObjects BuildPromoPreviewScene();
void RegisterPromoPreviewScene();

}  // namespace fr
