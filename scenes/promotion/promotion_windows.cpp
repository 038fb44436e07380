/*
 * Builds three forms of a cross-promotion page: a window over a given canvas, a small control
 * inside another panel, and a full-screen page on its own canvas. Each adds a handler component
 * first, then creates the parts and stores refs to them in the handler's fields; AddPicture does
 * this for the picture and its note. In the two forms with a window, the handler sits on a parent
 * of that window, so hiding the window leaves the handler's object active. The small control has
 * no separate window and names its own root as PromoWindow.
 */
#include "scenes/promotion/promotion_windows.h"

#include "scenes/kit.h"

namespace fr::promotion {

namespace {

// The picture and, in the same place, the note shown while there is none.
// Returns the picture.
Image& AddPicture(CrossPromotionPage& page, Transform* parent, const kit::Place& place) {
  // The note's panel stays active and the picture starts switched off, so a new page shows the
  // note. Both use PLACE, so the page's layout does not shift when one gives way to the other.
  GameObject& nothing = kit::AddPanel(parent, "NothingToShow", place, {0.f, 0.f, 0.f, 0.35f});
  kit::AddLabel(&nothing.transform(), "Note", kit::Fill(12.f), kNothingToShowText,
                kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  Image& picture = kit::AddImage(parent, "PromoImage", place, Color::White());
  picture.cornerRadius = 8.f;
  picture.gameObject().SetActive(false);
  // PAGE is taken as the type both handlers share, which lets one helper fill these fields for the
  // window, the control and the full-screen page.
  page.NothingToShow = Ref<GameObject>(nothing);
  page.PromoImage = Ref<Image>(picture);
  return picture;
}

}  // namespace

// Two nested objects are needed: root carries the handler and stays on, while window is what the
// buttons switch. With the handler on window, the SetActive(false) at the end would keep it from
// starting with the scene.
MoreGamesWindow AddMoreGamesWindow(Transform* canvas) {
  GameObject& root = kit::AddNode(canvas, "MoreGames", kit::Fill());
  SelfCrossPromotionHandler& page = root.AddComponent<SelfCrossPromotionHandler>();
  GameObject& window = kit::AddNode(&root.transform(), "Window", kit::Fill());
  kit::AddFullScreenImage(&window.transform(), "Backdrop", kit::theme::kBackdrop, true);
  const Vec2 size{720.f, 560.f};
  GameObject& panel = kit::AddPanel(&window.transform(), "Panel", kit::Fitted(size), kit::theme::kPanelSolid, 18.f);
  Transform* p = &panel.transform();
  kit::AddLabel(p, "Title", kit::At(kit::Top, {0.f, -44.f}, {size.x - 48.f, 52.f}), kMoreGamesTitle,
                kit::Bold(kit::theme::kHeadingSize, kit::theme::kAccent));
  // 576 by 324 is 16:9, the same shape as the other two pages' pictures.
  AddPicture(page, p, kit::At(kit::Center, {0.f, 14.f}, {576.f, 324.f}));
  // PLAY and CLOSE are 200 wide with centres 230 apart, which leaves a gap of 30 between them,
  // centred in the panel.
  page.PlayBtn = Ref<Button>(kit::AddButton(p, "PlayBtn", kit::At(kit::Bottom, {-115.f, 56.f}, {200.f, 64.f}), "PLAY",
                                            kit::Styled(kit::theme::kGo)));
  page.OkBtn = Ref<Button>(kit::AddButton(p, "OkBtn", kit::At(kit::Bottom, {115.f, 56.f}, {200.f, 64.f}), "CLOSE", {},
                                          kit::SetActive(Ref<GameObject>(window), false)));
  page.PromoWindow = Ref<GameObject>(window);
  window.AddComponent<BackHandler>();  // the back key closes it, as OK
  window.SetActive(false);
  return {Ref<SelfCrossPromotionHandler>(page), Ref<GameObject>(window), page.PlayBtn, page.OkBtn};
}

Ref<SelfCrossPromotionHandler> AddMoreAppsControl(Transform* parent, const kit::Place& place) {
  GameObject& root = kit::AddPanel(parent, "MoreApps", place, kit::theme::kPanel);
  SelfCrossPromotionHandler& page = root.AddComponent<SelfCrossPromotionHandler>();
  Transform* r = &root.transform();
  // Leaves 12 at each side and keeps the picture 16:9. A place 420 wide gives a picture 396 wide
  // and 396 * 9 / 16 = 222.75 high; its centre then lies 12 + 111.375 = 123.375 below the top
  // edge.
  const float pictureHeight = (place.size.x - 24.f) * 9.f / 16.f;
  AddPicture(page, r, kit::At(kit::Top, {0.f, -12.f - pictureHeight * 0.5f}, {place.size.x - 24.f, pictureHeight}));
  page.PlayBtn =
      Ref<Button>(kit::AddButton(r, "PlayBtn", kit::At(kit::Bottom, {0.f, 36.f}, {place.size.x - 24.f, 52.f}), "PLAY",
                                 kit::Styled(kit::theme::kGo, kit::theme::kBodySize)));
  page.PromoWindow = Ref<GameObject>(root);
  return Ref<SelfCrossPromotionHandler>(page);
}

// The handler goes on the canvas itself, so it stays active while the window below it is hidden.
FullscreenPromotionWindow AddFullscreenPromotion(int sortingOrder) {
  GameObject& canvas = kit::AddCanvas("CrossPromotionFullScreen", sortingOrder);
  FullscreenCrossPromotionHandler& page = canvas.AddComponent<FullscreenCrossPromotionHandler>();
  GameObject& window = kit::AddNode(&canvas.transform(), "Window", kit::Fill());
  kit::AddFullScreenImage(&window.transform(), "Backdrop", {0.02f, 0.03f, 0.05f, 0.94f}, true);
  // The picture and PLAY scale with this fitted block, whereas the backdrop fills the window and
  // CLOSE hangs on the safe area, so it keeps to the screen's corner and not to the block's.
  GameObject& block = kit::AddNode(&window.transform(), "Page", kit::Fitted({1280.f, 720.f}));
  Transform* b = &block.transform();
  AddPicture(page, b, kit::At(kit::Center, {0.f, 40.f}, {896.f, 504.f}));
  page.PlayBtn = Ref<Button>(kit::AddButton(b, "PlayBtn", kit::At(kit::Bottom, {0.f, 64.f}, {300.f, 64.f}), "PLAY",
                                            kit::Styled(kit::theme::kGo)));
  GameObject& safe = kit::AddSafeArea(&window.transform());
  Button& close =
      kit::AddButton(&safe.transform(), "Close", kit::At(kit::TopRight, {-80.f, -36.f}, {150.f, 56.f}), "CLOSE", {},
                     kit::Call(Ref<FullscreenCrossPromotionHandler>(page),
                               &FullscreenCrossPromotionHandler::CloseFullscreenCrosspormotion));
  page.PromoWindow = Ref<GameObject>(window);
  // The back key goes through the same handler method as CLOSE, so the component's closing delay
  // holds for both; hiding the window directly would skip it.
  window.AddComponent<BackHandler>().onBack.AddListener(kit::Call(
      Ref<FullscreenCrossPromotionHandler>(page), &FullscreenCrossPromotionHandler::CloseFullscreenCrosspormotion));
  window.SetActive(false);
  const FullscreenPromotionWindow out{Ref<FullscreenCrossPromotionHandler>(page), Ref<GameObject>(window), page.PlayBtn,
                                      Ref<Button>(close)};
  // CreateRunObjects keeps just the handler from the returned value, so the window and buttons are
  // found later through these handles.
  canvas.AddComponent<SceneHandles<FullscreenPromotionWindow>>().objects = out;
  return out;
}

}  // namespace fr::promotion
