#include "scenes/frontend/title_stage.h"

#include <cmath>
#include <string>

#include "garage/vehicle_roster.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace fr::frontend {

namespace {

MeshRenderer& Piece(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, Vec3 at,
                    float yaw = 0.f) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetPosition(at);
  go.transform().SetEulerAngles({0.f, yaw, 0.f});
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(mat);
  return r;
}

}  // namespace

void AddTitleStage() {
  RenderSettings& look = RenderSettings::ForCurrentScene();
  look.skybox = Material::SkyGradient({0.13f, 0.12f, 0.3f, 1.f}, {0.96f, 0.58f, 0.38f, 1.f}, {0.2f, 0.17f, 0.2f, 1.f});
  look.fogColor = {0.96f, 0.58f, 0.38f, 1.f};
  look.fogStartDistance = 40.f;
  look.fogEndDistance = 170.f;
  look.ambientSkyColor = {0.42f, 0.38f, 0.55f, 1.f};
  look.ambientGroundColor = {0.25f, 0.2f, 0.2f, 1.f};

  GameObject& sun = GameObject::Create("Sun");
  DirectionalLight& light = sun.AddComponent<DirectionalLight>();
  light.color = {1.f, 0.72f, 0.5f, 1.f};
  light.intensity = 0.95f;
  sun.transform().SetEulerAngles({14.f, 205.f, 0.f});

  GameObject& camObj = GameObject::Create("Main Camera");
  camObj.SetTag("MainCamera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.fieldOfView = 38.f;
  cam.farClipPlane = 400.f;
  // The car in the lower right, clear of the title and the loader.
  camObj.transform().SetPosition({5.2f, 1.25f, 7.2f});
  camObj.transform().SetEulerAngles({-6.f, 205.f, 0.f});

  // The plaza, the street beyond it and its kerb.
  GameObject& ground = Piece("Plaza", Mesh::Box({60.f, 1.f, 40.f}),
                             Material::Surface(SurfaceKind::Paving, {0.55f, 0.53f, 0.5f, 1.f}), {0.f, -0.5f, -6.f})
                           .gameObject();
  ground.AddComponent<BoxCollider>().size = {60.f, 1.f, 40.f};
  Piece("Street", Mesh::Box({200.f, 0.2f, 14.f}), Material::Surface(SurfaceKind::Asphalt), {0.f, -0.08f, -20.f});
  Piece("Kerb", Mesh::Box({200.f, 0.3f, 0.4f}), Material::Surface(SurfaceKind::Kerb), {0.f, 0.f, -12.8f});
  for (int i = -6; i <= 6; ++i)
    Piece("Lane " + std::to_string(i), Mesh::Box({3.f, 0.22f, 0.2f}), Material::Surface(SurfaceKind::LanePaint),
          {static_cast<float>(i) * 7.f, -0.07f, -20.f});

  // Towers against the sunset: brick and concrete with bands of glass.
  const auto glass = Material::Glass({0.12f, 0.15f, 0.22f, 1.f});
  const auto lamp = Material::Lamp({1.f, 0.85f, 0.55f, 1.f}, {0.9f, 0.6f, 0.3f, 1.f}, true);
  const auto pole = Material::Make({0.2f, 0.2f, 0.22f, 1.f});
  const float facades[][3] = {{0.7f, 0.45f, 0.36f}, {0.76f, 0.7f, 0.62f}, {0.55f, 0.6f, 0.68f}, {0.8f, 0.62f, 0.44f}};
  for (int i = 0; i < 8; ++i) {
    const float x = -60.f + static_cast<float>(i) * 15.f;
    const float h = 24.f + 16.f * std::fabs(std::sin(static_cast<float>(i) * 1.7f));
    const float* f = facades[i % 4];
    const auto wall = Material::Surface(i % 2 ? SurfaceKind::Concrete : SurfaceKind::Brick, {f[0], f[1], f[2], 1.f});
    Piece("Tower " + std::to_string(i), Mesh::Box({12.f, h, 12.f}), wall, {x, h * 0.5f, -48.f});
    for (float y = 3.f; y < h - 1.f; y += 3.f) Piece("Windows", Mesh::Box({12.1f, 1.4f, 12.1f}), glass, {x, y, -48.f});
  }
  for (int i = -2; i <= 2; ++i) {
    const float x = static_cast<float>(i) * 9.f;
    Piece("Lamp Post", Mesh::Box({0.15f, 5.f, 0.15f}), pole, {x, 2.5f, -13.5f});
    Piece("Lamp", Mesh::Box({0.7f, 0.18f, 0.35f}), lamp, {x, 5.f, -13.5f});
  }

  // The gift car, parked facing the view, a little turned.
  std::vector<Prefab> roster = VehicleRosterPrefabs();
  if (!roster.empty()) {
    GameObject& car = Instantiate(roster.front(), {0.f, 0.05f, 0.f}, QuatFromEuler({0.f, 25.f, 0.f}));
    car.SetName("Title Car");
  }
}

}  // namespace fr::frontend
