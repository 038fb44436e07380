/*
 * Builds the 3D scene behind the front-end menus: dusk lighting, a camera, a plaza and street, two
 * rows of towers, lamps and a parked car. AddTitleStage makes it all at once in the current scene.
 * AddTitleStageAfterFirstFrame puts that off by running it from a coroutine on the caller's
 * component, so the interface appears first. Single props are separate objects made by Piece,
 * while the towers are gathered into batches by material and flushed together.
 */
#include "scenes/frontend/title_stage.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "garage/vehicle_roster.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/example/facade_textures.h"
#include "scenes/example/world_kit.h"

namespace fr::frontend {

namespace {

// Position is the centre of the box, so a piece that stands on the ground needs half its height as
// y. The mesh and material are shared, and the returned renderer belongs to the new object.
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

// Call it once per scene, since each call creates another camera, sun and set of buildings.
void AddTitleStage() {
  RenderSettings& look = RenderSettings::ForCurrentScene();
  look.skybox = Material::SkyGradient({0.13f, 0.12f, 0.3f, 1.f}, {0.96f, 0.58f, 0.38f, 1.f}, {0.2f, 0.17f, 0.2f, 1.f});
  // The same colour as the middle one of the sky gradient, so distant towers fade into the glow
  // behind them. Change both together.
  look.fogColor = {0.96f, 0.58f, 0.38f, 1.f};
  // The tower rows stand about 55 and 85 behind the camera's z of 7.2, so both fall inside the
  // fog's range and the rear one looks paler.
  look.fogStartDistance = 40.f;
  look.fogEndDistance = 170.f;
  look.ambientSkyColor = {0.42f, 0.38f, 0.55f, 1.f};
  look.ambientGroundColor = {0.25f, 0.2f, 0.2f, 1.f};

  GameObject& sun = GameObject::Create("Sun");
  DirectionalLight& light = sun.AddComponent<DirectionalLight>();
  light.color = {1.f, 0.72f, 0.5f, 1.f};
  light.intensity = 0.95f;
  // The yaw equals the camera's 205; turning one without the other changes which faces in view are
  // lit.
  sun.transform().SetEulerAngles({14.f, 205.f, 0.f});

  GameObject& camObj = GameObject::Create("Main Camera");
  camObj.SetTag("MainCamera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.fieldOfView = 38.f;
  cam.farClipPlane = 400.f;
  // The car in the lower right, clear of the title and the loader.
  camObj.transform().SetPosition({5.2f, 1.25f, 7.2f});
  // Seen from here, the car at the origin lies at a yaw of about 216, some 11 degrees to the right
  // of the view's 205.
  camObj.transform().SetEulerAngles({-6.f, 205.f, 0.f});

  // The plaza, the street beyond it and its kerb.
  GameObject& ground = Piece("Plaza", Mesh::Box({60.f, 1.f, 40.f}),
                             Material::Surface(SurfaceKind::Paving, {0.55f, 0.53f, 0.5f, 1.f}), {0.f, -0.5f, -6.f})
                           .gameObject();
  // The collider matches the slab, whose top is at y 0, and gives the car something to rest on.
  ground.AddComponent<BoxCollider>().size = {60.f, 1.f, 40.f};
  // The street overlaps the plaza, so the tops are stepped to keep surfaces from flickering: plaza
  // 0, street 0.02, lane marks 0.04.
  Piece("Street", Mesh::Box({200.f, 0.2f, 14.f}), Material::Surface(SurfaceKind::Asphalt), {0.f, -0.08f, -20.f});
  Piece("Kerb", Mesh::Box({200.f, 0.3f, 0.4f}), Material::Surface(SurfaceKind::Kerb), {0.f, 0.f, -12.8f});
  for (int i = -6; i <= 6; ++i)
    Piece("Lane " + std::to_string(i), Mesh::Box({3.f, 0.22f, 0.2f}), Material::Surface(SurfaceKind::LanePaint),
          {static_cast<float>(i) * 7.f, -0.07f, -20.f});

  // Towers against the sunset, as the city builds them: window grids, shops
  // at street level, a cornice and a parapet; a taller row behind for the
  // skyline. One batch a material.
  example::BatchSet towers;
  const std::pair<example::FacadeStyle, Color> looks[] = {{example::FacadeStyle::Punched, {0.66f, 0.36f, 0.28f, 1.f}},
                                                          {example::FacadeStyle::Curtain, {0.62f, 0.66f, 0.7f, 1.f}},
                                                          {example::FacadeStyle::Punched, {0.84f, 0.78f, 0.66f, 1.f}},
                                                          {example::FacadeStyle::Strips, {0.74f, 0.72f, 0.68f, 1.f}}};
  std::vector<std::shared_ptr<Material>> facades;
  // The wall colour is painted into the texture, so the material itself stays white.
  for (const auto& [style, wall] : looks) {
    auto m = Material::Make(Color::White());
    m->mainTexture = example::FacadeTexture(style, wall);
    facades.push_back(std::move(m));
  }
  auto shops = Material::Make(Color::White());
  shops->mainTexture = example::ShopfrontTexture();
  const auto cornice = Material::Make({0.78f, 0.76f, 0.72f, 1.f});
  const auto roof = Material::Make({0.3f, 0.3f, 0.32f, 1.f});
  // One texture repeat spans the same number of bays across and floors up, so windows keep their
  // size on towers of different widths and heights.
  const Vec2 facadeTile{example::kBayWidth * example::kFacadeTileBays,
                        example::kFloorHeight * example::kFacadeTileBays};
  constexpr unsigned kSides = example::kFacePosX | example::kFaceNegX | example::kFacePosZ | example::kFaceNegZ;
  // BASE is the middle of the footprint at ground level and SIZE.y the full height, shops
  // included. With shops, the facade starts at kShopHeight and is shortened by as much, so the
  // tower still ends at SIZE.y. LOOK wraps round the four facades.
  auto tower = [&](const Vec3& base, const Vec3& size, size_t look, bool withShops) {
    const float groundTop = withShops ? example::kShopHeight : 0.f;
    if (withShops)
      towers.For(shops).AddTiledBox(base + Vec3{0.f, example::kShopHeight * 0.5f, 0.f},
                                    {size.x, example::kShopHeight, size.z},
                                    {example::kShopWidth * 4.f, example::kShopHeight}, 0.f, kSides);
    const float body = size.y - groundTop;
    towers.For(facades[look % facades.size()])
        .AddTiledBox(base + Vec3{0.f, groundTop + body * 0.5f, 0.f}, {size.x, body, size.z}, facadeTile, 0.f, kSides);
    // The walls are made without top faces, so this box closes the tower and contributes its top
    // face alone.
    towers.For(roof).AddBox(base + Vec3{0.f, size.y + 0.05f, 0.f}, {size.x, 0.1f, size.z}, 0.f, example::kFaceTop);
    if (withShops)
      towers.For(cornice).AddBox(base + Vec3{0.f, example::kShopHeight + 0.15f, 0.f},
                                 {size.x + 1.2f, 0.3f, size.z + 1.2f});
    towers.For(cornice).AddBox(base + Vec3{0.f, size.y - 0.2f, 0.f}, {size.x + 0.6f, 0.4f, size.z + 0.6f});
  };
  for (int i = 0; i < 8; ++i) {
    const float x = -62.f + static_cast<float>(i) * 16.f;
    // Whole floors, so that no window row is cut: from 7 to 12, varied by a sine and the same on
    // each run. The first tower gets 7 floors, the second 12.
    const float h = example::kFloorHeight * std::round(7.f + 5.f * std::fabs(std::sin(static_cast<float>(i) * 1.7f)));
    tower({x, 0.f, -48.f}, {14.f, h, 12.f}, static_cast<size_t>(i), true);
  }
  for (int i = 0; i < 6; ++i) {
    const float x = -70.f + static_cast<float>(i) * 27.f;
    // The rear row has 16 to 25 floors, so it rises above the front one; its first tower has 25.
    // Starting the looks one further on keeps the two rows from repeating in step.
    const float h = example::kFloorHeight * std::round(16.f + 9.f * std::fabs(std::cos(static_cast<float>(i) * 2.3f)));
    tower({x, 0.f, -78.f}, {18.f, h, 16.f}, static_cast<size_t>(i + 1), false);
  }
  // The boxes collected so far become objects here, so towers must be added before this call.
  towers.FlushAll(nullptr, "Towers", false);

  const auto lamp = Material::Lamp({1.f, 0.85f, 0.55f, 1.f}, {0.9f, 0.6f, 0.3f, 1.f}, true);
  const auto pole = Material::Make({0.2f, 0.2f, 0.22f, 1.f});
  for (int i = -2; i <= 2; ++i) {
    const float x = static_cast<float>(i) * 9.f;
    Piece("Lamp Post", Mesh::Box({0.15f, 5.f, 0.15f}), pole, {x, 2.5f, -13.5f});
    Piece("Lamp", Mesh::Box({0.7f, 0.18f, 0.35f}), lamp, {x, 5.f, -13.5f});
  }

  // The gift car, parked facing the view, a little turned.
  std::vector<Prefab> roster = VehicleRosterPrefabs();
  // With an empty roster the stage simply has no car. The yaw of 25 is the camera's 205 less 180,
  // and the car starts 0.05 above the plaza.
  if (!roster.empty()) {
    GameObject& car = Instantiate(roster.front(), {0.f, 0.05f, 0.f}, QuatFromEuler({0.f, 25.f, 0.f}));
    car.SetName("Title Car");
  }
}

namespace {

// SCENE is the host's; the routine dies with its host, so SCENE outlives it.
Routine AddTitleStageOnceDrawn(const Scene& scene) {
  // Waits at least one frame before the first test, because the host starts this while its scene
  // is still being built.
  do co_await NextFrame{};
  while (!scene.isLoaded());
  // One more frame after loading lets the interface be drawn before the heavy building work holds
  // up the main thread.
  co_await NextFrame{};
  AddTitleStage();
}

}  // namespace

// Returns at once; the stage appears some frames later, so a caller cannot look up its objects
// straight away.
void AddTitleStageAfterFirstFrame(Component& host) {
  host.StartCoroutine(AddTitleStageOnceDrawn(host.gameObject().scene()));
}

}  // namespace fr::frontend
