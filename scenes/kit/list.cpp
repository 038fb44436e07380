#include "scenes/kit/list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/kit/widgets.h"

namespace fr::kit {

namespace {

// Places every item of LIST again: along the axis in order, wrapping into lines.
void Arrange(GameObject& list, const ListLayout& layout) {
  std::vector<RectTransform*> items;
  for (Transform* child : list.transform().children())
    if (RectTransform* rt = child->gameObject().GetComponent<RectTransform>()) items.push_back(rt);
  const bool horizontal = layout.axis == Axis::Horizontal;
  const size_t perLine =
      layout.wrapAfter > 0 ? static_cast<size_t>(layout.wrapAfter) : std::max<size_t>(items.size(), 1);
  const RectTransform* own = list.GetComponent<RectTransform>();
  const Vec2 area = own ? own->sizeDelta : Vec2{0.f};
  float lineStart = 0.f;  // distance of the current line from the list's start edge, across the axis
  for (size_t first = 0; first < items.size(); first += perLine) {
    const size_t last = std::min(first + perLine, items.size());
    float run = 0.f, thickness = 0.f;
    for (size_t i = first; i < last; ++i) {
      const Vec2 s = items[i]->sizeDelta;
      run += (horizontal ? s.x : s.y) + (i > first ? layout.spacing : 0.f);
      thickness = std::max(thickness, horizontal ? s.y : s.x);
    }
    const float along = horizontal ? area.x : area.y;
    float cursor = layout.align == ListAlign::Center ? (along - run) * 0.5f : 0.f;
    for (size_t i = first; i < last; ++i) {
      RectTransform& rt = *items[i];
      const Vec2 s = rt.sizeDelta;
      const float len = horizontal ? s.x : s.y;
      // Items hang from the list's top-left corner: x grows right, y grows down.
      rt.anchorMin = rt.anchorMax = TopLeft;
      rt.pivot = {0.5f, 0.5f};
      if (horizontal)
        rt.anchoredPosition = {cursor + len * 0.5f, -(lineStart + thickness * 0.5f)};
      else
        rt.anchoredPosition = {lineStart + thickness * 0.5f, -(cursor + len * 0.5f)};
      if (layout.align == ListAlign::Center && layout.wrapAfter <= 0) {
        // A single centred line sits in the middle across the axis too.
        if (horizontal)
          rt.anchoredPosition.y = -area.y * 0.5f;
        else
          rt.anchoredPosition.x = area.x * 0.5f;
      }
      cursor += len + layout.spacing;
    }
    lineStart += thickness + layout.lineSpacing;
  }
}

}  // namespace

List AddList(Transform* parent, std::string name, const Place& place, const ListLayout& layout) {
  GameObject& list = AddNode(parent, std::move(name), place);
  return List(Ref<GameObject>(list), layout);
}

Transform* List::transform() const {
  GameObject* o = root_.Get();
  return o ? &o->transform() : nullptr;
}

GameObject* List::Add(std::string name, Vec2 size) {
  GameObject* list = root_.Get();
  if (!list) return nullptr;
  GameObject& item = AddNode(&list->transform(), std::move(name), At(TopLeft, {0.f, 0.f}, size));
  Arrange(*list, layout_);
  return &item;
}

}  // namespace fr::kit
