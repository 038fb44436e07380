/*
 * Drives the rating dialog: OpenRateUs resets it to five filled stars with Submit offered, Rate
 * redraws the stars and picks the button, and only Submit saves the flag that stops OpenRateUs
 * from opening it again.
 */
#include "frontend/rate_us.h"

#include <algorithm>

#include "kernel/store_links.h"
#include "platform/prefs.h"

namespace fr {

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void RateUs::Awake() { ClaimInstance(this, InstancePolicy::NewestWins); }

void RateUs::OpenRateUs() {
  if (PlayerPrefs::GetInt(kRateUsKey, 0) != 0) return;
  Show(MainPanel, true);
  FillStars(kStarCount);
  Show(SubmitButton, true);
  Show(ThanksButton, false);
}

void RateUs::Rate(int n) {
  n = std::clamp(n, 0, kStarCount);
  FillStars(n);
  // One button shows at a time: 3 stars give Thanks, 4 give Submit.
  const bool high = n >= kHighRating;
  Show(SubmitButton, high);
  Show(ThanksButton, !high);
}

void RateUs::FillStars(int n) {
  // With n = 3, indices 0 to 2 are filled and 3 and 4 empty.
  for (int i = 0; i < kStarCount; ++i)
    if (Button* b = Stars[static_cast<size_t>(i)].Get())
      if (Image* img = b->GetComponent<Image>()) img->texture = i < n ? FilledStar : star;
}

void RateUs::Thanks() { Close(); }
void RateUs::Close() { Show(MainPanel, false); }

void RateUs::Submit() {
  Close();
  Application::OpenURL(StoreLinks::AppPage());
  PlayerPrefs::SetInt(kRateUsKey, 1);
}

}  // namespace fr
