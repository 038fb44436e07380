#include "missions/traffic_car_looks.h"

#include <cmath>

namespace fr {

namespace {

// A drawn part under the car, at LOCAL (car space: z forward, y up from the road).
void Part(Transform& car, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
          const Vec3& local, const Vec3& euler = Vec3{0.f}) {
  GameObject& go = GameObject::Create(name, &car);
  go.transform().SetLocalPosition(local);
  go.transform().SetLocalEulerAngles(euler);
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(mat);
}

}  // namespace

void TrafficCarLooks::Update() {
  auto* spawner = GetComponent<TrafficSpawner>();
  if (!spawner) return;
  for (TrafficCar* car : spawner->cars())
    if (!car->transform().Find("Body")) Dress(*car);
}

std::shared_ptr<Material> TrafficCarLooks::Paint(const Color& c) {
  const std::array<int, 3> key{static_cast<int>(std::lround(c.r * 255.f)), static_cast<int>(std::lround(c.g * 255.f)),
                               static_cast<int>(std::lround(c.b * 255.f))};
  auto& m = paints_[key];
  if (!m) m = Material::Make({c.r, c.g, c.b, 1.f});
  return m;
}

void TrafficCarLooks::Dress(TrafficCar& car) {
  Transform& t = car.transform();
  const Vec3 s = car.look.size;
  const float wheelR = 0.36f, bodyBottom = 0.3f, bodyH = s.y * 0.5f, cabinH = s.y - bodyBottom - bodyH;
  const std::shared_ptr<Material> paint = Paint(car.look.color);
  Part(t, "Body", Mesh::Box({s.x, bodyH, s.z}), paint, {0.f, bodyBottom + bodyH * 0.5f, 0.f});
  Part(t, "Cabin", Mesh::Box({s.x * 0.86f, cabinH * 0.8f, s.z * 0.5f}), glass_,
       {0.f, bodyBottom + bodyH + cabinH * 0.4f, -s.z * 0.05f});
  Part(t, "Roof", Mesh::Box({s.x * 0.84f, cabinH * 0.2f, s.z * 0.46f}), paint,
       {0.f, bodyBottom + bodyH + cabinH * 0.9f, -s.z * 0.05f});
  for (float side : {-1.f, 1.f}) {
    Part(t, "TailLight", Mesh::Box({0.35f, 0.14f, 0.04f}), lights_,
         {side * (s.x * 0.5f - 0.25f), bodyBottom + bodyH * 0.7f, -s.z * 0.5f - 0.02f});
    for (float end : {-1.f, 1.f})
      Part(t, "Wheel", tyre_, rubber_, {side * (s.x * 0.5f - 0.1f), wheelR, end * (s.z * 0.5f - 0.8f)},
           {0.f, 0.f, 90.f});
  }
}

}  // namespace fr
