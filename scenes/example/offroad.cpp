// The off-road area: 1,000 x 1,000 m of height-field terrain with hills, a
// dirt track loop with its ruts, rocks, pines and bushes, reached from the
// airport by a road in no zone with the "EnvOff" border across it. What only
// shows is not built headless.
#include <algorithm>
#include <cmath>

#include "scenes/example/builders.h"

namespace fr::example {

namespace {
constexpr float kTrackCx = kOffRoadMinX + 500.f, kTrackCz = kOffRoadMinZ + 500.f;
constexpr float kTrackRx = 330.f, kTrackRz = 300.f;
constexpr float kCell = 10.f;
constexpr int kSamples = 101;

float Bump(float x, float z, float cx, float cz, float r, float h) {
  const float d2 = ((x - cx) * (x - cx) + (z - cz) * (z - cz)) / (r * r);
  return h * std::exp(-d2);
}

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}

// Smooth noise in 0..1 over a lattice of CELL metres.
float GroundNoise(float x, float z, float cell, int salt) {
  const float gx = x / cell, gz = z / cell;
  const int x0 = static_cast<int>(std::floor(gx)), z0 = static_cast<int>(std::floor(gz));
  const float fx = Smooth(0.f, 1.f, gx - static_cast<float>(x0)), fz = Smooth(0.f, 1.f, gz - static_cast<float>(z0));
  auto at = [&](int i, int k) { return Hash01(x0 + i, z0 + k, salt); };
  const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
  const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
  return a + (b - a) * fz;
}

// Metres from (X, Z) to the track loop's centre line: the nearest of the
// loop's points round the one on the ray from the loop's middle.
float TrackDistance(float x, float z) {
  const float a = std::atan2((x - kTrackCx) / kTrackRx, (z - kTrackCz) / kTrackRz);
  float best = 1e9f;
  for (int k = -24; k <= 24; ++k) {
    const float t = a + 0.02f * static_cast<float>(k);
    best = std::min(best, std::hypot(x - (kTrackCx + kTrackRx * std::sin(t) * (1.f + 0.12f * std::sin(3.f * t))),
                                     z - (kTrackCz + kTrackRz * std::cos(t))));
  }
  return best;
}

Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
}  // namespace

Vec3 OffRoadGroundColour(float x, float z) {
  constexpr Vec3 kLush{0.25f, 0.4f, 0.15f}, kDry{0.55f, 0.52f, 0.3f}, kDirt{0.5f, 0.38f, 0.25f},
      kRock{0.5f, 0.49f, 0.47f};
  const float h = OffRoadHeight(x, z);
  constexpr float d = 12.f;
  const float hx = OffRoadHeight(x + d, z) - OffRoadHeight(x - d, z);
  const float hz = OffRoadHeight(x, z + d) - OffRoadHeight(x, z - d);
  const float slope = std::hypot(hx, hz) / (2.f * d);  // rise over run
  // Above the ground round it on a crest, below it in a hollow.
  const float around = (OffRoadHeight(x + 2.f * d, z) + OffRoadHeight(x - 2.f * d, z) + OffRoadHeight(x, z + 2.f * d) +
                        OffRoadHeight(x, z - 2.f * d)) *
                       0.25f;
  const float relief = std::clamp((h - around) / 1.5f, -1.f, 1.f);
  const float patches = GroundNoise(x, z, 90.f, 41) * 0.7f + GroundNoise(x, z, 23.f, 42) * 0.3f;
  Vec3 c = Mix(kLush, kDry, Smooth(0.3f, 0.7f, patches));
  const float bare = Smooth(0.6f, 0.75f, GroundNoise(x, z, 55.f, 43)) * 0.8f;
  c = Mix(c, kDirt, bare);
  // Hollows greener and darker, crests paler.
  if (relief < 0.f) c = Mix(c, kLush, -relief * 0.4f);
  c *= 1.f + 0.18f * relief;
  c = Mix(c, kDirt, 0.85f * (1.f - Smooth(9.f, 22.f, TrackDistance(x, z))));  // worn beside the track
  // Rock where the ground is steep, and in outcrops on the gentler slopes.
  const float outcrop = Smooth(0.7f, 0.8f, GroundNoise(x, z, 17.f, 44)) * Smooth(0.03f, 0.08f, slope);
  c = Mix(c, kRock, std::max(Smooth(0.1f, 0.2f, slope), outcrop));
  return c;
}

