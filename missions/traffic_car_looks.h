// Bodies for the traffic cars of the "Example" world. The traffic package
// gives each car only a size and a colour; this component, on the spawner's
// object, adds a drawn body to every car the spawner has that has none yet.
// The size picks the body type (a van, an SUV, a pickup, a hatchback, a
// coupe or a saloon), lofted like the player's cars; the meshes are made once
// for each type and size and shared. Beyond `farDistance` (a share of the
// quality level's draw distance) from the camera a car shows a coarse body
// of two draws in place of its seven; headless there is none. Main thread
// only; runs while the spawner object is on.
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
  float farShare = 0.3f;       // of QualityProfile::drawDistance: beyond it, the coarse body
  float checkInterval = 0.2f;  // real seconds between distance checks

  void Update() override;
  // Metres from the camera beyond which a car shows its coarse body.
  float FarDistance() const;

  // The body type a car of SIZE (width, height, length) gets.
  static TrafficBody BodyFor(const Vec3& size);
  // The body's outline for a car of SIZE.
  static CarShape ShapeFor(const Vec3& size);

 private:
  // One mesh per material, so a car is seven draws near and two far.
  struct Model {
    std::shared_ptr<Mesh> paint, glass, dark, chrome, head, tail, plate;  // dark: wells and tyres; chrome: rims too
    std::shared_ptr<Mesh> farPaint, farDark;                              // none headless
  };
  void Dress(TrafficCar& car);
  // Shows CAR's near parts or its far ones.
  static void ShowFar(TrafficCar& car, bool far);
  const Model& ModelFor(const Vec3& size);
  std::shared_ptr<Material> Paint(const Color& c);

  std::map<std::array<int, 3>, std::shared_ptr<Material>> paints_;  // by colour in 1/255 steps
  std::map<std::array<int, 3>, Model> models_;                      // by size in centimetres
  float nextCheck_ = 0.f;
  std::shared_ptr<Material> glass_ = Material::Glass({0.1f, 0.13f, 0.18f, 1.f});
  std::shared_ptr<Material> rubber_ = Material::Make({0.06f, 0.06f, 0.07f, 1.f});
  std::shared_ptr<Material> chrome_ = Material::Make({0.7f, 0.71f, 0.74f, 1.f});
  std::shared_ptr<Material> head_ = Material::Glowing({1.f, 0.97f, 0.86f, 1.f}, 1.f);
  std::shared_ptr<Material> tail_ = Material::Glowing({0.8f, 0.08f, 0.06f, 1.f}, 1.f);
  std::shared_ptr<Material> plate_ = Material::Make({0.92f, 0.9f, 0.82f, 1.f});
};

}  // namespace fr
