// Keeps the renderers under its object on only at the graphics quality level
// minLevel and above (0 LOW, 1 MEDIUM, 2 HIGH), and follows a change of the
// level on the next frame: for scenery that LOW leaves out to keep its frame
// rate. Renderers added under the object after its first frame are not
// followed. Main thread only.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/render.h"
#include "settings/graphics_quality.h"

namespace fr {

class QualityShown : public Component {
 public:
  int minLevel = GraphicsQuality::kMedium;

  void Start() override { Update(); }
  void Update() override;

 private:
  std::vector<Ref<MeshRenderer>> renderers_;  // gathered at the first frame
  bool gathered_ = false;
  int appliedLevel_ = -1;  // the level the renderers were last switched for
};

}  // namespace fr
