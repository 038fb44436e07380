// The full-screen cross-promotion as the ad facade opens it: implemented by
// FullscreenCrossPromotionHandler, which the facade finds in the loaded
// scenes. Main thread only.
#pragma once

namespace fr {

class FullscreenPromotion {
 public:
  virtual ~FullscreenPromotion() = default;
  // Opens the promotion over the screens (nothing when it has no app to show).
  virtual void OpenPromotion() = 0;
  // True when the page has an app to show (an empty page opens nothing).
  virtual bool showsApp() const = 0;
};

}  // namespace fr
