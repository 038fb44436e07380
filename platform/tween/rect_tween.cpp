#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween.h"

namespace fr {

namespace {

// The step response of a spring damped to half its critical value: it
// overshoots by about 16 % and has settled to a quarter of a per cent by the
// end. The small residue left at t = 1 is blended out along the way, so the
// curve ends exactly on 1.
float SpringResponse(float t) {
  constexpr float kZeta = 0.5f;
  constexpr float kOmega = 12.f;
  const float damped = kOmega * std::sqrt(1.f - kZeta * kZeta);
  const float decay = std::exp(-kZeta * kOmega * t);
  return 1.f - decay * (std::cos(damped * t) + (kZeta * kOmega / damped) * std::sin(damped * t));
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // also NaN
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    case Ease::Spring: return SpringResponse(t) + (1.f - SpringResponse(1.f)) * t;
  }
  return t;
}

void RectTween::Update() {
  if (destroyPending()) return;  // cancelled or replaced earlier this frame
  RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) {
    Destroy(*this);
    return;
  }
  elapsed_ += Time::unscaledDeltaTime();
  const float share = seconds > 0.f ? elapsed_ / seconds : 1.f;
  if (share < 1.f) {
    const float k = Evaluate(ease, share);
    rect->anchoredPosition = from + (to - from) * k;
    return;
  }
  rect->anchoredPosition = to;
  std::function<void()> done = std::move(onComplete);
  onComplete = nullptr;
  Destroy(*this);
  if (done) done();
}

RectTween& Tween::Move(RectTransform& rect, Vec2 target, float seconds, Ease ease, std::function<void()> onComplete) {
  Cancel(rect);
  RectTween& t = rect.gameObject().AddComponent<RectTween>();
  t.from = rect.anchoredPosition;
  t.to = target;
  t.seconds = seconds;
  t.ease = ease;
  t.onComplete = std::move(onComplete);
  if (!(seconds > 0.f)) t.Update();
  return t;
}

void Tween::Cancel(RectTransform& rect) {
  for (RectTween* t : rect.gameObject().GetComponents<RectTween>()) {
    t->onComplete = nullptr;
    Destroy(*t);
  }
}

bool Tween::IsTweening(const RectTransform& rect) {
  for (const RectTween* t : rect.gameObject().GetComponents<RectTween>())
    if (t->enabled()) return true;
  return false;
}

}  // namespace fr
