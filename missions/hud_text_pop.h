// A label that pops each time its text changes: its type jumps to popScale
// times its size and eases back over popSeconds of real time. The countdown
// ("1", "2", "3", "Go!") uses it. Needs a Text on the same object; main thread only.
#pragma once

#include <string>

#include "platform/engine.h"

namespace fr {

class HudTextPop : public Component {
 public:
  float popScale = 1.6f;
  float popSeconds = 0.25f;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // The label's resting type size (its size when the scene was built).
  float baseSize() const { return baseSize_; }

 private:
  void Apply();
  float baseSize_ = 0.f;
  std::string shown_;
  float left_ = 0.f;
};

}  // namespace fr
