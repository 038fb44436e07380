// "PromoPreview": the promotion windows on their own, for trying a promotion
// server (freeroam --promo-server) before the menus carry them: the
// "More games" window behind a button, the pause menu's more-apps control,
// and the full-screen promotion behind another button (in the game the ad
// facade opens it).
#pragma once

namespace fr {

inline constexpr const char* kPromoPreviewScene = "PromoPreview";
void RegisterPromoPreviewScene();

}  // namespace fr
