// Lays the canvases out against their reference resolution and answers
// pointer hits from the same layout.
#include <algorithm>
#include <cmath>

#include "platform/ui.h"
#include "platform/ui/ui_system.h"

namespace fr {

float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution) {
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || screenSize.x <= 0.f || screenSize.y <= 0.f)
    return 1.f;
  const float lw = std::log2(screenSize.x / referenceResolution.x);
  const float lh = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2((lw + lh) * 0.5f);
}

UiRect LayoutChildRect(const RectTransform* rt, const UiRect& parent) {
  if (!rt) return parent;
  const Vec2 psize = parent.size();
  const Vec2 amin = parent.min + rt->anchorMin * psize;
  const Vec2 amax = parent.min + rt->anchorMax * psize;
  const Vec2 size = (amax - amin) + rt->sizeDelta;
  const Vec2 pivotPos = amin + (amax - amin) * rt->pivot + rt->anchoredPosition;
  UiRect r{pivotPos - size * rt->pivot, pivotPos + size * (Vec2{1.f} - rt->pivot)};
  // Scale about the pivot.
  const Vec2 s{rt->localScale.x, rt->localScale.y};
  if (s != Vec2{1.f}) {
    r.min = pivotPos + (r.min - pivotPos) * s;
    r.max = pivotPos + (r.max - pivotPos) * s;
    if (r.min.x > r.max.x) std::swap(r.min.x, r.max.x);
    if (r.min.y > r.max.y) std::swap(r.min.y, r.max.y);
  }
  return r;
}

namespace {

bool TakesHits(const GameObject& o) {
  for (const auto& c : o.components()) {
    const Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* img = dynamic_cast<const Image*>(comp)) {
      if (img->raycastTarget) return true;
    } else if (auto* txt = dynamic_cast<const Text*>(comp)) {
      if (txt->raycastTarget) return true;
    } else if (auto* p = dynamic_cast<const Panel*>(comp)) {
      if (p->raycastTarget) return true;
    } else if (dynamic_cast<const Button*>(comp) || dynamic_cast<const HoldButton*>(comp) ||
               dynamic_cast<const Slider*>(comp) || dynamic_cast<const Toggle*>(comp) ||
               dynamic_cast<const DragArea*>(comp)) {
      return true;
    }
  }
  return false;
}

// Where a subtree's local units land in the canvas: canvas = origin + local * factor.
// The factor is 1 until a scaleToFit element shrinks its subtree.
struct Frame {
  Vec2 origin{0.f};
  float factor = 1.f;
};

// The shrink factor of a scaleToFit element of SIZE inside PARENT (both in the same units).
float FitFactor(Vec2 size, Vec2 parent) {
  if (size.x <= 0.f || size.y <= 0.f) return 1.f;
  return std::min({1.f, parent.x / size.x, parent.y / size.y});
}

// PARENTRECT is in the parent's local units; rectangles end in window pixels.
void Walk(GameObject& o, Canvas& canvas, const UiRect& parentRect, Frame frame, float scale, int depth,
          bool includeHidden, std::vector<UiElement>& out) {
  if (!includeHidden && !o.activeInHierarchy()) return;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  UiRect r = LayoutChildRect(rt, parentRect);
  UiRect local = r;  // the rectangle its children lay out in
  if (rt && rt->scaleToFit) {
    const float f = FitFactor(r.size(), parentRect.size());
    if (f < 1.f) {
      // Shrink about the pivot, then give the children a frame that maps the
      // element's own unshrunk rectangle onto the shrunk one.
      const Vec2 pivotPos = r.min + r.size() * rt->pivot;
      const UiRect shrunk{pivotPos + (r.min - pivotPos) * f, pivotPos + (r.max - pivotPos) * f};
      local = {{0.f, 0.f}, r.size()};
      frame = {frame.origin + shrunk.min * frame.factor, frame.factor * f};
      r = {{0.f, 0.f}, r.size()};
    }
  }
  auto toPixels = [&](Vec2 p) { return (frame.origin + p * frame.factor) * scale; };
  UiElement e;
  e.object = &o;
  e.canvas = &canvas;
  e.rect = {toPixels(r.min), toPixels(r.max)};
  e.scale = scale * frame.factor;
  e.raycastTarget = TakesHits(o);
  e.depth = depth;
  out.push_back(e);
  for (Transform* child : o.transform().children())
    Walk(child->gameObject(), canvas, local, frame, scale, depth + 1, includeHidden, out);
}

// FULL, a canvas's rectangle in its own units, less the screen's insets.
UiRect SafeRect(const UiRect& full, float scale) {
  const Screen::Insets in = Screen::safeAreaInsets();
  const Vec2 most = full.size() * 0.4f;
  return {{full.min.x + std::min(in.left / scale, most.x), full.min.y + std::min(in.bottom / scale, most.y)},
          {full.max.x - std::min(in.right / scale, most.x), full.max.y - std::min(in.top / scale, most.y)}};
}

}  // namespace

std::vector<UiElement> LayoutInterface(Vec2 screenSize, bool includeHidden) {
  std::vector<Canvas*> roots;
  const UiSystem* ui = includeHidden ? nullptr : UiSystem::Find();
  const std::vector<Canvas*> found = ui ? std::vector<Canvas*>() : FindObjectsOfType<Canvas>(includeHidden);
  for (Canvas* c : ui ? ui->canvases() : found) {
    if (!includeHidden && !c->isActiveAndEnabled()) continue;
    const Transform* p = c->transform().parent();
    bool nested = false;
    for (; p; p = p->parent())
      if (p->gameObject().GetComponent<Canvas>()) nested = true;
    if (!nested) roots.push_back(c);
  }
  // By sorting order, then in the order they were made.
  std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->id().generation < b->id().generation;
  });
  std::vector<UiElement> out;
  for (Canvas* c : roots) {
    const float scale = CanvasScaleFactor(screenSize, c->referenceResolution);
    const UiRect full{{0.f, 0.f}, screenSize / scale};
    const UiRect safe = SafeRect(full, scale);
    GameObject& o = c->gameObject();
    // The canvas itself always covers the window.
    UiElement e;
    e.object = &o;
    e.canvas = c;
    e.rect = {{0.f, 0.f}, screenSize};
    e.scale = scale;
    e.raycastTarget = TakesHits(o);
    out.push_back(e);
    for (Transform* child : o.transform().children()) {
      const RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
      Walk(child->gameObject(), *c, rt && rt->ignoresSafeArea ? full : safe, Frame{}, scale, 1, includeHidden, out);
    }
  }
  return out;
}

Vec2 CurrentScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

std::optional<UiRect> ScreenRectOf(const GameObject& object) {
  for (const UiElement& e : LayoutInterface(CurrentScreenSize()))
    if (e.object == &object) return e.rect;
  return std::nullopt;
}

}  // namespace fr
