// Keeps the HUD's minimap on the player: it turns with the car and shows the
// mission start rings, the speed cameras, the diamonds near the car and,
// during a mission, the active checkpoint. Start rings (outside a mission)
// and the active checkpoint stay on the map's rim, pointing the way, when they
// are farther than the map reaches, so a player can always find the next
// goal. Main thread only; refreshes after every frame.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class MinimapFeed : public Component, public SceneFieldOwner {
 public:
  static constexpr Color kStartColor{1.f, 0.62f, 0.1f, 1.f};
  static constexpr Color kCheckpointColor{0.3f, 1.f, 0.4f, 1.f};
  static constexpr Color kFinishColor{1.f, 0.3f, 0.3f, 1.f};
  static constexpr Color kCameraColor{0.85f, 0.3f, 1.f, 1.f};
  static constexpr Color kDiamondColor{0.4f, 0.85f, 1.f, 1.f};

  SceneRef<MiniMap> map{this, "map"};
  // Diamonds farther than this many map ranges are left off.
  float diamondReach = 1.f;

  void LateUpdate() override;

 private:
  // The world's speed cameras and diamonds, gathered once (they never move).
  void Gather();
  bool gathered_ = false;
  std::vector<Ref<GameObject>> cameras_;
  std::vector<Ref<GameObject>> diamonds_;
};

}  // namespace fr
