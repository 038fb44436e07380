/*
 * Drives a loading screen from two independent sources. A repeating timer lights the animation
 * frames, while FollowLoad polls the load operation once a frame and passes its progress through
 * LoadShare and PercentText to the widgets.
 */
#include "frontend/loading_display.h"

#include <algorithm>
#include <cmath>

namespace fr {

float LoadShare(float engineProgress) {
  // NaN is the one value unequal to itself. std::clamp would let it through, leaving PercentText
  // nothing valid to round.
  if (!(engineProgress == engineProgress)) return 0.f;  // NaN
  return std::clamp(engineProgress / 0.9f, 0.f, 1.f);
}

// A share of 0.125 is 12.5 and gives "12 %"; 0.375 is 37.5 and gives "38 %".
std::string PercentText(float share) {
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  const long whole = std::lrint(std::nearbyint(std::clamp(share, 0.f, 1.f) * 100.f));
  return std::to_string(whole) + " %";
}

void LoadingDisplay::Start() { InvokeRepeating(&LoadingDisplay::StartLoading, kFirstFrameDelay, kAnimationPeriod); }

void LoadingDisplay::StartLoading() {
  for (const Ref<Image>& frame : loadingImages)
    if (Image* img = frame.Get()) img->gameObject().SetActive(false);
  StartCoroutine(Loading());
}

Routine LoadingDisplay::Loading() {
  for (size_t i = 0; i < loadingImages.size(); ++i) {
    co_await WaitForSeconds{kFrameInterval};
    if (Image* img = loadingImages[i].Get()) img->gameObject().SetActive(true);
  }
}

void LoadingDisplay::ShowProgress(float engineProgress) {
  const float share = LoadShare(engineProgress);
  if (Slider* bar = loadingBar.Get()) bar->SetValueWithoutNotify(share);
  if (Text* text = loadingText.Get()) text->text = PercentText(share);
}

}  // namespace fr

namespace fr {

Routine LoadingDisplay::FollowLoad(std::shared_ptr<AsyncOperation> op, bool callOnReady) {
  while (!op->isDone()) {
    ShowProgress(op->progress());
    // Repeats on each frame while the load is held, so an OnReady override must tolerate many
    // calls.
    if (callOnReady && op->progress() >= 0.9f) OnReady(*op);
    co_await NextFrame{};
  }
}

}  // namespace fr
