// Beacons over the start rings, seen from across the city: a tall column of
// light at each start ring that is out, drawn over the picture where the
// world's own beam is too far off to be drawn. Each column is an interface
// image the scene gives (one a start point, in the start point holder's
// order) that this places every frame through the main camera; it fades in
// with the distance, so close by only the world's beam shows. Main thread only.
#pragma once

#include "kernel/mission_table.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class StartBeacons : public Component, public SceneFieldOwner {
 public:
  SceneRef<Canvas> canvas{this, "canvas"};  // the beams' canvas (for its scale)
  SceneRefs<Image, kMissionCount> beams{this, "beams"};
  float height = 260.f;      // metres from the ring up
  float widthMetres = 14.f;  // across, drawn at least minPixels wide
  float minPixels = 6.f;
  float fadeFrom = 70.f;   // metres: no beacon closer than this
  float fullFrom = 160.f;  // metres: full strength from here on
  float strength = 0.7f;   // the column's opacity at full strength

  void LateUpdate() override;
};

}  // namespace fr
