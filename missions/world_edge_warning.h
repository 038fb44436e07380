// The message that turns the player back at the edge of the world: shown
// while the player car is within warnWithin metres of a side of the drivable
// bounds and heading out through it, or beyond the bounds. The scene gives the
// bounds (where its barrier stands) and the message. Main thread only.
#pragma once

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class WorldEdgeWarning : public Component, public SceneFieldOwner {
 public:
  // The edge as the maps draw it.
  static constexpr Color kEdgeColor{1.f, 0.28f, 0.22f, 1.f};

  SceneRef<GameObject> message{this, "message"};
  Vec2 min{0.f}, max{0.f};  // the drivable bounds, world x and z
  float warnWithin = 60.f;  // metres
  // How squarely the car must face the edge (the cosine of the angle).
  float facing = 0.3f;

  // Whether a car at P (world x, z) facing FORWARD (x, z) is told to turn back.
  bool Warns(Vec2 p, Vec2 forward) const;
  void LateUpdate() override;
};

}  // namespace fr
