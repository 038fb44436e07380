// The yard behind the glass front, for the test drive: an asphalt loop round
// a grassy infield, a start gantry, a slalom of loose cones, a jump ramp, a
// chicane of tyre stacks, barriers all round, lamps, trees and the town
// beyond. The drive starts on the straight in front of the hall.
#include <cmath>
#include <string>

#include "platform/physics.h"
#include "scenes/example/facade_textures.h"
#include "scenes/example/world_kit.h"
#include "scenes/garage/builders.h"
#include "scenes/test_ground.h"

namespace fr::garage {

namespace {

using example::AddMeshCollider;
using example::AddVisual;
using example::Hash01;
using example::StaticBatch;

constexpr float kPadMinX = -70.f, kPadMaxX = 70.f;
constexpr float kPadTop = -11.3f, kPadBottom = -131.f;
constexpr float kInMinX = -36.f, kInMaxX = 36.f, kInTop = -44.f, kInBottom = -100.f;

class Batch {
 public:
  explicit Batch(std::shared_ptr<Material> mat) : mat_(std::move(mat)) {}
  StaticBatch* operator->() { return &batch_; }
  StaticBatch& get() { return batch_; }
  void Flush(Transform* parent, const std::string& name) { batch_.Flush(parent, name, mat_, false); }

