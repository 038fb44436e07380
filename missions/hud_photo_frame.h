// Fits the speed-camera photo's frame round the player vehicle's photo camera,
// which draws into its own part of the screen: each time the frame is switched
// on, its rectangle takes that camera's viewport, and CAPTION (the photo's
// reward line, a separate object) is put just below it. Without a vehicle or a
// photo camera the frame keeps its last place. Main thread only.
#pragma once

#include "platform/engine.h"

namespace fr {

class HudPhotoFrame : public Component {
 public:
  Ref<GameObject> caption;
  float captionGap = 50.f;  // canvas units from the view's lower edge to the caption's centre

  void OnEnable() override;
};

}  // namespace fr
