// The showroom's polished floor: draws the shown car mirrored under the floor
// plane, so a floor laid over it with some transparency shows the car's
// reflection. The copies share the car's meshes and materials (a repaint
// shows at once) and follow its pose and wheels every frame; nothing is
// reflected while the car is farther than `radius` from this object (out on
// a test drive). Main thread only; LateUpdate, after the car has moved.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace fr {

class FloorReflection : public Component {
 public:
  float floorHeight = 0.f;  // world height of the mirror plane
  float radius = 15.f;      // horizontal reach from this object
  Ref<GameObject> source;   // the car to mirror; empty: the scene's active player vehicle
  // Optional: a soft dark patch laid on the floor under the car, turned with
  // it, shown while the car is reflected (a shadow at every quality level).
  Ref<GameObject> contactShadow;

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The mirrored copies drawn this frame.
  int shownCopies() const { return shown_; }

 private:
  GameObject* Source() const;
  void HideFrom(size_t first);

  Ref<GameObject> mirror_;  // a root object scaled (1, -1, 1) about the plane; the copies are its children
  std::vector<Ref<GameObject>> copies_;
  int shown_ = 0;
};

}  // namespace fr