 private:
  std::shared_ptr<Material> mat_;
  StaticBatch batch_;
};

void Collider(Transform* parent, const std::string& name, const Vec3& center, const Vec3& size, float yaw = 0.f) {
  GameObject& go = GameObject::Create(name, parent);
  go.transform().SetPosition(center);
  go.transform().SetEulerAngles({0.f, yaw, 0.f});
  go.AddComponent<BoxCollider>().size = size;
}

// A loose traffic cone: light enough to knock over.
void Cone(const GarageLook& look, Transform* parent, const Vec3& at, int n) {
  GameObject& cone = GameObject::Create("Cone" + std::to_string(n), parent);
  cone.transform().SetPosition(at + Vec3{0.f, 0.36f, 0.f});
  cone.AddComponent<Rigidbody>().SetMass(4.f);
  auto& box = cone.AddComponent<BoxCollider>();
  box.size = {0.42f, 0.72f, 0.42f};
  AddVisual(&cone.transform(), "Base", fr::Mesh::Box({0.5f, 0.05f, 0.5f}), look.cone, {0.f, -0.34f, 0.f});
  AddVisual(&cone.transform(), "Body", fr::Mesh::Cylinder(0.16f, 0.66f, 10), look.cone, {0.f, 0.f, 0.f});
  AddVisual(&cone.transform(), "Stripe", fr::Mesh::Cylinder(0.13f, 0.12f, 10), look.kerbWhite, {0.f, 0.08f, 0.f});
}

}  // namespace

void BuildYard(const GarageLook& look, GarageWorld& world) {
  GameObject& yardObj = GameObject::Create("Yard");
  Transform* yard = &yardObj.transform();

  // One flat ground under hall and yard alike; the looks lie on it.
  CreateFlatGround(320.f, 20.f).transform().SetParent(yard);
  // Grass everywhere but under the hall, whose polished floor shows what lies beneath it.
  const float hallX = kHallHalfWidth + 0.6f, hallBack = kHallBack + 0.6f, hallFront = kHallFront - 0.3f, reach = 450.f;
  const struct {
    Vec3 min, max;
  } fields[] = {{{-reach, 0.f, hallBack}, {reach, 0.f, reach}},
                {{-reach, 0.f, -reach}, {reach, 0.f, hallFront}},
                {{-reach, 0.f, hallFront}, {-hallX, 0.f, hallBack}},
                {{hallX, 0.f, hallFront}, {reach, 0.f, hallBack}}};
  for (const auto& f : fields) {
    GameObject& grass = AddVisual(yard, "Grass", fr::Mesh::Plane(1.f), look.grass,
                                  {(f.min.x + f.max.x) * 0.5f, -0.02f, (f.min.z + f.max.z) * 0.5f});
    grass.transform().SetLocalScale({f.max.x - f.min.x, 1.f, f.max.z - f.min.z});
  }

  Batch asphalt(look.asphalt), lines(look.lineWhite), red(look.kerbRed), white(look.kerbWhite);
  Batch concrete(look.concrete), infield(look.grass), tyres(look.tyreWall), steel(look.steel), trunks(look.trunk),
      leaves(look.leaves), far(look.farBuilding), farDark(look.farBuildingDark), lamps(look.lampGlow);

  asphalt->AddBox({(kPadMinX + kPadMaxX) * 0.5f, -0.09f, (kPadTop + kPadBottom) * 0.5f},
                  {kPadMaxX - kPadMinX, 0.2f, kPadTop - kPadBottom});
  infield->AddBox({0.f, -0.05f, (kInTop + kInBottom) * 0.5f}, {kInMaxX - kInMinX, 0.2f, kInTop - kInBottom});
  // The ground darkens at the hall's feet: the pad along its glass front, the grass along its walls.
  const Vec3 hallCentre{0.f, 0.f, (kHallBack + kHallFront) * 0.5f};
  const Vec2 hallSize{kHallHalfWidth * 2.f, kHallBack - kHallFront};
  asphalt->AddFootShade(hallCentre + Vec3{0.f, 0.02f, 0.f}, hallSize, 0.f, 1.4f, 0.68f, example::kFaceNegZ);
  infield->AddFootShade(hallCentre + Vec3{0.f, -0.01f, 0.f}, hallSize, 0.f, 1.8f, 0.58f,
                        example::kFacePosX | example::kFaceNegX | example::kFacePosZ);

  // Painted kerbs round the infield, red and white, and a dashed centre line
  // round the loop.
  auto kerbRun = [&](Vec3 from, Vec3 to, bool alongX) {
    const float len = glm::length(to - from);
    const int n = static_cast<int>(len / 2.f);
    for (int i = 0; i < n; ++i) {
      const Vec3 c = from + (to - from) * ((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
      const float piece = len / static_cast<float>(n);
      (i % 2 ? white : red)
          .get()
          .AddBox(c + Vec3{0.f, 0.03f, 0.f}, alongX ? Vec3{piece, 0.04f, 0.9f} : Vec3{0.9f, 0.04f, piece});
    }
  };
  kerbRun({kInMinX, 0.f, kInTop}, {kInMaxX, 0.f, kInTop}, true);
  kerbRun({kInMinX, 0.f, kInBottom}, {kInMaxX, 0.f, kInBottom}, true);
  kerbRun({kInMinX, 0.f, kInTop}, {kInMinX, 0.f, kInBottom}, false);
  kerbRun({kInMaxX, 0.f, kInTop}, {kInMaxX, 0.f, kInBottom}, false);
  auto dashes = [&](Vec3 from, Vec3 to, bool alongX) {
    const float len = glm::length(to - from);
    for (float d = 2.f; d < len - 2.f; d += 8.f) {
      const Vec3 c = from + (to - from) * (d / len);
      lines->AddBox(c + Vec3{0.f, 0.015f, 0.f}, alongX ? Vec3{3.5f, 0.02f, 0.22f} : Vec3{0.22f, 0.02f, 3.5f});
    }
  };
  const float topLane = (kPadTop + kInTop) * 0.5f - 2.f, bottomLane = (kInBottom + kPadBottom) * 0.5f;
  const float westLane = (kPadMinX + kInMinX) * 0.5f, eastLane = (kInMaxX + kPadMaxX) * 0.5f;
  dashes({westLane, 0.f, topLane}, {eastLane, 0.f, topLane}, true);
  dashes({westLane, 0.f, bottomLane}, {eastLane, 0.f, bottomLane}, true);
  dashes({westLane, 0.f, topLane}, {westLane, 0.f, bottomLane}, false);
  dashes({eastLane, 0.f, topLane}, {eastLane, 0.f, bottomLane}, false);

  // Barriers round the pad (the hall closes the north side) and tyre walls
  // round the infield.
  const float bh = 0.9f;
  auto barrier = [&](const std::string& name, Vec3 c, Vec3 size) {
    concrete->AddBox(c + Vec3{0.f, bh * 0.5f, 0.f}, size);
    Collider(yard, name, c + Vec3{0.f, bh * 0.5f, 0.f}, size);
  };
  barrier("South Barrier", {0.f, 0.f, kPadBottom - 0.3f}, {kPadMaxX - kPadMinX + 1.2f, bh, 0.6f});
  barrier("West Barrier", {kPadMinX - 0.3f, 0.f, (kPadTop + kPadBottom) * 0.5f}, {0.6f, bh, kPadTop - kPadBottom});
  barrier("East Barrier", {kPadMaxX + 0.3f, 0.f, (kPadTop + kPadBottom) * 0.5f}, {0.6f, bh, kPadTop - kPadBottom});
  for (float x = kPadMinX; x <= kPadMaxX; x += 10.f)
    if (std::abs(x) > kHallHalfWidth + 1.f)
      barrier("North Barrier " + std::to_string(static_cast<int>(x)), {x, 0.f, kPadTop + 0.2f}, {10.f, bh, 0.6f});
  const float tw = 3.f;  // tyre walls sit this far inside the kerbs
  auto tyreWall = [&](const std::string& name, Vec3 c, Vec3 size) {
    tyres->AddBox(c + Vec3{0.f, 0.45f, 0.f}, size);
    Collider(yard, name, c + Vec3{0.f, 0.45f, 0.f}, size);
  };
  tyreWall("Infield North", {0.f, 0.f, kInTop - tw}, {kInMaxX - kInMinX - 2.f * tw, 0.9f, 0.8f});
  tyreWall("Infield South", {0.f, 0.f, kInBottom + tw}, {kInMaxX - kInMinX - 2.f * tw, 0.9f, 0.8f});
  tyreWall("Infield West", {kInMinX + tw, 0.f, (kInTop + kInBottom) * 0.5f},
           {0.8f, 0.9f, kInTop - kInBottom - 2.f * tw});
  tyreWall("Infield East", {kInMaxX - tw, 0.f, (kInTop + kInBottom) * 0.5f},
           {0.8f, 0.9f, kInTop - kInBottom - 2.f * tw});

  // A start gantry across the straight in front of the hall, with a checker banner.
  for (float z : {kPadTop - 1.2f, kInTop + 1.2f}) {
    steel->AddBox({18.f, 3.f, z}, {0.5f, 6.f, 0.5f});
    Collider(yard, "Gantry Post", {18.f, 3.f, z}, {0.5f, 6.f, 0.5f});
  }
  steel->AddBox({18.f, 6.1f, (kPadTop + kInTop) * 0.5f}, {0.6f, 0.4f, kPadTop - kInTop + 1.2f});
  GameObject& banner = AddVisual(yard, "Start Banner", fr::Mesh::Box({0.1f, 1.2f, kPadTop - kInTop - 4.f}),
                                 look.checker, {18.f, 5.3f, (kPadTop + kInTop) * 0.5f});
  banner.GetComponent<MeshRenderer>()->sharedMaterial->mainTextureScale = {6.f, 1.f};

  // The east straight: a slalom of loose cones.
  for (int i = 0; i < 8; ++i)
    Cone(look, yard, {eastLane + (i % 2 ? 3.f : -3.f), 0.f, kInTop - 8.f - 6.f * static_cast<float>(i)}, i);
  // The south straight: a jump ramp, taken westwards.
  {
    auto ramp = fr::Mesh::Wedge({8.f, 1.3f, 9.f});
    GameObject& r = AddVisual(yard, "Jump Ramp", ramp, look.cone, {0.f, 0.65f, bottomLane}, {0.f, -90.f, 0.f});
    AddMeshCollider(r, *ramp);
    red->AddBox({-4.6f, 0.02f, bottomLane}, {0.4f, 0.04f, 8.f});
  }
  // The west straight: a chicane of tyre stacks.
  auto tyre = fr::Mesh::Cylinder(0.45f, 0.3f, 14);
  const Vec3 stacks[] = {{westLane - 8.f, 0.f, -60.f}, {westLane + 8.f, 0.f, -72.f}, {westLane - 8.f, 0.f, -84.f}};
  int s = 0;
  for (const Vec3& at : stacks) {
    for (int dx = -2; dx <= 2; ++dx) {
      for (int k = 0; k < 3; ++k)
        tyres->AddMesh(*tyre, at + Vec3{dx * 0.9f, 0.15f + 0.3f * k, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
    }
    Collider(yard, "Tyre Stack " + std::to_string(s++), at + Vec3{0.f, 0.45f, 0.f}, {4.6f, 0.9f, 0.9f});
  }

  // Lamps round the pad, trees beyond the barriers, the town on the horizon.
  for (float x = kPadMinX + 10.f; x < kPadMaxX; x += 30.f)
    for (float z : {kPadBottom - 2.f}) {
      steel->AddBox({x, 4.f, z}, {0.25f, 8.f, 0.25f});
      lamps->AddBox({x, 8.05f, z + 0.8f}, {0.5f, 0.15f, 1.4f});
    }
  for (float z = kPadTop - 20.f; z > kPadBottom; z -= 30.f)
    for (float x : {kPadMinX - 2.f, kPadMaxX + 2.f}) {
      steel->AddBox({x, 4.f, z}, {0.25f, 8.f, 0.25f});
      lamps->AddBox({x + (x < 0 ? 0.8f : -0.8f), 8.05f, z}, {1.4f, 0.15f, 0.5f});
    }
  auto crown = fr::Mesh::Sphere(1.f, 10, 7);
  for (int i = 0; i < 46; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 46.f;
    const float r = 115.f + 25.f * Hash01(i, 3);
    const Vec3 at{std::cos(a) * r, 0.f, -60.f + std::sin(a) * r * 0.8f};
    if (at.z > -5.f && std::abs(at.x) < 40.f) continue;  // keep the hall's surroundings open
    const float hgt = 4.f + 3.f * Hash01(i, 7);
    trunks->AddBox(at + Vec3{0.f, hgt * 0.35f, 0.f}, {0.4f, hgt * 0.7f, 0.4f});
    leaves->AddMesh(*crown, at + Vec3{0.f, hgt * 0.8f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f},
                    Vec3{2.2f, 2.6f, 2.2f} * (hgt / 6.f));
  }
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + 0.5f * Hash01(i, 11)) / 24.f;
    const float r = 260.f + 60.f * Hash01(i, 13);
    const Vec3 at{std::cos(a) * r, 0.f, -60.f + std::sin(a) * r};
    const Vec3 size{18.f + 20.f * Hash01(i, 17), 14.f + 40.f * Hash01(i, 19), 18.f + 16.f * Hash01(i, 23)};
    const Vec2 tile{example::kBayWidth * example::kFacadeTileBays, example::kFloorHeight * example::kFacadeTileBays};
    (i % 3 ? far : farDark)->AddTiledBox(at + Vec3{0.f, size.y * 0.5f, 0.f}, size, tile, glm::degrees(a));
  }

  for (Batch* batch :
       {&asphalt, &lines, &red, &white, &concrete, &infield, &tyres, &steel, &trunks, &leaves, &far, &farDark, &lamps})
    batch->Flush(yard, "Yard Batch");

  // The test drive starts on the straight in front of the hall, heading east.
  GameObject& start = GameObject::Create("SpawnPointInEnv");
  start.transform().SetPosition({-22.f, 0.f, topLane});
  start.transform().SetEulerAngles({0.f, 90.f, 0.f});
  world.driveStart = Ref<GameObject>(start);
}

}  // namespace fr::garage