namespace {
// Where the asphalt gives out at the off-road border (the road runs from Z1
// towards +z): gravel spilling over its last metres and out onto the dirt
// lane, its edges ragged, and gravel shoulders along its last 150 m, so
// asphalt, verge and dirt do not meet in ruled lines. Only shows.
void AddRoadEndGravel(const WorldLook& look, Transform& road, float z1) {
  std::vector<Vec3> tris;
  // On the asphalt (z above Z1) just over its top; on the terrain over the dirt lane.
  auto on = [z1](float x, float z) { return Vec3{x, z > z1 ? 0.04f : std::max(OffRoadHeight(x, z), 0.f) + 0.13f, z}; };
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) { tris.insert(tris.end(), {a, b, c, a, c, d}); };
  // The apron: columns across the road's end, each reaching a ragged way up the road and out over the lane.
  constexpr int kColumns = 24;
  constexpr float kHalf = 12.f;
  for (int i = 0; i < kColumns; ++i) {
    const float t0 = static_cast<float>(i) / kColumns, t1 = static_cast<float>(i + 1) / kColumns;
    const float x0 = kOffRoadRoadX - kHalf + 2.f * kHalf * t0, x1 = kOffRoadRoadX - kHalf + 2.f * kHalf * t1;
    // Shorter towards the sides, so the apron's outline is rounded as well as ragged.
    auto reach = [&](int k, float t) {
      const float middle = 1.f - std::abs(2.f * t - 1.f);
      return 3.f + 9.f * middle * (0.55f + 0.45f * Hash01(k, 1, 51));
    };
    const float up0 = reach(i, t0), up1 = reach(i + 1, t1);
    const float down0 = 4.f + 4.f * Hash01(i, 2, 51), down1 = 4.f + 4.f * Hash01(i + 1, 2, 51);
    // Split at Z1 so each half lies on its own surface.
    quad(on(x0, z1 - down0), on(x0, z1), on(x1, z1), on(x1, z1 - down1));
    quad(on(x0, z1), on(x0, z1 + up0), on(x1, z1 + up1), on(x1, z1));
  }
  // The shoulders: a strip on the verge along each edge, its outer side ragged.
  for (float side : {-1.f, 1.f})
    for (int k = 0; k < 30; ++k) {
      const float za = z1 + 5.f * static_cast<float>(k), zb = za + 5.f;
      const float wa = 1.f + 1.6f * Hash01(k, static_cast<int>(side), 52) * (1.f - k / 30.f);
      const float wb = 1.f + 1.6f * Hash01(k + 1, static_cast<int>(side), 52) * (1.f - (k + 1) / 30.f);
      auto at = [&](float across, float z) { return Vec3{kOffRoadRoadX + side * across, 0.01f, z}; };
      if (side > 0.f)
        quad(at(7.9f, za), at(7.9f, zb), at(8.f + wb, zb), at(8.f + wa, za));
      else
        quad(at(7.9f, za), at(8.f + wa, za), at(8.f + wb, zb), at(7.9f, zb));
    }
  GameObject& gravel = AddVisual(&road, "RoadEndGravel", Mesh::FromTriangles(tris), look.dirt, Vec3{0.f});
  gravel.GetComponent<MeshRenderer>()->castShadows = false;
}
}  // namespace

Vec3 DirtTrackPoint(int i, int n) {
  const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
  // Starts at the north of the loop (nearest the road in) and runs clockwise seen from above.
  const float x = kTrackCx + kTrackRx * std::sin(a) * (1.f + 0.12f * std::sin(3.f * a));
  const float z = kTrackCz + kTrackRz * std::cos(a);
  return {x, OffRoadHeight(x, z), z};
}

namespace {
// True where the dirt track or its entry lane runs (14 m wide, drawn by
// BuildOffRoad), give or take half a terrain cell.
bool OnDirt(float x, float z) {
  const float a = std::atan2((x - kTrackCx) / kTrackRx, (z - kTrackCz) / kTrackRz);
  const float tx = kTrackCx + kTrackRx * std::sin(a) * (1.f + 0.12f * std::sin(3.f * a));
  const float tz = kTrackCz + kTrackRz * std::cos(a);
  if (std::hypot(x - tx, z - tz) < 7.f + kCell * 0.5f) return true;
  return std::abs(x - kOffRoadRoadX) < 6.f + kCell * 0.5f && z > kTrackCz + kTrackRz;
}
}  // namespace

