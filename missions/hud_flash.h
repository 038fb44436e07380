// A full-screen flash that fades out on its own, in real time, while its object
// stays switched on: the speed-camera flash stays on for as long as the photo
// is shown, and a lasting white veil would wash the photo out. Each time the
// object is switched on the flash starts again at full strength. Needs an
// Image on the same object. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class HudFlash : public Component {
 public:
  float peakAlpha = 0.8f;     // the image's alpha as the flash starts
  float fadeSeconds = 0.35f;  // real seconds from the peak to invisible

  void OnEnable() override;
  void Update() override;

 private:
  float left_ = 0.f;  // real seconds of the fade still to run; 0 = invisible
  void Apply();
};

}  // namespace fr
