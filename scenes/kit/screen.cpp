/*
 * Builds a screen's outer frame: the canvas object comes first, and the safe area, full-screen
 * images and toast anchor are then hung as placed nodes under the transform the caller passes in.
 */
#include "scenes/kit/screen.h"

#include <utility>

#include "platform/toast.h"
#include "scenes/kit/widgets.h"

namespace fr::kit {

GameObject& AddCanvas(std::string name, int sortingOrder, Transform* parent) {
  GameObject& o = GameObject::Create(std::move(name), parent);
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& AddSafeArea(Transform* canvas, std::string name, float margin) {
  // With the default margin of 16, a 1280 x 720 canvas leaves 1248 x 688 for the controls.
  return AddNode(canvas, std::move(name), Fill(margin));
}

Image& AddFullScreenImage(Transform* parent, std::string name, Color color, bool blocksPointer) {
  GameObject& o = AddNode(parent, std::move(name), Fill());
  // A full-screen surface reaches under a notch; what stands on it keeps clear.
  if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->ignoresSafeArea = true;
  Image& img = o.AddComponent<Image>();
  img.color = color;
  img.raycastTarget = blocksPointer;
  return img;
}

void AddToastAnchor(Transform* canvas, const Place& place) {
  GameObject& o = AddNode(canvas, "Toast Anchor", place);
  o.AddComponent<ToastAnchor>();
}

}  // namespace fr::kit
