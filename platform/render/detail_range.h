// Draws the small things of the world (furniture, ledges, planting) only
// near the camera: each renderer under this object is on while the nearest
// point of its bounds lies within `share` of the quality level's draw
// distance from the main camera, and off beyond, so LOW draws less of them
// than HIGH. Checked a few times a second; a renderer switched off costs
// nothing a frame. Main thread only.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"

namespace fr {

class DetailRange : public Component {
 public:
  float share = 0.6f;           // of QualityProfile::drawDistance
  float checkInterval = 0.25f;  // real seconds between checks

  void Update() override;

 private:
  std::vector<Ref<MeshRenderer>> renderers_;  // gathered at the first check
  bool gathered_ = false;
  float nextCheck_ = 0.f;
};

}  // namespace fr
