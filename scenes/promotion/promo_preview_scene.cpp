/*
 * Builds a scene with the promotion pieces side by side and registers that builder under the
 * scene's name. The "More games" window and the more-apps control go on the scene's canvas, while
 * the full-screen promotion comes with a canvas of its own. The windows are made first, because
 * the two menu buttons take refs to them for their click actions. The collected refs leave by two
 * ways: the return value, and a SceneHandles component on the canvas for code that loads the scene
 * by name.
 */
#include "scenes/promotion/promo_preview_scene.h"

#include "scenes/kit.h"
#include "scenes/promotion/promotion_windows.h"

namespace fr {

PromoPreviewObjects BuildPromoPreviewScene() {
  PromoPreviewObjects out;
  GameObject& canvas = kit::AddCanvas("PreviewCanvas", 0);
  Transform* c = &canvas.transform();
  kit::AddFullScreenImage(c, "Backdrop", {0.06f, 0.08f, 0.12f, 1.f});
  GameObject& safe = kit::AddSafeArea(c);
  Transform* s = &safe.transform();
  kit::AddLabel(s, "Title", kit::At(kit::Top, {0.f, -50.f}, {900.f, 64.f}), "Promotions",
                kit::Bold(kit::theme::kTitleSize, kit::theme::kAccent));
  kit::AddLabel(s, "Hint", kit::At(kit::Bottom, {0.f, 30.f}, {1200.f, 36.f}),
                "Serve a set with freeroam --promo-server DIR and start with the addresses it prints.",
                kit::TextStyle{kit::theme::kSmallSize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});

  const promotion::MoreGamesWindow more = promotion::AddMoreGamesWindow(c);
  const Ref<FullscreenCrossPromotionHandler> full = promotion::AddFullscreenPromotion().handler;
  out.moreGames = more;
  out.fullscreen = full;

  // The two buttons are 72 high and sit 36 in from the top and bottom of a 220 high menu, so they
  // touch its edges and leave 76 between them.
  GameObject& menu = kit::AddNode(s, "Menu", kit::At(kit::Left, {230.f, 0.f}, {380.f, 220.f}));
  out.moreGamesButton =
      Ref<Button>(kit::AddButton(&menu.transform(), "MoreGames", kit::At(kit::Top, {0.f, -36.f}, {380.f, 72.f}),
                                 "MORE GAMES", kit::Styled(kit::theme::kAccent), kit::SetActive(more.window, true)));
  out.fullscreenButton =
      Ref<Button>(kit::AddButton(&menu.transform(), "FullScreen", kit::At(kit::Bottom, {0.f, 36.f}, {380.f, 72.f}),
                                 "FULL-SCREEN PROMOTION", kit::Styled(kit::theme::kInfo, kit::theme::kBodySize),
                                 kit::Call(full, &FullscreenCrossPromotionHandler::OpenPromotion)));

  kit::AddLabel(s, "PauseCaption", kit::At(kit::Right, {-230.f, 190.f}, {380.f, 36.f}), "In the pause menu",
                kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  out.moreApps = promotion::AddMoreAppsControl(s, kit::At(kit::Right, {-230.f, 0.f}, {380.f, 330.f}));
  // Stored only now that out has its last field; a ref added to out below this line would be
  // missing from the handles.
  canvas.AddComponent<SceneHandles<PromoPreviewObjects>>().objects = out;
  return out;
}

void RegisterPromoPreviewScene() {
  // The lambda drops the returned refs, so after a load by name they are reached through the
  // canvas's SceneHandles.
  SceneManager::RegisterScene(kPromoPreviewScene, [](Scene&) { BuildPromoPreviewScene(); });
}

}  // namespace fr
