// The showroom hall: a polished dark floor that reflects the car, a lit
// turntable with a glowing rim at the display spot, panelled walls with light
// strips, a ceiling light over the car, a glass front onto the yard, a few
// workshop props, and the sun and sky that light hall and yard alike.
#include <cmath>
#include <string>
#include <vector>

#include "garage/floor_reflection.h"
#include "platform/physics.h"
#include "scenes/example/world_kit.h"
#include "scenes/garage/builders.h"

namespace fr::garage {

namespace {

using example::AddVisual;
using example::StaticBatch;

// Static pieces merged per material. The hall's own pieces cast no shadows,
// so the sun lights the hall as its ceiling lights would; only the car's
// shadow falls on the floor.
class Batches {
 public:
  void Box(const std::shared_ptr<Material>& mat, const Vec3& center, const Vec3& size, float yaw = 0.f) {
    For(mat).AddBox(center, size, yaw);
  }
  void Mesh(const std::shared_ptr<Material>& mat, const fr::Mesh& mesh, const Vec3& pos, const Vec3& euler = Vec3{0.f},
            const Vec3& scale = Vec3{1.f}) {
    For(mat).AddMesh(mesh, pos, QuatFromEuler(euler), scale);
  }
  void Flush(Transform* parent, const std::string& prefix, bool castShadows) {
    int i = 0;
    for (auto& [mat, batch] : batches_)
      if (GameObject* go = batch.Flush(parent, prefix + std::to_string(i++), mat, false)) {
        go->GetComponent<MeshRenderer>()->castShadows = castShadows;
        // Walls, ceiling, strips and props stand away from the car, the one caster.
        go->GetComponent<MeshRenderer>()->receiveShadows = false;
      }
    batches_.clear();
  }

 private:
  StaticBatch& For(const std::shared_ptr<Material>& mat) {
    for (auto& [m, b] : batches_)
      if (m == mat) return b;
    batches_.emplace_back(mat, StaticBatch{});
    return batches_.back().second;
  }
  std::vector<std::pair<std::shared_ptr<Material>, StaticBatch>> batches_;
};

// Glowing strips drawn twice: once in the hall and once mirrored under the
// floor, where the polished floor shows them as reflections.
class Glows {
 public:
  void Box(const std::shared_ptr<Material>& mat, const Vec3& center, const Vec3& size) {
    lit_.Box(mat, center, size);
    mirrored_.Box(mat, center, size);
  }
  void Flush(Transform* parent) {
    lit_.Flush(parent, "Glow", false);
    GameObject& mirror = GameObject::Create("Glow Reflections", parent);
    mirror.transform().SetLocalScale({1.f, -1.f, 1.f});
    mirrored_.Flush(&mirror.transform(), "Glow Reflection", false);
  }

