/*
 * Compares the clamped quality level with the last one applied and switches the gathered renderers
 * when the two differ.
 */
#include "settings/quality_shown.h"

#include <algorithm>

namespace fr {

void QualityShown::Update() {
  // A level outside 0 to 2 counts as the nearer end.
  const int level = std::clamp(QualitySettings::GetQualityLevel(), 0, 2);
  if (gathered_ && level == appliedLevel_) return;
  if (!gathered_) {
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderers_.emplace_back(*r);
    gathered_ = true;
  }
  appliedLevel_ = level;
  const bool shown = level >= minLevel;
  for (const Ref<MeshRenderer>& ref : renderers_)
    if (MeshRenderer* r = ref.Get()) r->SetEnabled(shown);
}

}  // namespace fr
