/*
 * Gathers the child renderers once, then at timed checks switches those whose state no longer fits
 * their distance.
 */
#include "platform/render/detail_range.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/quality.h"

namespace fr {

void DetailRange::Update() {
  const float now = Time::unscaledTime();
  if (gathered_ && now < nextCheck_) return;
  nextCheck_ = now + checkInterval;
  if (!gathered_) {
    // Renderers added under this object later are not picked up.
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderers_.emplace_back(*r);
    gathered_ = true;
  }
  const Camera* cam = Camera::main();
  if (!cam) return;
  const Vec3 eye = cam->transform().position();
  const float range = QualityProfileFor(QualitySettings::GetQualityLevel()).drawDistance * share;
  for (const Ref<MeshRenderer>& ref : renderers_) {
    MeshRenderer* r = ref.Get();
    if (!r) continue;
    const Bounds b = r->worldBounds();
    // An eye inside the box clamps to itself, distance 0; with x from 2 to 5, an eye at 9 gives 5.
    const Vec3 nearest = glm::clamp(eye, b.min, b.max);
    const bool near = glm::distance(nearest, eye) <= range;
    if (r->enabled() != near) r->SetEnabled(near);
  }
}

}  // namespace fr