 private:
  Batches lit_, mirrored_;
};

// The polished floor as tiles of 1.6 m with grout between them: each tile a
// shade of its own and the grout darker, carried by the corners' tints, so
// the one see-through floor shows its pattern over the reflections with no
// more drawing than a plain plane. A quad a tile and one strip a grout line
// (the strips cross in squares of a few centimetres, drawn twice there, too
// small to see): few triangles, as each costs the rasterizer where it lies
// over the others. Centred on the origin, facing up.
std::shared_ptr<fr::Mesh> TiledFloor(float width, float depth) {
  constexpr float kTile = 1.6f, kGrout = 0.05f;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<CornerTint> tints;
  auto quad = [&](float x0, float x1, float z0, float z1, float shade) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    const auto byte = static_cast<uint8_t>(std::lround(shade * 255.f));
    for (const Vec2 c : {Vec2{x0, z0}, Vec2{x0, z1}, Vec2{x1, z1}, Vec2{x1, z0}}) {
      MeshVertex& v = vertices.emplace_back();
      v.position = {c.x, 0.f, c.y};
      v.uv = {c.x / width + 0.5f, c.y / depth + 0.5f};
      tints.push_back({byte, byte, byte});
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  };
  // Where the grout lines run along one side, and the tiles between them.
  auto lines = [](float size) {
    std::vector<float> at;
    for (float t = -size * 0.5f + kTile; t < size * 0.5f - kGrout; t += kTile) at.push_back(t);
    return at;
  };
  const std::vector<float> xs = lines(width), zs = lines(depth);
  const float hx = width * 0.5f, hz = depth * 0.5f, g = kGrout * 0.5f;
  for (size_t i = 0; i <= xs.size(); ++i)
    for (size_t k = 0; k <= zs.size(); ++k) {
      const float x0 = i == 0 ? -hx : xs[i - 1] + g, x1 = i == xs.size() ? hx : xs[i] - g;
      const float z0 = k == 0 ? -hz : zs[k - 1] + g, z1 = k == zs.size() ? hz : zs[k] - g;
      quad(x0, x1, z0, z1, 0.8f + 0.2f * example::Hash01(static_cast<int>(i), static_cast<int>(k), 7));
    }
  constexpr float kGroutShade = 0.45f;
  for (float x : xs) quad(x - g, x + g, -hz, hz, kGroutShade);
  for (float z : zs) quad(-hx, hx, z - g, z + g, kGroutShade);
  auto mesh = std::make_shared<fr::Mesh>(std::move(vertices), std::move(indices));
  mesh->SetTints(std::move(tints));
  return mesh;
}

// A wall panel, shaded darker towards its foot (the light from above falls
// off there) and a touch differently from its neighbours by SHADE.
void WallPanel(const GarageLook& look, Batches& b, const Vec3& center, const Vec3& size, float shade) {
  static const std::shared_ptr<fr::Mesh> box = fr::Mesh::Box();
  std::vector<MeshVertex> vertices = box->vertices();
  for (MeshVertex& v : vertices) v.occlusion = shade * (v.position.y < 0.f ? 0.62f : 1.f);
  b.Mesh(look.wallPanel, fr::Mesh(std::move(vertices), box->indices()), center, Vec3{0.f}, size);
}

void StaticBox(Transform* parent, const std::string& name, const Vec3& center, const Vec3& size) {
  GameObject& go = GameObject::Create(name, parent);
  go.transform().SetPosition(center);
  go.AddComponent<BoxCollider>().size = size;
}

// A wall of panels between X0 and X1 (along the wall) at depth D from its
// face, with light strips in the gaps. ALONGX: the wall runs along x (the back
// wall) or along z (the sides); INWARD: the sign of the hall's side of it.
void PanelWall(const GarageLook& look, Batches& b, Glows& g, float from, float to, float face, bool alongX,
               float inward) {
  const int panels = static_cast<int>((to - from) / 3.4f);
  const float pitch = (to - from) / static_cast<float>(panels);
  auto at = [&](float along, float y, float depth) {
    const float across = face + inward * depth;
    return alongX ? Vec3{along, y, across} : Vec3{across, y, along};
  };
  auto size = [&](float along, float y, float depth) { return alongX ? Vec3{along, y, depth} : Vec3{depth, y, along}; };
  for (int i = 0; i < panels; ++i) {
    const float mid = from + pitch * (static_cast<float>(i) + 0.5f);
    WallPanel(look, b, at(mid, 3.5f, 0.06f), size(pitch - 0.22f, 5.4f, 0.12f), i % 2 == 0 ? 1.f : 0.85f);
    if (i > 0) g.Box(look.stripCool, at(from + pitch * static_cast<float>(i), 3.5f, 0.03f), size(0.07f, 5.4f, 0.06f));
  }
  // Skirting with an accent strip on it, and the cornice strip under the ceiling.
  b.Box(look.trim, at((from + to) * 0.5f, 0.25f, 0.1f), size(to - from, 0.5f, 0.2f));
  g.Box(look.accentGlow, at((from + to) * 0.5f, 0.54f, 0.14f), size(to - from, 0.05f, 0.1f));
  b.Box(look.trim, at((from + to) * 0.5f, 6.75f, 0.1f), size(to - from, 0.3f, 0.2f));
  g.Box(look.stripWarm, at((from + to) * 0.5f, 6.55f, 0.16f), size(to - from, 0.06f, 0.08f));
}

void Props(const GarageLook& look, Batches& b, Transform* hall) {
  // Tyre stacks in the back corners.
  auto tyre = fr::Mesh::Cylinder(0.36f, 0.26f, 18);
  const Vec3 stacks[] = {{-12.2f, 0.f, 11.4f}, {-11.3f, 0.f, 11.9f}, {12.3f, 0.f, -8.8f}};
  const int heights[] = {5, 3, 4};
  for (int s = 0; s < 3; ++s)
    for (int k = 0; k < heights[s]; ++k) b.Mesh(look.rubber, *tyre, stacks[s] + Vec3{0.f, 0.13f + 0.27f * k, 0.f});
  // A tool chest and a workbench along the side walls.
  b.Box(look.toolChest, {12.9f, 0.6f, 10.8f}, {0.7f, 1.2f, 1.8f});
  for (int k = 0; k < 4; ++k) b.Box(look.trim, {12.53f, 0.25f + 0.26f * k, 10.8f}, {0.04f, 0.03f, 1.6f});
  b.Box(look.steel, {12.9f, 1.22f, 10.8f}, {0.74f, 0.04f, 1.84f});
  b.Box(look.wood, {-12.95f, 0.92f, 4.f}, {0.9f, 0.08f, 3.6f});
  for (float z : {2.4f, 5.6f})
    for (float x : {-13.3f, -12.6f}) b.Box(look.steel, {x, 0.44f, z}, {0.06f, 0.88f, 0.06f});
  // Rims on the east wall.
  auto rim = fr::Mesh::Cylinder(0.42f, 0.12f, 20);
  for (int k = 0; k < 3; ++k) b.Mesh(look.steel, *rim, {13.78f, 2.4f + 1.1f * k, 3.f}, {0.f, 0.f, 90.f});
  (void)hall;
}

}  // namespace

void AddGlow(Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
             const Vec3& position, const Vec3& euler) {
  GameObject& lit = AddVisual(parent, name, mesh, mat, position, euler);
  lit.GetComponent<MeshRenderer>()->castShadows = false;
  GameObject& mirrored = AddVisual(parent, name + " Reflection", std::move(mesh), std::move(mat),
                                   {position.x, -position.y, position.z}, euler);
  mirrored.transform().SetLocalScale({1.f, -1.f, 1.f});
  mirrored.GetComponent<MeshRenderer>()->castShadows = false;
}

void BuildShowroom(const GarageLook& look, GarageWorld& world) {
  GameObject& hallObj = GameObject::Create("Showroom");
  Transform* hall = &hallObj.transform();
  const float w = kHallHalfWidth, back = kHallBack, front = kHallFront, h = kHallHeight;
  const float depth = back - front, midZ = (back + front) * 0.5f;

  // The sun, the sky and the ambient light for the whole garage.
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({62.f, 35.f, 0.f});
  auto& light = sun.AddComponent<DirectionalLight>();
  light.color = {1.f, 0.96f, 0.9f, 1.f};
  light.intensity = 0.95f;
  auto& rs = GameObject::Create("RenderSettings").AddComponent<RenderSettings>();
  rs.skybox = look.sky;
  rs.ambientSkyColor = {0.56f, 0.59f, 0.66f, 1.f};
  rs.ambientGroundColor = {0.3f, 0.29f, 0.28f, 1.f};
  rs.fogColor = {0.82f, 0.87f, 0.93f, 1.f};
  rs.fogStartDistance = 140.f;
  rs.fogEndDistance = 700.f;

  // The floor: polished and see-through enough for the reflections under it.
  GameObject& floor = AddVisual(hall, "Floor", TiledFloor(2.f * w, depth), look.floorGloss, {0.f, 0.f, midZ});
  floor.GetComponent<MeshRenderer>()->castShadows = false;
  // The car's shadow falls on the turntable, never out on the floor around it.
  floor.GetComponent<MeshRenderer>()->receiveShadows = false;
  GameObject& under = AddVisual(hall, "Under Floor", fr::Mesh::Plane(1.f), look.underFloor, {0.f, -9.f, midZ});
  under.transform().SetLocalScale({2.f * w + 20.f, 1.f, depth + 20.f});
  under.GetComponent<MeshRenderer>()->castShadows = false;

  // The display spot: a turntable with a glowing rim in a pool of light.
  GameObject& table =
      AddVisual(hall, "Turntable", fr::Mesh::Cylinder(4.3f, 0.02f, 48), look.turntable, {0.f, 0.005f, 0.f});
  table.GetComponent<MeshRenderer>()->castShadows = false;
  GameObject& pool = AddVisual(hall, "Light Pool", fr::Mesh::Plane(1.f), look.lightPool, {0.f, 0.02f, 0.f});
  pool.transform().SetLocalScale({12.f, 1.f, 12.f});
  pool.GetComponent<MeshRenderer>()->castShadows = false;
  AddGlow(hall, "Turntable Rim", RingMesh(4.3f, 4.44f, 64), look.rimGlow, {0.f, 0.024f, 0.f});
  AddGlow(hall, "Outer Ring", RingMesh(6.4f, 6.46f, 64), look.stripWarm, {0.f, 0.022f, 0.f});
  GameObject& spot = GameObject::Create("Display Spot");
  spot.transform().SetEulerAngles({0.f, 150.f, 0.f});
  world.displaySpot = Ref<GameObject>(spot);
  GameObject& shadow = AddVisual(hall, "Contact Shadow", fr::Mesh::Plane(1.f), look.contactShadow, {0.f, 0.03f, 0.f});
  shadow.transform().SetLocalScale({3.6f, 1.f, 7.f});
  shadow.GetComponent<MeshRenderer>()->castShadows = false;
  shadow.GetComponent<MeshRenderer>()->receiveShadows = false;  // black whatever the light
  GameObject& reflection = GameObject::Create("Floor Reflection", hall);
  auto& mirror = reflection.AddComponent<FloorReflection>();
  mirror.radius = 9.f;
  mirror.contactShadow = Ref<GameObject>(shadow);

  Batches b;
  Glows g;
  // Walls: an inner dark shell with panels and strips, an outer light cladding.
  b.Box(look.wall, {0.f, h * 0.5f, back + 0.1f}, {2.f * w + 0.4f, h, 0.2f});
  b.Box(look.cladding, {0.f, h * 0.5f, back + 0.3f}, {2.f * w + 0.8f, h, 0.2f});
  for (float side : {-1.f, 1.f}) {
    b.Box(look.wall, {side * (w + 0.1f), h * 0.5f, midZ}, {0.2f, h, depth});
    b.Box(look.cladding, {side * (w + 0.3f), h * 0.5f, midZ}, {0.2f, h, depth + 0.8f});
    PanelWall(look, b, g, front + 0.4f, back, side * w, false, -side);
  }
  PanelWall(look, b, g, -w, w, back, true, -1.f);
  // The back wall's feature: a dark plate framed in orange light, behind the car.
  b.Box(look.trim, {0.f, 3.6f, back - 0.16f}, {11.f, 3.6f, 0.12f});
  for (float y : {1.78f, 5.42f}) g.Box(look.accentGlow, {0.f, y, back - 0.22f}, {11.f, 0.08f, 0.05f});
  for (float x : {-5.46f, 5.46f}) g.Box(look.accentGlow, {x, 3.6f, back - 0.22f}, {0.08f, 3.72f, 0.05f});
  AddGlow(hall, "Sign", fr::Mesh::Box({9.8f, 1.7f, 0.04f}), look.sign, {0.f, 3.6f, back - 0.24f});

  // Ceiling with the big light over the car and two rows of small ones.
  b.Box(look.ceiling, {0.f, h + 0.15f, midZ}, {2.f * w + 0.8f, 0.3f, depth + 0.8f});
  b.Box(look.roof, {0.f, h + 0.32f, midZ}, {2.f * w + 1.f, 0.06f, depth + 1.f});
  b.Box(look.trim, {0.f, h - 0.06f, 0.f}, {10.6f, 0.12f, 7.6f});
  g.Box(look.ceilingLight, {0.f, h - 0.13f, 0.f}, {10.f, 0.04f, 7.f});
  for (float x : {-11.f, -8.f, 8.f, 11.f}) g.Box(look.ceilingLight, {x, h - 0.04f, midZ}, {0.16f, 0.04f, depth - 2.f});
  for (float z : {front + 2.f, back - 2.f})
    g.Box(look.ceilingLight, {0.f, h - 0.04f, z}, {2.f * w - 8.f, 0.04f, 0.16f});
  // Light panels in the ceiling either side of the big light, in the strips' own batch.
  for (float x : {-5.6f, 5.6f})
    for (float z = front + 4.5f; z < back - 3.f; z += 3.5f)
      if (std::abs(z) > 4.5f) g.Box(look.ceilingLight, {x, h - 0.03f, z}, {2.2f, 0.03f, 1.1f});

  // The glass front onto the yard: a low base, mullions, one big pane, a fascia outside.
  b.Box(look.fascia, {0.f, 0.3f, front - 0.1f}, {2.f * w + 0.8f, 0.6f, 0.3f});
  g.Box(look.accentGlow, {0.f, 0.62f, front + 0.06f}, {2.f * w, 0.04f, 0.04f});
  for (int k = 0; k <= 8; ++k) b.Box(look.mullion, {-w + 3.5f * k, h * 0.5f, front - 0.1f}, {0.16f, h, 0.22f});
  b.Box(look.mullion, {0.f, h - 0.1f, front - 0.1f}, {2.f * w, 0.2f, 0.22f});
  GameObject& glass = AddVisual(hall, "Glass Front", fr::Mesh::Box({2.f * w, h - 0.8f, 0.04f}), look.glass,
                                {0.f, 0.6f + (h - 0.8f) * 0.5f, front - 0.1f});
  glass.GetComponent<MeshRenderer>()->castShadows = false;
  b.Box(look.fascia, {0.f, h + 0.7f, front - 0.45f}, {2.f * w + 1.2f, 1.3f, 0.5f});
  b.Box(look.accentGlow, {0.f, h + 0.55f, front - 0.72f}, {2.f * w + 1.2f, 0.14f, 0.04f});

  Props(look, b, hall);
  b.Flush(hall, "Hall", false);
  g.Flush(hall);

  // The hall's walls stop a car on a test drive; the ground is the yard's.
  StaticBox(hall, "Back Wall Collider", {0.f, h * 0.5f, back + 0.2f}, {2.f * w + 0.8f, h, 0.4f});
  StaticBox(hall, "Front Collider", {0.f, h * 0.5f, front - 0.1f}, {2.f * w + 0.8f, h, 0.4f});
  for (float side : {-1.f, 1.f})
    StaticBox(hall, side < 0 ? "West Wall Collider" : "East Wall Collider", {side * (w + 0.2f), h * 0.5f, midZ},
              {0.4f, h, depth + 0.8f});
}

}  // namespace fr::garage
