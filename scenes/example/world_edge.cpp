// The edge of the world: grass ground filling kWorldBounds wherever the
// zones leave a gap (one triangle collider), a red-and-white striped barrier under a fence round it
// (its walls collide, taller than a car can jump), and a ring of hills
// beyond it that closes the view. The harbour side has no barrier: the
// quay and the sea are the edge there. In no zone: always on.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/example/builders.h"
#include "settings/quality_shown.h"

namespace fr::example {

namespace {

struct Rect {
  float x0, x1, z0, z1;
  bool Holds(const Rect& r) const { return r.x0 >= x0 && r.x1 <= x1 && r.z0 >= z0 && r.z1 <= z1; }
};

// The ground the zones lay (city and verges, highway, airfield, the road
// south and the off-road terrain); the filler goes where none lies.
const Rect kLaid[] = {{-kCityHalf, kCityHalf + 200.f, -kCityHalf - 200.f, kCityHalf + 200.f},
                      {kCityHalf, kHighwayEndX, -80.f, 80.f},
                      {kHighwayEndX, 4000.f, -60.f, 460.f},
                      {kOffRoadRoadX - 60.f, kOffRoadRoadX + 60.f, kOffRoadMinZ + kOffRoadSize, -60.f},
                      {kOffRoadMinX, kOffRoadMinX + kOffRoadSize, kOffRoadMinZ, kOffRoadMinZ + kOffRoadSize}};

constexpr float kFillCell = 200.f;
// The hills' domes: Mesh::Sphere's segments round and rings bottom to top.
constexpr int kHillSegments = 10;
constexpr int kHillRings = 6;

// A point on the faceted unit dome Mesh::Sphere(1, kHillSegments, kHillRings)
// at RING (0 at its bottom pole .. kHillRings at its top) and SEG (round
// from +X towards +Z, in segments; any value, it wraps): on its flat faces,
// not on the sphere they stand for, so what is put there stands on what is
// drawn.
Vec3 OnDome(float ring, float seg) {
  const float pi = 3.14159265f;
  ring = std::clamp(ring, 0.f, static_cast<float>(kHillRings));
  seg = std::fmod(seg, static_cast<float>(kHillSegments));
  if (seg < 0.f) seg += static_cast<float>(kHillSegments);
  const int r = std::min(static_cast<int>(ring), kHillRings - 1),
            s = std::min(static_cast<int>(seg), kHillSegments - 1);
  const float fr = ring - static_cast<float>(r), fs = seg - static_cast<float>(s);
  const auto corner = [pi](int rr, int ss) {
    const float phi = pi * static_cast<float>(rr) / kHillRings,
                theta = 2.f * pi * static_cast<float>(ss) / kHillSegments;
    return Vec3{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
  };
  // Each face is a flat trapezoid, so the blend of its corners lies on it.
  return glm::mix(glm::mix(corner(r, s), corner(r, s + 1), fs), glm::mix(corner(r + 1, s), corner(r + 1, s + 1), fs),
                  fr);
}
constexpr float kFillTop = -0.08f;  // under every laid ground, so the two never fight
constexpr float kBarrierHeight = 1.1f, kBarrierDepth = 0.7f;
constexpr float kWallHeight = 5.f;  // the colliders: no jump clears them
constexpr float kSegment = 100.f;   // the barrier's pieces, one draw cell each

// Where the harbour's sea meets the west edge: no barrier there.
bool OnHarbourSide(float z) { return std::abs(z) < kCityHalf + 200.f; }

// One straight piece of barrier from A to B (on the ground), its stripes 2 m
// each way, faces toward the world and away from it, and its top.
void BarrierPiece(MeshBuilder& m, const Vec3& a, const Vec3& b) {
  const Vec3 along = b - a;
  const float len = glm::length(along);
  const Vec3 dir = along / len, side{dir.z, 0.f, -dir.x};
  const Vec3 up{0.f, kBarrierHeight, 0.f}, half = side * (kBarrierDepth * 0.5f);
  const float u = len / 4.f;
  auto quad = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 out, float v) {
    const uint32_t i0 = m.Vertex(p0, {0.f, 0.f}, out), i1 = m.Vertex(p1, {u, 0.f}, out), i2 = m.Vertex(p2, {u, v}, out),
                   i3 = m.Vertex(p3, {0.f, v}, out);
    m.Quad(i0, i1, i2, i3, out);
  };
  quad(a + half, b + half, b + half + up, a + half + up, side, 1.f);
  quad(a - half, b - half, b - half + up, a - half + up, -side, 1.f);
  quad(a - half + up, b - half + up, b + half + up, a + half + up, {0.f, 1.f, 0.f}, 0.2f);
}

// A wall collider along A..B, at most kMaxColliderTile long.
void Wall(Transform& parent, const std::string& name, const Vec3& a, const Vec3& b) {
  const Vec3 along = b - a;
  const float len = glm::length(along);
  GameObject& go = GameObject::Create(name, &parent);
  go.transform().SetPosition((a + b) * 0.5f);
  go.transform().SetEulerAngles({0.f, glm::degrees(std::atan2(along.x, along.z)), 0.f});
  auto& box = go.AddComponent<BoxCollider>();
  box.size = {kBarrierDepth, kWallHeight, len};
  box.center = {0.f, kWallHeight * 0.5f - 0.5f, 0.f};
  box.SetSurface(Surface::Barrier);
}

}  // namespace

void BuildWorldEdge(const WorldLook& look, ExampleWorld& world) {
  const WorldBounds& w = kWorldBounds;
  GameObject& root = GameObject::Create("WorldEdge");
  world.worldEdge = Ref<GameObject>(root);

  // Ground wherever the zones lay none, in cells, as one triangle collider:
  // hundreds of boxes would each cost the physics a little every step.
  GameObject& fill = AddGroup(&root.transform(), "Countryside");
  MeshBuilder ground;
  // Cell lines every kFillCell, and along the sea's edges, so no cell reaches into the sea.
  std::vector<float> xs{w.minX, w.maxX}, zs{w.minZ, w.maxZ, -kCityHalf - 200.f, kCityHalf + 200.f};
  for (float x = -kCityHalf; x < w.maxX; x += kFillCell) xs.push_back(x);
  for (float z = w.minZ + kFillCell; z < w.maxZ; z += kFillCell) zs.push_back(z);
  for (auto* v : {&xs, &zs}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  constexpr float kGrassTile = 8.f;  // metres a texture repeat
  const Vec3 up{0.f, 1.f, 0.f};
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t k = 0; k + 1 < zs.size(); ++k) {
      const Rect cell{xs[i], xs[i + 1], zs[k], zs[k + 1]};
      bool laid = false;
      for (const Rect& r : kLaid) laid = laid || r.Holds(cell);
      // The sea west of the quay stays open.
      laid = laid || (cell.x1 <= -kCityHalf && OnHarbourSide((cell.z0 + cell.z1) * 0.5f));
      if (laid) continue;
      uint32_t corner[4];
      const float cx[4] = {cell.x0, cell.x1, cell.x1, cell.x0}, cz[4] = {cell.z0, cell.z0, cell.z1, cell.z1};
      for (int c = 0; c < 4; ++c)
        corner[c] = ground.Vertex({cx[c], kFillTop, cz[c]}, Vec2{cx[c], cz[c]} / kGrassTile, up);
      ground.Quad(corner[0], corner[1], corner[2], corner[3], up);
    }
  if (auto mesh = ground.Build()) {
    GameObject& g = GameObject::Create("CountrysideGround", &fill.transform());
    AddMeshCollider(g, *mesh);
    g.GetComponent<MeshCollider>()->SetSurface(Surface::Grass);
    if (!Application::isHeadless()) {
      auto& r = g.AddComponent<MeshRenderer>();
      mesh->SetGpuOnly(true);
      r.mesh = std::move(mesh);
      r.sharedMaterial = look.grass;
    }
  }

  // The barrier and its walls: north, east and south all along, and the west
  // side north and south of the harbour.
  const Vec3 corners[4] = {{w.minX, 0.f, w.maxZ}, {w.maxX, 0.f, w.maxZ}, {w.maxX, 0.f, w.minZ}, {w.minX, 0.f, w.minZ}};
  std::vector<std::pair<Vec3, Vec3>> runs;
  for (int k = 0; k < 3; ++k) runs.push_back({corners[k], corners[k + 1]});
  runs.push_back({corners[3], {w.minX, 0.f, -kCityHalf - 200.f}});
  runs.push_back({{w.minX, 0.f, kCityHalf + 200.f}, corners[0]});
  MeshBuilder barrier;
  BatchSet fence, shade;
  int walls = 0;
  for (const auto& [a, b] : runs) {
    const float len = glm::length(b - a);
    // The walls as long as a collider may be; the drawn pieces one draw cell each.
    const int spans = std::max(1, static_cast<int>(std::ceil(len / kMaxColliderTile)));
    for (int i = 0; i < spans; ++i)
      Wall(root.transform(), "EdgeWall" + std::to_string(walls++), a + (b - a) * (static_cast<float>(i) / spans),
           a + (b - a) * (static_cast<float>(i + 1) / spans));
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / kSegment)));
    for (int i = 0; i < pieces; ++i) {
      const Vec3 p0 = a + (b - a) * (static_cast<float>(i) / pieces);
      const Vec3 p1 = a + (b - a) * (static_cast<float>(i + 1) / pieces);
      if (Application::isHeadless()) continue;  // what only shows costs nothing headless
      BarrierPiece(barrier, p0, p1);
      const Vec3 dir = glm::normalize(p1 - p0);
      const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
      const float l = glm::length(p1 - p0);
      // The ground darkens along both its feet.
      shade.For(look.grass)
          .AddFootShade((p0 + p1) * 0.5f + Vec3{0.f, 0.005f, 0.f}, {kBarrierDepth, l}, yaw, 1.2f, 0.6f,
                        kFacePosX | kFaceNegX);
      // The fence over it: posts every 10 m and two rails.
      for (float s = 0.f; s < l; s += 10.f)
        fence.For(look.metal).AddBox(p0 + dir * s + Vec3{0.f, kBarrierHeight + 1.1f, 0.f}, {0.12f, 2.2f, 0.12f}, yaw);
      for (float y : {kBarrierHeight + 1.f, kBarrierHeight + 2.1f})
        fence.For(look.metal)
            .AddBox((p0 + p1) * 0.5f + Vec3{0.f, y, 0.f}, {0.06f, 0.08f, l}, yaw, kAllFaces & ~(kFacePosZ | kFaceNegZ));
    }
  }
  if (Application::isHeadless()) return;
  GameObject& drawn = GameObject::Create("Barrier", &root.transform());
  StaticBatch batch;
  if (auto mesh = barrier.Build()) batch.AddMesh(*mesh, Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  batch.Flush(&drawn.transform(), "BarrierStripes", look.barrierStripes, false);
  shade.FlushAll(&drawn.transform(), "BarrierShade", false, false);
  GameObject& fenced = AddGroup(&drawn.transform(), "Fence");
  fence.FlushAll(&fenced.transform(), "FencePart", false, false);
  fenced.AddComponent<DetailRange>();

  // Hills round the outside, half sunk, in the grass's and the terrain's greens,
  // each with a wood on the slopes that face the world at MEDIUM and HIGH:
  // coarse pines and round crowns, one batch a material a hill, so a hill
  // out of view costs nothing.
  BatchSet hills;
  auto dome = Mesh::Sphere(1.f, kHillSegments, kHillRings);
  auto pine = Lathe({{1.f, -0.5f}, {0.f, 0.5f}}, 6, {0.3f, -0.2f}, false);  // its base is never seen
  auto crown = Mesh::Sphere(1.f, 5, 3);
  const Quat pointUp = QuatFromEuler({0.f, 0.f, 90.f});  // the lathe's axis is X
  GameObject& woods = AddGroup(&root.transform(), "HillWoods");
  woods.AddComponent<QualityShown>();  // LOW draws the bare hills only
  const float cx = (w.minX + w.maxX) * 0.5f, cz = (w.minZ + w.maxZ) * 0.5f;
  const float rx = (w.maxX - w.minX) * 0.5f, rz = (w.maxZ - w.minZ) * 0.5f;
  for (int i = 0; i < 64; ++i) {
    const float a = 6.2831853f * (static_cast<float>(i) + Hash01(i, 1, 31) * 0.6f) / 64.f;
    const float sx = std::sin(a), sz = std::cos(a);
    // Out past the edge along the ray from the middle, clear of the harbour's sea.
    const float reach = 1.f / std::max(std::abs(sx) / rx, std::abs(sz) / rz);
    const float out = 160.f + Hash01(i, 2, 31) * 260.f;
    const Vec3 at{cx + sx * reach + sx * out, 0.f, cz + sz * reach + sz * out};
    if (at.x < w.minX + 50.f && OnHarbourSide(at.z)) continue;
    const float r = 140.f + Hash01(i, 3, 31) * 160.f, h = 45.f + Hash01(i, 4, 31) * 90.f;
    const Quat turn = QuatFromEuler({0.f, Hash01(i, 5, 31) * 360.f, 0.f});
    const Vec3 size{r, h, r * 0.8f};
    hills.For(i % 3 ? look.terrain : look.grass).AddMesh(*dome, at, turn, size);

    // The dome's side facing the world's middle, in its segment coordinate.
    const Vec3 toMiddle = glm::inverse(turn) * Vec3{cx - at.x, 0.f, cz - at.z};
    const float facing = std::atan2(toMiddle.z / size.z, toMiddle.x / size.x) / 6.2831853f * kHillSegments;
    const auto ground = [&](float ring, float seg) { return at + turn * (OnDome(ring, seg) * size); };
    BatchSet wood;
    for (int k = 0; k < 24; ++k) {
      const float seg = facing + (Hash01(i, 10 + k, 32) - 0.5f) * kHillSegments * 0.42f;
      const float ring = 3.7f + Hash01(i, 50 + k, 32) * 1.8f;  // the gentler upper slopes, up to near the top
      const Vec3 foot = ground(ring, seg);
      // Sunk by the slope under it, so its downhill side does not float.
      const Vec3 n = glm::normalize(glm::cross(ground(ring, seg + 0.01f) - foot, ground(ring + 0.01f, seg) - foot));
      const float tilt = std::sqrt(std::max(0.f, 1.f - n.y * n.y)) / std::max(std::abs(n.y), 0.3f);
      const float tall = 10.f + Hash01(i, 90 + k, 32) * 9.f;
      if (k % 3) {
        const float rad = tall * 0.3f;
        wood.For(look.conifer)
            .AddMesh(*pine, foot + Vec3{0.f, tall * 0.5f - rad * tilt - 0.5f, 0.f}, pointUp, Vec3{tall, rad, rad});
      } else {
        const float rad = tall * 0.4f;
        wood.For(look.leaves)
            .AddMesh(*crown, foot + Vec3{0.f, rad * (0.55f - tilt), 0.f}, turn, Vec3{rad * 1.2f, rad * 0.9f, rad});
      }
    }
    wood.FlushAll(&woods.transform(), "HillWood" + std::to_string(i), false, false);
  }
  hills.FlushAll(&root.transform(), "Hills", false);
}

}  // namespace fr::example
