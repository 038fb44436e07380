#include "scenes/test_ground.h"

#include <algorithm>
#include <cmath>

#include "platform/physics.h"
#include "platform/vehicle.h"

namespace fr {

GameObject& CreateFlatGround(float halfSize, float tile) {
  // A mesh of 25 m tiles: rays and contacts against one huge box (or one huge
  // triangle) lose precision in single-precision Bullet.
  GameObject& g = GameObject::Create("Ground");
  auto& mesh = g.AddComponent<MeshCollider>();
  const int n = std::max(1, static_cast<int>(std::ceil(2.f * halfSize / std::max(tile, 1.f))));
  const float cell = 2.f * halfSize / float(n);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) mesh.vertices.push_back({-halfSize + x * cell, 0.f, -halfSize + z * cell});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  mesh.friction = 0.9f;
  return g;
}

GameObject& CreateRamp(const Vec3& lowEdge, float yawDegrees, float slopeDegrees, float length, float width) {
  constexpr float kThickness = 0.5f;
  const Quat rot = QuatFromEuler({-slopeDegrees, yawDegrees, 0.f});
  const Vec3 along = rot * kForward, up = rot * kUp;
  GameObject& r = GameObject::Create("Ramp");
  r.transform().SetPositionAndRotation(lowEdge - up * (0.5f * kThickness) + along * (0.5f * length), rot);
  auto& box = r.AddComponent<BoxCollider>();
  box.size = {width, kThickness, length};
  box.friction = 0.9f;
  return r;
}

void RegisterTestGroundScene() {
  SceneManager::RegisterScene("TestGround", [](Scene&) { CreateFlatGround(500.f); });
}

}  // namespace fr
