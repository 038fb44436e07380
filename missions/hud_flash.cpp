#include "missions/hud_flash.h"

#include <algorithm>

#include "platform/ui.h"

namespace fr {

void HudFlash::OnEnable() {
  left_ = std::max(fadeSeconds, 0.f);
  Apply();
}

void HudFlash::Update() {
  if (left_ <= 0.f) return;
  // Real time: the photo sets the time scale to 0 and the flash must still fade.
  left_ = std::max(0.f, left_ - Time::unscaledDeltaTime());
  Apply();
}

void HudFlash::Apply() {
  Image* img = GetComponent<Image>();
  if (!img) return;
  img->color.a = fadeSeconds > 0.f ? peakAlpha * (left_ / fadeSeconds) : 0.f;
}

}  // namespace fr
