// Visible stand-ins for scenes built from physics shapes: every solid box and
// mesh collider without a renderer gets one in its colour (traffic cars and the
// player car in theirs), wheels get tyres, and trigger volumes a faint glass
// box. What is spawned later is dressed as it appears, a few times a second.
// Main thread only.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/render.h"

namespace fr {

class MeshRenderer;

class ColliderLooks : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  static bool Dressed(GameObject& o);
  static MeshRenderer& Look(GameObject& o, const Vec3& center);
  void Dress();

  float next_ = 0.f;
  std::shared_ptr<Material> crates_ = Material::Make({0.75f, 0.55f, 0.3f, 1.f});
  std::shared_ptr<Material> ramps_ = Material::Make({0.85f, 0.85f, 0.8f, 1.f});
  std::shared_ptr<Material> rubber_ = Material::Make({0.08f, 0.08f, 0.09f, 1.f});
  std::shared_ptr<Mesh> tyre_ = Mesh::Cylinder(0.34f, 0.24f, 18);
  std::shared_ptr<Material> ground_;
};

}  // namespace fr
