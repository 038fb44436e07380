// "PromoPreview": the promotion windows on their own, for trying a promotion
// server (freeroam --promo-server) before the menus carry them: the
// "More games" window behind a button, the pause menu's more-apps control,
// and the full-screen promotion behind another button (in the game the ad
// facade opens it).
#pragma once

#include "kernel/scene_names.h"

namespace fr {

inline constexpr const char* kPromoPreviewScene = scene_names::kPromoPreview;
void RegisterPromoPreviewScene();

}  // namespace fr
