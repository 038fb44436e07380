// Bodies for the traffic cars of the "Example" world. The traffic package
// gives each car only a size and a colour; this component, on the spawner's
// object, adds a drawn body (lower body, cabin, glass, wheels) to every car
// the spawner has that has none yet. Main thread only; runs while the spawner
// object is on.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/render.h"
#include "platform/traffic.h"

namespace fr {

class TrafficCarLooks : public Component {
 public:
  void Update() override;

 private:
  void Dress(TrafficCar& car);
  std::shared_ptr<Material> Paint(const Color& c);

  std::map<std::array<int, 3>, std::shared_ptr<Material>> paints_;  // by colour in 1/255 steps
  std::shared_ptr<Material> glass_ = Material::Make({0.12f, 0.15f, 0.2f, 1.f});
  std::shared_ptr<Material> rubber_ = Material::Make({0.06f, 0.06f, 0.07f, 1.f});
  std::shared_ptr<Material> lights_ = Material::Make({0.9f, 0.15f, 0.1f, 1.f}, ShaderKind::Unlit);
  std::shared_ptr<Mesh> tyre_ = Mesh::Cylinder(0.36f, 0.26f, 16);
};

}  // namespace fr
