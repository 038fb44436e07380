/*
 * Pairs each beam image with the start point of the same index, projects the ring's foot and a
 * point straight above it onto the screen, and stretches the image between the two. Images without
 * a ring, too near or behind the camera are switched off.
 */
#include "missions/start_beacons.h"

#include <algorithm>
#include <cmath>

#include "missions/mission_holders.h"
#include "platform/render.h"

namespace fr {

void StartBeacons::LateUpdate() {
  const MissionStartPointHolder* points = MissionStartPointHolder::Instance();
  const Camera* cam = Camera::main();
  const Canvas* c = canvas.Get();
  const float scale = c ? CanvasScaleFactor(CurrentScreenSize(), c->referenceResolution) : 1.f;
  for (size_t i = 0; i < beams.size(); ++i) {
    Image* beam = beams[i].Get();
    if (!beam) continue;
    const GameObject* ring =
        points && i < points->MissionStartPoints.size() ? points->MissionStartPoints[i].Get() : nullptr;
    bool shown = false;
    if (ring && ring->activeInHierarchy() && cam && scale > 0.f) {
      const Vec3 base = ring->transform().position();
      const float dist = glm::length(base - cam->transform().position());
      const Vec3 b = cam->WorldToScreenPoint(base), t = cam->WorldToScreenPoint(base + Vec3{0.f, height, 0.f});
      // At the default distances a ring 115 m off gives (115 - 70) / 90 = 0.5, so an opacity of
      // 0.35. The floor of 1 prevents a division by zero when both distances are equal.
      const float k = std::clamp((dist - fadeFrom) / std::max(fullFrom - fadeFrom, 1.f), 0.f, 1.f);
      if (k > 0.f && b.z > 0.f && t.z > 0.f && std::isfinite(b.x) && std::isfinite(t.y)) {
        const float tall = std::abs(t.y - b.y);
        // A beam 520 pixels tall is 28 wide by default; one 52 tall would be 2.8 and is raised to
        // 6.
        const float wide = std::max(minPixels, tall * widthMetres / height);
        RectTransform* rt = beam->GetComponent<RectTransform>();
        if (rt) {
          rt->anchorMin = rt->anchorMax = {0.f, 0.f};
          rt->pivot = {0.5f, 0.f};
          // Screen pixels are divided by the canvas scale because the rectangle is laid out in
          // canvas units from the lower left corner.
          rt->anchoredPosition = Vec2{b.x, std::min(b.y, t.y)} / scale;
          rt->sizeDelta = Vec2{wide, std::max(tall, 1.f)} / scale;
        }
        beam->color.a = strength * k;
        shown = true;
      }
    }
    if (beam->gameObject().activeSelf() != shown) beam->gameObject().SetActive(shown);
  }
}

}  // namespace fr
