// The promotion windows on the screen kit, for the main menu's and the pause
// menu's builders: each puts its promotion component on an object that stays
// active (so it starts with the scene and fetches its descriptor) and fills
// every field the component needs. Until an app is chosen the page says
// there are no games to show. Main thread only, while a scene is built.
#pragma once

#include "platform/engine.h"
#include "promotion/fullscreen_cross_promotion_handler.h"
#include "promotion/self_cross_promotion_handler.h"
#include "scenes/kit/place.h"

namespace fr::promotion {

inline constexpr const char* kMoreGamesTitle = "MORE GAMES";
inline constexpr const char* kNothingToShowText = "No games to show right now";

struct MoreGamesWindow {
  Ref<SelfCrossPromotionHandler> handler;
  Ref<GameObject> window;  // built hidden: the menu's "More games" button switches it on
  Ref<Button> play, close;
};

// The full-screen promotion's parts, also left on its canvas (FindSceneHandles).
struct FullscreenPromotionWindow {
  Ref<FullscreenCrossPromotionHandler> handler;
  Ref<GameObject> window;  // built hidden: the handler opens it
  Ref<Button> play, close;
};

// The main menu's "More games" window over CANVAS: a modal panel with the
// chosen app's picture, PLAY (its store page) and OK (closes the window).
MoreGamesWindow AddMoreGamesWindow(Transform* canvas);

// The pause menu's more-apps control at PLACE: the picture with PLAY under it.
Ref<SelfCrossPromotionHandler> AddMoreAppsControl(Transform* parent, const kit::Place& place);

// The full-screen promotion on a canvas of its own above the scene's screens,
// closed until the ad facade opens it (OpenPromotion); CLOSE closes it after
// the component's delay.
FullscreenPromotionWindow AddFullscreenPromotion(int sortingOrder = 200);

}  // namespace fr::promotion