float OffRoadHeight(float x, float z) {
  const float u = x - kOffRoadMinX, v = z - kOffRoadMinZ;
  if (u < 0.f || v < 0.f || u > kOffRoadSize || v > kOffRoadSize) return 0.f;
  float h = 3.f * std::sin(x * 0.013f) * std::cos(z * 0.011f) + 2.f * std::sin(x * 0.031f + z * 0.027f);
  h += Bump(x, z, kTrackCx, kTrackCz, 120.f, 28.f);  // the central hill inside the loop
  h += Bump(x, z, kOffRoadMinX + 150.f, kOffRoadMinZ + 200.f, 110.f, 22.f);
  h += Bump(x, z, kOffRoadMinX + 860.f, kOffRoadMinZ + 160.f, 130.f, 30.f);
  // Close to the track the ground is smoothed, so the loop is drivable at speed.
  const float a = std::atan2((x - kTrackCx) / kTrackRx, (z - kTrackCz) / kTrackRz);
  const Vec3 onTrack{kTrackCx + kTrackRx * std::sin(a) * (1.f + 0.12f * std::sin(3.f * a)), 0.f,
                     kTrackCz + kTrackRz * std::cos(a)};
  const float dTrack = std::hypot(x - onTrack.x, z - onTrack.z);
  const float calm = 1.f - 0.8f * std::exp(-(dTrack * dTrack) / (40.f * 40.f));
  h *= calm;
  // Rising rim all round keeps cars in, except where the road comes in.
  const float edge = std::min(std::min(u, v), std::min(kOffRoadSize - u, kOffRoadSize - v));
  const float rim = edge < 120.f ? 30.f * (1.f - edge / 120.f) * (1.f - edge / 120.f) : 0.f;
  h += rim;
  // The entry corridor from the road down to the loop is flat.
  const float corridor = std::abs(x - kOffRoadRoadX);
  const float nearNorth = z > kTrackCz + kTrackRz - 20.f ? 1.f : 0.f;
  if (nearNorth > 0.f && corridor < 60.f) {
    const float w = std::clamp((corridor - 25.f) / 35.f, 0.f, 1.f);
    h *= w;
  }
  return std::max(h, 0.f);
}

