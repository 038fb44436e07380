// Bodies for the traffic cars of the "Example" world. The traffic package
// gives each car only a size and a colour; this component, on the spawner's
// object, adds a drawn body to every car the spawner has that has none yet.
// The size picks the body type (a van, an SUV, a pickup, a hatchback, a
// coupe or a saloon), lofted like the player's cars; the meshes are made once
// for each type and size and shared. Main thread only; runs while the spawner
// object is on.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/render.h"
#include "platform/traffic.h"

namespace fr {

enum class TrafficBody { Saloon, Hatchback, Coupe, Suv, Pickup, Van };

class TrafficCarLooks : public Component {
 public:
  void Update() override;

  // The body type a car of SIZE (width, height, length) gets.
  static TrafficBody BodyFor(const Vec3& size);
  // The body's outline for a car of SIZE.
  static CarShape ShapeFor(const Vec3& size);

 private:
  // One mesh per material, so a car is seven draws.
  struct Model {
    std::shared_ptr<Mesh> paint, glass, dark, chrome, head, tail, plate;  // dark: wells and tyres; chrome: rims too
  };
  void Dress(TrafficCar& car);
  const Model& ModelFor(const Vec3& size);
  std::shared_ptr<Material> Paint(const Color& c);

  std::map<std::array<int, 3>, std::shared_ptr<Material>> paints_;  // by colour in 1/255 steps
  std::map<std::array<int, 3>, Model> models_;                      // by size in centimetres
  std::shared_ptr<Material> glass_ = Material::Glass({0.1f, 0.13f, 0.18f, 1.f});
  std::shared_ptr<Material> rubber_ = Material::Make({0.06f, 0.06f, 0.07f, 1.f});
  std::shared_ptr<Material> chrome_ = Material::Make({0.7f, 0.71f, 0.74f, 1.f});
  std::shared_ptr<Material> head_ = Material::Make({1.f, 0.97f, 0.86f, 1.f}, ShaderKind::Unlit);
  std::shared_ptr<Material> tail_ = Material::Make({0.8f, 0.08f, 0.06f, 1.f}, ShaderKind::Unlit);
  std::shared_ptr<Material> plate_ = Material::Make({0.92f, 0.9f, 0.82f, 1.f});
};

}  // namespace fr
