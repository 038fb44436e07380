/*
 * Translates a Place into anchors, position and size, writing the same fields in both branches so
 * a second call fully replaces the first.
 */
#include "scenes/kit/place.h"

#include "platform/ui.h"

namespace fr::kit {

void ApplyPlace(RectTransform& rt, const Place& place) {
  rt.pivot = {0.5f, 0.5f};
  if (place.stretch) {
    rt.anchorMin = {0.f, 0.f};
    rt.anchorMax = {1.f, 1.f};
    rt.anchoredPosition = {0.f, 0.f};
    rt.sizeDelta = {-2.f * place.margin, -2.f * place.margin};
  } else {
    rt.anchorMin = rt.anchorMax = place.anchor;
    rt.anchoredPosition = place.offset;
    rt.sizeDelta = place.size;
  }
  // A stretched element already follows its parent, so fit is ignored for it.
  rt.scaleToFit = place.fit && !place.stretch;
}

}  // namespace fr::kit