void BuildOffRoad(const WorldLook& look, ExampleWorld& world, Transform& offRoad, Transform& road) {
  // The road from the airport (no zone) with the border across it.
  const float z0 = -60.f, z1 = kOffRoadMinZ + kOffRoadSize;
  AddVisual(&road, "OffRoadRoad", Mesh::Box({16.f, 1.f, z0 - z1}), look.asphalt,
            {kOffRoadRoadX, -0.5f, (z0 + z1) * 0.5f}, Vec3{0.f}, true);
  AddVisual(&road, "OffRoadRoadVerge", Mesh::Box({120.f, 1.f, z0 - z1}), look.grass,
            {kOffRoadRoadX, -0.53f, (z0 + z1) * 0.5f}, Vec3{0.f}, true);
  BatchSet rb;
  for (float z = z1 + 5.f; z < z0; z += 15.f)
    rb.For(look.lineWhite).AddBox({kOffRoadRoadX, 0.01f, z}, {0.15f, 0.02f, 5.f});
  rb.FlushAll(&road, "OffRoadRoadLines", false);
  if (!Application::isHeadless()) AddRoadEndGravel(look, road, z1);
  GameObject& border =
      AddTrigger(&road, "EnvOffBorder", "EnvOff", {kOffRoadRoadX, 0.f, kEnvOffBorderZ}, {30.f, 12.f, 4.f});
  world.envOffBorder = Ref<GameObject>(border);

  // Terrain.
  std::vector<float> heights(static_cast<size_t>(kSamples * kSamples));
  for (int r = 0; r < kSamples; ++r)
    for (int c = 0; c < kSamples; ++c)
      heights[static_cast<size_t>(r * kSamples + c)] =
          OffRoadHeight(kOffRoadMinX + kCell * static_cast<float>(c), kOffRoadMinZ + kCell * static_cast<float>(r));
  GameObject& terrain = GameObject::Create("Terrain", &offRoad);
  terrain.transform().SetPosition({kOffRoadMinX, 0.f, kOffRoadMinZ});
  auto& hf = terrain.AddComponent<HeightFieldCollider>();
  hf.columns = kSamples;
  hf.rows = kSamples;
  hf.cellSize = kCell;
  hf.heights = heights;
  // Dry grass on the hills, dirt along the track and its entry lane.
  hf.SetSurface(Surface::Grass);
  hf.friction = 0.8f;
  hf.cellSurfaces.assign(static_cast<size_t>((kSamples - 1) * (kSamples - 1)), Surface::Grass);
  for (int r = 0; r + 1 < kSamples; ++r)
    for (int c = 0; c + 1 < kSamples; ++c) {
      const float x = kOffRoadMinX + kCell * (static_cast<float>(c) + 0.5f);
      const float z = kOffRoadMinZ + kCell * (static_cast<float>(r) + 0.5f);
      if (OnDirt(x, z)) hf.cellSurfaces[static_cast<size_t>(r * (kSamples - 1) + c)] = Surface::Dirt;
    }
  auto ground = Mesh::Heightfield(heights, kSamples - 1, kSamples - 1, kOffRoadSize, kOffRoadSize);
  if (!Application::isHeadless()) {
    // The ground's colour rides on its corners (the surface only adds the grain).
    std::vector<CornerTint> tints;
    tints.reserve(ground->vertices().size());
    const Vec3 origin{kOffRoadMinX + kOffRoadSize * 0.5f, 0.f, kOffRoadMinZ + kOffRoadSize * 0.5f};
    for (const MeshVertex& corner : ground->vertices()) {
      const Vec3 c = OffRoadGroundColour(origin.x + corner.position.x, origin.z + corner.position.z) / 0.82f;
      CornerTint& t = tints.emplace_back();
      for (int k = 0; k < 3; ++k)
        t[static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255.f));
    }
    ground->SetTints(std::move(tints));
  }
  AddVisual(&terrain.transform(), "TerrainMesh", ground, look.offRoadGround,
            {kOffRoadSize * 0.5f, 0.f, kOffRoadSize * 0.5f});

  // The dirt track drawn just above the ground, and the entry lane.
  std::vector<Vec3> tris;
  const int n = 160;
  for (int i = 0; i < n; ++i) {
    const Vec3 a = DirtTrackPoint(i, n), b = DirtTrackPoint(i + 1, n);
    const Vec3 dir = glm::normalize(Vec3{b.x - a.x, 0.f, b.z - a.z});
    const Vec3 side{dir.z * 7.f, 0.f, -dir.x * 7.f};
    auto onGround = [](Vec3 p) { return Vec3{p.x, OffRoadHeight(p.x, p.z) + 0.12f, p.z}; };
    const Vec3 al = onGround(a - side), ar = onGround(a + side), bl = onGround(b - side), br = onGround(b + side);
    tris.insert(tris.end(), {al, bl, ar, ar, bl, br});
  }
  for (float z = kOffRoadMinZ + kOffRoadSize; z > kTrackCz + kTrackRz; z -= 10.f) {
    auto p = [](float x, float zz) { return Vec3{x, OffRoadHeight(x, zz) + 0.12f, zz}; };
    const float x0 = kOffRoadRoadX - 6.f, x1 = kOffRoadRoadX + 6.f;
    tris.insert(tris.end(), {p(x0, z), p(x0, z - 10.f), p(x1, z), p(x1, z), p(x0, z - 10.f), p(x1, z - 10.f)});
  }
  AddVisual(&offRoad, "DirtTrack", Mesh::FromTriangles(tris), look.dirt, Vec3{0.f});

  // Rocks beside the track and on the hills.
  BatchSet rocks;
  auto boulder = Mesh::Sphere(1.f, 7, 5);
  for (int i = 0; i < 60; ++i) {
    const float x = kOffRoadMinX + 60.f + Hash01(i, 11, 2) * (kOffRoadSize - 120.f);
    const float z = kOffRoadMinZ + 60.f + Hash01(i, 12, 2) * (kOffRoadSize - 120.f);
    const float a = std::atan2((x - kTrackCx) / kTrackRx, (z - kTrackCz) / kTrackRz);
    const float dx = x - (kTrackCx + kTrackRx * std::sin(a)), dz = z - (kTrackCz + kTrackRz * std::cos(a));
    if (dx * dx + dz * dz < 20.f * 20.f) continue;
    if (std::abs(x - kOffRoadRoadX) < 15.f && z > kTrackCz + kTrackRz) continue;
    const float s = 1.f + Hash01(i, 13, 2) * 3.f;
    const Vec3 at{x, OffRoadHeight(x, z) + s * 0.4f, z};
    rocks.For(look.rock).AddMesh(*boulder, at, QuatFromEuler({0.f, Hash01(i, 14, 2) * 360.f, 0.f}),
                                 Vec3{s * 1.3f, s, s * 1.1f});
    GameObject& col = GameObject::Create("Rock" + std::to_string(i), &offRoad);
    col.transform().SetPosition(at);
    auto& stone = col.AddComponent<SphereCollider>();
    stone.radius = s * 0.95f;
    stone.SetSurface(Surface::Rock);
  }
  // What only shows is not built headless.
  if (Application::isHeadless()) return;
  rocks.FlushAll(&offRoad, "Rocks", false);
  // Pines on the rim and in clumps on the hills, bushes, loose stones, and
  // the darker ruts worn along the track.
  BatchSet plants;
  for (int i = 0; i < 80; ++i) {
    const float a = 6.2831853f * Hash01(i, 21, 4);
    const float x = kTrackCx + std::sin(a) * (430.f + Hash01(i, 22, 4) * 50.f);
    const float z = kTrackCz + std::cos(a) * (430.f + Hash01(i, 22, 4) * 50.f);
    if (std::abs(x - kOffRoadRoadX) < 30.f && z > kTrackCz) continue;
    AddConifer(look, plants, {x, OffRoadHeight(x, z) - 0.2f, z}, 1.f + Hash01(i, 23, 4) * 0.5f);
  }
  for (int i = 0; i < 220; ++i) {
    const float x = kOffRoadMinX + 40.f + Hash01(i, 31, 4) * (kOffRoadSize - 80.f);
    const float z = kOffRoadMinZ + 40.f + Hash01(i, 32, 4) * (kOffRoadSize - 80.f);
    const float a = std::atan2((x - kTrackCx) / kTrackRx, (z - kTrackCz) / kTrackRz);
    const float dx = x - (kTrackCx + kTrackRx * std::sin(a)), dz = z - (kTrackCz + kTrackRz * std::cos(a));
    if (dx * dx + dz * dz < 18.f * 18.f) continue;
    if (std::abs(x - kOffRoadRoadX) < 14.f && z > kTrackCz + kTrackRz) continue;
    const Vec3 at{x, OffRoadHeight(x, z) - 0.15f, z};
    const float r = Hash01(i, 33, 4);
    if (r < 0.3f)
      AddConifer(look, plants, at, 0.7f + r);
    else if (r < 0.8f)
      AddBush(look, plants, at, 0.8f + r, i);
    else
      plants.For(look.rock).AddMesh(*boulder, at, QuatFromEuler({r * 90.f, r * 300.f, 0.f}), Vec3{0.7f, 0.4f, 0.6f});
  }
  for (float lane : {-2.6f, 2.6f}) {
    std::vector<Vec3> rut;
    for (int i = 0; i < n; ++i) {
      const Vec3 a = DirtTrackPoint(i, n), b = DirtTrackPoint(i + 1, n);
      const Vec3 dir = glm::normalize(Vec3{b.x - a.x, 0.f, b.z - a.z});
      const Vec3 side{dir.z, 0.f, -dir.x};
      auto onGround = [](Vec3 p) { return Vec3{p.x, OffRoadHeight(p.x, p.z) + 0.14f, p.z}; };
      const Vec3 al = onGround(a + side * (lane - 0.45f)), ar = onGround(a + side * (lane + 0.45f));
      const Vec3 bl = onGround(b + side * (lane - 0.45f)), br = onGround(b + side * (lane + 0.45f));
      rut.insert(rut.end(), {al, bl, ar, ar, bl, br});
    }
    plants.For(look.rut).AddMesh(*Mesh::FromTriangles(rut), Vec3{0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  }
  GameObject& planted = AddGroup(&offRoad, "Plants");
  plants.FlushAll(&planted.transform(), "Plant", false);
  planted.AddComponent<DetailRange>().share = 0.9f;
}

}  // namespace fr::example
