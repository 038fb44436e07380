// The frame of a screen: its canvas, the safe area controls keep inside,
// full-screen images (fades, flashes, backdrops) and where toasts show.
// Main thread only, while a scene is built.
#pragma once

#include <string>

#include "platform/ui.h"
#include "scenes/kit/place.h"
#include "scenes/kit/theme.h"

namespace fr::kit {

// A canvas root laid out against 1280 x 720; a higher SORTINGORDER draws on top.
GameObject& AddCanvas(std::string name, int sortingOrder, Transform* parent = nullptr);
// The whole canvas inset by MARGIN: place controls in it so they keep clear of
// the window's edges at every shape from 4:3 to 21:9.
GameObject& AddSafeArea(Transform* canvas, std::string name = "Safe Area", float margin = theme::kSafeMargin);
// An image over the whole parent. It lets pointer hits through unless BLOCKSPOINTER.
Image& AddFullScreenImage(Transform* parent, std::string name, Color color, bool blocksPointer = false);
// Toasts of this scene show at PLACE (an anchor and offset of the window);
// without one they show at the bottom centre.
void AddToastAnchor(Transform* canvas, const Place& place);

}  // namespace fr::kit
