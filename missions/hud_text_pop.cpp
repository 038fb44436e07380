#include "missions/hud_text_pop.h"

#include <algorithm>

#include "platform/ui.h"

namespace fr {

void HudTextPop::Awake() {
  if (const Text* t = GetComponent<Text>()) baseSize_ = t->fontSize;
}

void HudTextPop::OnEnable() {
  shown_.clear();  // the first text after showing pops too
  Update();
}

void HudTextPop::Update() {
  Text* t = GetComponent<Text>();
  if (!t) return;
  if (t->text != shown_) {
    shown_ = t->text;
    left_ = std::max(popSeconds, 0.f);
  } else {
    left_ = std::max(0.f, left_ - Time::unscaledDeltaTime());
  }
  Apply();
}

void HudTextPop::Apply() {
  Text* t = GetComponent<Text>();
  if (!t || baseSize_ <= 0.f) return;
  const float k = popSeconds > 0.f ? left_ / popSeconds : 0.f;
  // Ease out: quick to shrink at first, settling gently.
  t->fontSize = baseSize_ * (1.f + (popScale - 1.f) * k * k);
}

}  // namespace fr
