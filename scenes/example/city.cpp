// The city: an 8 x 8 grid of blocks with four-lane roads, sidewalks, street
// lamps, buildings of several styles and heights (shopfronts at street level,
// window grids, ledges, cornices, parapets and rooftop units), traffic lights
// at the junctions, benches, bins, bus stops and street signs, parks with
// trees and bushes, landmarks and the harbour on the west side whose water
// carries a respawn volume. What only shows (ledges, rooftops, furniture,
// bushes) goes in batches that do not collide and are not built headless.
#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/example/builders.h"
#include "scenes/example/facade_textures.h"

namespace fr::example {

namespace {

constexpr float kSidewalkTop = 0.15f;
// What only shows goes in DECO: null headless, so none of it is built there.
BatchSet* Deco(BatchSet& b) { return Application::isHeadless() ? nullptr : &b; }

void Markings(const WorldLook& look, BatchSet& b) {
  for (int k = 0; k <= kBlocks; ++k) {
    const float c = RoadCentre(k);
    for (int i = 0; i < kBlocks; ++i) {
      const float a = RoadCentre(i) + kRoadWidth * 0.5f, e = RoadCentre(i + 1) - kRoadWidth * 0.5f;
      const float mid = (a + e) * 0.5f, len = e - a;
      for (int axis = 0; axis < 2; ++axis) {
        auto put = [&](float across, float along, float w, float l, const std::shared_ptr<Material>& m) {
          const Vec3 pos = axis == 0 ? Vec3{along, 0.01f, across} : Vec3{across, 0.01f, along};
          const Vec3 size = axis == 0 ? Vec3{l, 0.02f, w} : Vec3{w, 0.02f, l};
          b.For(m).AddBox(pos, size, 0.f, kFaceTop);  // paint: only its face is seen
        };
        put(c - 0.2f, mid, 0.14f, len, look.lineYellow);
        put(c + 0.2f, mid, 0.14f, len, look.lineYellow);
        put(c - 7.3f, mid, 0.15f, len, look.lineWhite);
        put(c + 7.3f, mid, 0.15f, len, look.lineWhite);
        for (float s = a + 4.f; s < e - 4.f; s += 12.f) {
          put(c - kLaneWidth, s + 1.5f, 0.14f, 3.f, look.lineWhite);
          put(c + kLaneWidth, s + 1.5f, 0.14f, 3.f, look.lineWhite);
        }
        // Zebra crossings at both ends of the segment, stop lines before them.
        for (float end : {a + 2.5f, e - 2.5f})
          for (float s = -6.f; s <= 6.f; s += 1.5f) put(c + s, end, 0.8f, 3.f, look.lineWhite);
        put(c - 3.6f, a + 4.6f, 7.f, 0.4f, look.lineWhite);
        put(c + 3.6f, e - 4.6f, 7.f, 0.4f, look.lineWhite);
      }
    }
  }
}

void Lamp(const WorldLook& look, BatchSet& b, const Vec3& at, float yaw) {
  b.For(look.metal).AddBox(at + Vec3{0.f, 4.f, 0.f}, {0.2f, 8.f, 0.2f});
  // The arm points along the yaw. Its offset is turned once here and used twice, halved for the
  // bar's centre and whole for the light, which hangs directly under the bar (7.925 is the bottom
  // of one and the top of the other).
  const Vec3 arm = QuatFromEuler({0.f, yaw, 0.f}) * Vec3{0.f, 0.f, 1.2f};
  b.For(look.metal).AddBox(at + arm * 0.5f + Vec3{0.f, 8.f, 0.f}, {0.15f, 0.15f, 2.4f}, yaw);
  b.For(look.lampLight).AddBox(at + arm + Vec3{0.f, 7.85f, 0.f}, {0.5f, 0.15f, 0.9f}, yaw);
}

// A traffic light on the corner AT, its arm reaching ARM_YAW's way over the
// road, its lamps facing FACE_YAW's way (towards the traffic coming up to the junction).
void TrafficLight(const WorldLook& look, BatchSet& d, const Vec3& at, float armYaw, float faceYaw) {
  const Quat arm = QuatFromEuler({0.f, armYaw, 0.f}), face = QuatFromEuler({0.f, faceYaw, 0.f});
  d.For(look.lightHousing).AddBox(at + Vec3{0.f, 2.8f, 0.f}, {0.16f, 5.6f, 0.16f}, 0.f, kAllFaces & ~kFaceBottom);
  d.For(look.lightHousing).AddBox(at + arm * Vec3{0.f, 5.5f, 2.5f}, {0.12f, 0.12f, 5.f}, armYaw);
  const std::shared_ptr<Material>* lamps[3] = {&look.lightRed, &look.lightAmber, &look.lightGreen};
  for (float along : {4.6f}) {
    const Vec3 head = at + arm * Vec3{0.f, 4.9f, along};
    d.For(look.lightHousing).AddBox(head, {0.36f, 1.05f, 0.3f}, faceYaw);
    for (int k = 0; k < 3; ++k)
      d.For(*lamps[k]).AddBox(head + face * Vec3{0.f, 0.32f - 0.32f * static_cast<float>(k), 0.16f},
                              {0.22f, 0.22f, 0.03f}, faceYaw, kFacePosZ);
  }
}

void Bench(const WorldLook& look, BatchSet& d, const Vec3& at, float yaw) {
  const Quat q = QuatFromEuler({0.f, yaw, 0.f});
  d.For(look.bench).AddBox(at + Vec3{0.f, 0.45f, 0.f}, {1.8f, 0.06f, 0.45f}, yaw);
  d.For(look.bench).AddBox(at + q * Vec3{0.f, 0.75f, -0.22f}, {1.8f, 0.35f, 0.05f}, yaw);
  for (float side : {-0.8f, 0.8f})
    d.For(look.lightHousing).AddBox(at + q * Vec3{side, 0.22f, 0.f}, {0.06f, 0.44f, 0.4f}, yaw, kFacePosX | kFaceNegX);
}

void Bin(const WorldLook& look, BatchSet& d, const Vec3& at) {
  d.For(look.bin).AddMesh(*look.trunkMesh, at + Vec3{0.f, 0.45f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f}, {0.28f, 0.9f, 0.28f});
}

// A shelter with its roof, back glass, bench and stop sign, its open side facing YAW.
void BusStop(const WorldLook& look, BatchSet& d, const Vec3& at, float yaw) {
  const Quat q = QuatFromEuler({0.f, yaw, 0.f});
  d.For(look.lightHousing).AddBox(at + Vec3{0.f, 2.55f, 0.f}, {4.2f, 0.12f, 1.8f}, yaw);
  d.For(look.shelterGlass).AddBox(at + q * Vec3{0.f, 1.35f, -0.8f}, {4.f, 2.2f, 0.05f}, yaw);
  for (float side : {-2.f, 2.f})
    d.For(look.lightHousing).AddBox(at + q * Vec3{side, 1.25f, -0.8f}, {0.1f, 2.5f, 0.1f}, yaw);
  Bench(look, d, at + q * Vec3{0.f, 0.f, -0.45f}, yaw);
  d.For(look.lightHousing).AddBox(at + q * Vec3{2.8f, 1.5f, 0.4f}, {0.08f, 3.f, 0.08f}, yaw);
  d.For(look.sign).AddBox(at + q * Vec3{2.8f, 2.9f, 0.4f}, {0.5f, 0.5f, 0.04f}, yaw);
}

void StreetSign(const WorldLook& look, BatchSet& d, const Vec3& at, float yaw) {
  d.For(look.lightHousing).AddBox(at + Vec3{0.f, 1.4f, 0.f}, {0.08f, 2.8f, 0.08f});
  d.For(look.sign).AddBox(at + Vec3{0.f, 2.75f, 0.f}, {1.2f, 0.25f, 0.04f}, yaw);
  d.For(look.sign).AddBox(at + Vec3{0.f, 2.45f, 0.f}, {1.2f, 0.25f, 0.04f}, yaw + 90.f);
}

// One building on its lot: SIZE from BASE (on the sidewalk). VARIANT picks
// the facade; SHOPS puts shopfronts under it. The walls and the roof
// collide; ledges, cornice, parapet and rooftop units only show.
void Building(const WorldLook& look, BatchSet& b, BatchSet* deco, const Vec3& base, const Vec3& size, int variant,
              bool shops) {
  const size_t style = static_cast<size_t>(variant) % look.facades.size();
  const auto& facade = look.facades[style];
  constexpr unsigned kSides = kFacePosX | kFaceNegX | kFacePosZ | kFaceNegZ;
  const Vec2 facadeTile{kBayWidth * kFacadeTileBays, kFloorHeight * kFacadeTileBays};
  const float groundTop = shops ? kShopHeight : 0.f;
  if (shops)
    b.For(look.shopfront)
        .AddTiledBox(base + Vec3{0.f, kShopHeight * 0.5f, 0.f}, {size.x, kShopHeight, size.z},
                     {kShopWidth * 4.f, kShopHeight}, 0.f, kSides);
  const float body = size.y - groundTop;
  b.For(facade).AddTiledBox(base + Vec3{0.f, groundTop + body * 0.5f, 0.f}, {size.x, body, size.z}, facadeTile, 0.f,
                            kSides);
  b.For(look.roof).AddBox(base + Vec3{0.f, size.y + 0.05f, 0.f}, {size.x, 0.1f, size.z}, 0.f, kFaceTop);
  if (!deco) return;
  const float r1 = Hash01(variant, 3, 17), r2 = Hash01(variant, 4, 17);
  // A canopy over the shops, ledges every ten floors, and a cornice.
  if (shops)
    deco->For(look.cornice).AddBox(base + Vec3{0.f, kShopHeight + 0.15f, 0.f}, {size.x + 1.4f, 0.3f, size.z + 1.4f});
  for (float y = groundTop + kFloorHeight * 10.f; y < size.y - 6.f; y += kFloorHeight * 10.f)
    deco->For(look.cornice)
        .AddBox(base + Vec3{0.f, y, 0.f}, {size.x + 0.4f, 0.3f, size.z + 0.4f}, 0.f, kAllFaces & ~kFaceTop);
  deco->For(look.cornice)
      .AddBox(base + Vec3{0.f, size.y - 0.2f, 0.f}, {size.x + 0.6f, 0.4f, size.z + 0.6f}, 0.f, kAllFaces & ~kFaceTop);
  // The parapet round the roof.
  const float py = size.y + 0.5f;
  for (float side : {-1.f, 1.f}) {
    deco->For(look.cornice)
        .AddBox(base + Vec3{side * (size.x * 0.5f - 0.15f), py, 0.f}, {0.3f, 1.f, size.z}, 0.f,
                kAllFaces & ~kFaceBottom);
    deco->For(look.cornice)
        .AddBox(base + Vec3{0.f, py, side * (size.z * 0.5f - 0.15f)}, {size.x - 0.6f, 1.f, 0.3f}, 0.f,
                kAllFaces & ~kFaceBottom);
  }
  // Rooftop units: plant boxes, and a water tank on the older blocks or an aerial on the tall ones.
  const int units = 1 + static_cast<int>(r1 * 2.99f);
  for (int u = 0; u < units; ++u) {
    const Vec3 at{(Hash01(variant, 10 + u, 17) - 0.5f) * (size.x - 8.f), size.y + 1.f,
                  (Hash01(variant, 20 + u, 17) - 0.5f) * (size.z - 8.f)};
    deco->For(look.metal).AddBox(base + at, {2.5f + r2 * 2.f, 2.f, 2.f + r1 * 2.f}, 0.f, kAllFaces & ~kFaceBottom);
  }
  if (style < 2 && size.y < 45.f) {
    const Vec3 at = base + Vec3{size.x * 0.25f, size.y, -size.z * 0.25f};
    deco->For(look.trunk)
        .AddMesh(*look.trunkMesh, at + Vec3{0.f, 3.2f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f}, {2.2f, 2.6f, 2.2f});
    for (float dx : {-1.f, 1.f})
      for (float dz : {-1.f, 1.f}) deco->For(look.lightHousing).AddBox(at + Vec3{dx, 1.f, dz}, {0.15f, 2.f, 0.15f});
  } else if (size.y > 45.f) {
    deco->For(look.metal).AddBox(base + Vec3{-size.x * 0.2f, size.y + 6.f, size.z * 0.2f}, {0.3f, 12.f, 0.3f});
  }
}

// The ground under a tree of SCALE standing at AT (on the ground's top)
// darkens towards the trunk as far as the crown reaches.
constexpr float kTreeShadeReach = 2.6f;
void TreeShade(StaticBatch& ground, const Vec3& at, float scale) {
  ground.AddFootShade(at, Vec2{0.5f * scale}, 0.f, kTreeShadeReach * scale, 0.62f);
}

void Park(const WorldLook& look, BatchSet& b, BatchSet* deco, const Vec3& c, float half) {
  b.For(look.park).AddBox(c + Vec3{0.f, kSidewalkTop + 0.05f, 0.f}, {half * 2.f - 8.f, 0.1f, half * 2.f - 8.f});
  b.For(look.sidewalk).AddBox(c + Vec3{0.f, kSidewalkTop + 0.07f, 0.f}, {4.f, 0.1f, half * 2.f - 8.f});
  b.For(look.sidewalk).AddBox(c + Vec3{0.f, kSidewalkTop + 0.07f, 0.f}, {half * 2.f - 8.f, 0.1f, 4.f});
  // Fountain in the middle.
  auto basin = Mesh::Cylinder(6.f, 0.8f, 24);
  b.For(look.concrete).AddMesh(*basin, c + Vec3{0.f, 0.5f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  auto pool = Mesh::Cylinder(5.4f, 0.1f, 24);
  b.For(look.water).AddMesh(*pool, c + Vec3{0.f, 0.95f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  auto jet = Mesh::Cylinder(0.6f, 3.f, 10);
  b.For(look.concrete).AddMesh(*jet, c + Vec3{0.f, 2.f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
  std::vector<Vec2> shaded;  // the trees whose ground is shaded
  for (int i = 0; i < 24; ++i) {
    const float x = (Hash01(i, 1, 7) - 0.5f) * (half * 2.f - 14.f);
    const float z = (Hash01(i, 2, 7) - 0.5f) * (half * 2.f - 14.f);
    if (std::abs(x) < 9.f || std::abs(z) < 9.f) continue;
    const float scale = 0.8f + Hash01(i, 3, 7) * 0.6f;
    AddTree(look, b, c + Vec3{x, kSidewalkTop, z}, scale, i);
    // The grass under the crown is shut in from the sky; where two crowns
    // meet, the first tree's shade does for both (two in one plane flicker).
    const Vec2 spot{x, z};
    const bool clear = std::none_of(shaded.begin(), shaded.end(), [&](const Vec2& o) {
      return glm::distance(o, spot) < 2.f * (kTreeShadeReach * 1.4f + 0.35f);
    });
    if (deco && clear) {
      TreeShade(b.For(look.park), c + Vec3{x, kSidewalkTop + 0.11f, z}, scale);
      shaded.push_back(spot);
    }
  }
  if (!deco) return;
  // Hedges along the paths, bushes, and benches facing the paths.
  for (int i = 0; i < 30; ++i) {
    const float x = (Hash01(i, 4, 7) - 0.5f) * (half * 2.f - 12.f);
    const float z = (Hash01(i, 5, 7) - 0.5f) * (half * 2.f - 12.f);
    if (std::abs(x) < 4.f || std::abs(z) < 4.f) continue;
    AddBush(look, *deco, c + Vec3{x, kSidewalkTop + 0.1f, z}, 0.7f + Hash01(i, 6, 7) * 0.8f, i);
  }
  for (float s : {-1.f, 1.f}) {
    Bench(look, *deco, c + Vec3{3.2f, kSidewalkTop, s * 16.f}, 270.f);
    Bench(look, *deco, c + Vec3{s * 16.f, kSidewalkTop, -3.2f}, 0.f);
    Bin(look, *deco, c + Vec3{3.f, kSidewalkTop, s * 19.f});
  }
}

// Furniture along a block's four sidewalks: a traffic light at each corner,
// benches and bins between the lamps, a street sign, and on some blocks a bus stop.
void Sidewalks(const WorldLook& look, BatchSet& d, const Vec3& c, float half, int block) {
  for (int s = 0; s < 4; ++s) {
    const float yaw = 90.f * static_cast<float>(s);
    const Quat q = QuatFromEuler({0.f, yaw, 0.f});
    // The corner's light stands a little along the kerb from the lamp, its arm over the road ahead.
    TrafficLight(look, d, c + q * Vec3{half - 1.f, kSidewalkTop, half - 5.f}, yaw + 90.f, yaw + 180.f);
    const Vec3 edge = c + q * Vec3{0.f, kSidewalkTop, half - 2.2f};
    const Vec3 along = q * Vec3{1.f, 0.f, 0.f};
    const float r = Hash01(block, s, 23);
    if (r < 0.25f) {
      BusStop(look, d, edge + along * 12.f + q * Vec3{0.f, 0.f, 0.6f}, yaw);
    } else {
      Bench(look, d, edge + along * 6.f, yaw);
      Bench(look, d, edge - along * 14.f, yaw);
    }
    Bin(look, d, edge + along * 3.5f);
    Bin(look, d, edge - along * 20.f);
    if (s == 0) StreetSign(look, d, c + q * Vec3{half - 2.f, kSidewalkTop, half - 2.f}, yaw);
  }
}

// The ground at a wall's foot is darker (width and depth of the shade):
// round the buildings on the pavement, and on the road along the kerbs.
constexpr float kWallShadeWidth = 2.f, kWallShadeDark = 0.5f;
constexpr float kKerbShadeWidth = 0.7f, kKerbShadeDark = 0.7f;

}  // namespace

void BuildCity(const WorldLook& look, ExampleWorld& world, Transform& city) {
  // Road surface and the grass beyond the city edge (not on the harbour side).
  GameObject& ground = AddVisual(&city, "Streets", Mesh::Plane(kCityHalf * 2.f, 8, 0.f), look.asphalt, Vec3{0.f});
  auto& streetCollider = ground.AddComponent<BoxCollider>();
  streetCollider.size = {kCityHalf * 2.f, 2.f, kCityHalf * 2.f};
  streetCollider.center = {0.f, -1.f, 0.f};
  streetCollider.SetSurface(Surface::Asphalt);
  for (int side = 0; side < 3; ++side) {
    // North, south and east verges, 200 m wide.
    const Vec3 centre = side == 0   ? Vec3{100.f, -0.07f, kCityHalf + 100.f}
                        : side == 1 ? Vec3{100.f, -0.07f, -kCityHalf - 100.f}
                                    : Vec3{kCityHalf + 100.f, -0.07f, 0.f};
    const Vec3 size = side < 2 ? Vec3{kCityHalf * 2.f + 200.f, 0.1f, 200.f} : Vec3{200.f, 0.1f, kCityHalf * 2.f};
    GameObject& verge =
        AddVisual(&city, "Verge" + std::to_string(side), Mesh::Box(size), look.grass, centre, Vec3{0.f}, true);
    (void)verge;
  }

  for (int j = 0; j < kBlocks; ++j) {
    BatchSet b;
    BatchSet markings;
    BatchSet decoration, shading;
    BatchSet* deco = Deco(decoration);
    BatchSet* shade = Deco(shading);
    // A building's foot on the ground of GROUND whose top is at BASE's
    // height, drawn with the blocks' own batch of that ground.
    auto footShade = [&](const std::shared_ptr<Material>& ground, const Vec3& base, const Vec3& size) {
      if (shade)
        b.For(ground).AddFootShade(base + Vec3{0.f, 0.01f, 0.f}, {size.x, size.z}, 0.f, kWallShadeWidth,
                                   kWallShadeDark);
    };
    for (int i = 0; i < kBlocks; ++i) {
      const float cx = (RoadCentre(i) + RoadCentre(i + 1)) * 0.5f;
      const float cz = (RoadCentre(j) + RoadCentre(j + 1)) * 0.5f;
      const float half = (kBlockPitch - kRoadWidth) * 0.5f;  // 42
      const Vec3 c{cx, 0.f, cz};
      b.For(look.sidewalk)
          .AddBox(c + Vec3{0.f, kSidewalkTop * 0.5f, 0.f}, {half * 2.f, kSidewalkTop, half * 2.f}, 0.f,
                  kAllFaces & ~kFaceBottom);
      if (shade)
        shade->For(look.asphalt)
            .AddFootShade({cx, 0.01f, cz}, {half * 2.f, half * 2.f}, 0.f, kKerbShadeWidth, kKerbShadeDark);
      if (deco) {
        // The kerb's face in black and white.
        for (int s = 0; s < 4; ++s) {
          const float yaw = 90.f * static_cast<float>(s);
          const Vec3 at = c + QuatFromEuler({0.f, yaw, 0.f}) * Vec3{0.f, kSidewalkTop * 0.5f, half + 0.01f};
          deco->For(look.kerbStripes)
              .AddTiledBox(at, {half * 2.f, kSidewalkTop, 0.02f}, {2.f, kSidewalkTop}, yaw, kFacePosZ);
        }
      }
      for (int s = 0; s < 4; ++s) {
        const float yaw = 90.f * static_cast<float>(s);
        const Vec3 corner = c + QuatFromEuler({0.f, yaw, 0.f}) * Vec3{half - 1.f, kSidewalkTop, half - 1.f};
        Lamp(look, b, corner, yaw + 45.f);
        const Vec3 mid = c + QuatFromEuler({0.f, yaw, 0.f}) * Vec3{0.f, kSidewalkTop, half - 1.f};
        Lamp(look, b, mid, yaw);
      }
      const bool park = (i == 3 && j == 4) || (i == 5 && j == 2);
      const bool plaza = i == 3 && j == 3;  // the showroom plaza of the in-play selection
      const bool tower = i == 4 && j == 4;
      const bool stadium = i == 1 && j == 6;
      if (deco && !plaza) Sidewalks(look, *deco, c, half, j * kBlocks + i);
      if (park) {
        Park(look, b, deco, c, half);
      } else if (plaza) {
        // Paving a shade darker than the sidewalks: under the midday sun the plain concrete glared white.
        b.For(look.plazaPaving)
            .AddBox(c + Vec3{0.f, kSidewalkTop + 0.05f, 0.f}, {half * 2.f - 6.f, 0.1f, half * 2.f - 6.f});
        for (int t = 0; t < 8; ++t) {
          const Vec3 at = c + QuatFromEuler({0.f, 45.f * static_cast<float>(t), 0.f}) * Vec3{0.f, kSidewalkTop, 30.f};
          AddTree(look, b, at, 1.f, t);
        }
        Building(look, b, deco, c + Vec3{0.f, kSidewalkTop, 34.f}, {60.f, 14.f, 8.f}, 1, true);
        footShade(look.plazaPaving, c + Vec3{0.f, kSidewalkTop + 0.1f, 34.f}, {60.f, 14.f, 8.f});
      } else if (tower) {
        // Central tower: a stepped glass landmark seen from anywhere in the city.
        Building(look, b, deco, c + Vec3{0.f, kSidewalkTop, 0.f}, {40.f, 120.f, 40.f}, 2, true);
        footShade(look.sidewalk, c + Vec3{0.f, kSidewalkTop, 0.f}, {40.f, 120.f, 40.f});
        b.For(look.facades[3])
            .AddTiledBox(c + Vec3{0.f, 150.f, 0.f}, {26.f, 60.f, 26.f},
                         {kBayWidth * kFacadeTileBays, kFloorHeight * kFacadeTileBays}, 0.f, kAllFaces & ~kFaceBottom);
        auto spire = Mesh::Cylinder(1.2f, 40.f, 8);
        b.For(look.metal).AddMesh(*spire, c + Vec3{0.f, 200.f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
        for (int t = 0; t < 4; ++t) {
          const Vec3 at = c + Vec3{(t % 2 ? 30.f : -30.f), kSidewalkTop, (t / 2 ? 30.f : -30.f)};
          AddTree(look, b, at, 1.2f, t);
          if (shade) TreeShade(b.For(look.sidewalk), at + Vec3{0.f, 0.01f, 0.f}, 1.2f);
        }
      } else if (stadium) {
        auto bowl = Mesh::Cylinder(36.f, 22.f, 32);
        b.For(look.buildings[3]).AddMesh(*bowl, c + Vec3{0.f, 11.f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
        auto pitch = Mesh::Cylinder(30.f, 0.2f, 32);
        b.For(look.park).AddMesh(*pitch, c + Vec3{0.f, 22.1f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
        for (int t = 0; t < 4; ++t)
          b.For(look.metal)
              .AddBox(c + QuatFromEuler({0.f, 90.f * t + 45.f, 0.f}) * Vec3{0.f, 20.f, 38.f}, {1.f, 40.f, 1.f});
      } else {
        // Four lots per block; taller towards the centre, low warehouses by the harbour.
        const float centreDist = std::sqrt(cx * cx + cz * cz);
        for (int lot = 0; lot < 4; ++lot) {
          const float lx = (lot % 2 ? 1.f : -1.f) * 19.f, lz = (lot / 2 ? 1.f : -1.f) * 19.f;
          const float r1 = Hash01(i * 4 + lot, j, 1), r2 = Hash01(i * 4 + lot, j, 2);
          float height = 10.f + r1 * 30.f + std::max(0.f, 320.f - centreDist) * 0.18f * r2;
          Vec3 size{26.f + r2 * 8.f, height, 26.f + r1 * 8.f};
          // The style follows the height: brick and render below, strip windows in the middle, glass up high.
          int variant = height < 22.f   ? static_cast<int>(r2 * 1.99f)
                        : height < 45.f ? 4 + static_cast<int>(r2 * 1.99f)
                                        : 2 + static_cast<int>(r2 * 1.99f);
          bool shops = true;
          if (i == 0) {
            size = {34.f, 8.f + r1 * 4.f, 34.f};
            variant = 4;
            shops = false;
          }
          Building(look, b, deco, c + Vec3{lx, kSidewalkTop, lz}, size, variant, shops);
          footShade(look.sidewalk, c + Vec3{lx, kSidewalkTop, lz}, size);
        }
      }
    }
    GameObject& row = AddGroup(&city, "BlockRow" + std::to_string(j));
    b.FlushAll(&row.transform(), "Blocks", true);
    if (deco) {
      GameObject& details = AddGroup(&row.transform(), "Details");
      decoration.FlushAll(&details.transform(), "Detail", false, false);
      details.AddComponent<DetailRange>();
      shading.FlushAll(&row.transform(), "GroundShade", false, false);
    }
    if (j == 0) {
      Markings(look, markings);
      markings.FlushAll(&city, "RoadMarkings", false);
    }
  }
  // The harbour: water west of the quay, a pier and moored boats.
  GameObject& harbour = AddGroup(&city, "Harbour");
  AddVisual(&harbour.transform(), "Water", Mesh::Box({300.f, 0.2f, kCityHalf * 2.f + 400.f}), look.water,
            {-kCityHalf - 150.f, -2.5f, 0.f});
  AddVisual(&harbour.transform(), "SeaBed", Mesh::Box({300.f, 1.f, kCityHalf * 2.f + 400.f}), look.sand,
            {-kCityHalf - 150.f, -9.f, 0.f}, Vec3{0.f}, true);
  BatchSet hb;
  for (float z = -kCityHalf; z < kCityHalf; z += 6.f)
    hb.For(look.rail).AddBox({-kCityHalf + 0.3f, 0.6f, z + 2.5f}, {0.2f, 1.2f, 5.f});
  hb.For(look.concrete).AddBox({-kCityHalf - 40.f, 0.5f, 150.f}, {80.f, 1.f, 10.f});
  for (int k = 0; k < 5; ++k) {
    const Vec3 at{-kCityHalf - 30.f - 45.f * static_cast<float>(k % 3), -2.2f, -250.f + 110.f * static_cast<float>(k)};
    hb.For(look.buildings[k % 4]).AddBox(at + Vec3{0.f, 1.f, 0.f}, {8.f, 2.5f, 24.f});
    hb.For(look.aircraft).AddBox(at + Vec3{0.f, 3.5f, -3.f}, {6.f, 2.5f, 8.f});
    auto bow = Mesh::Wedge({8.f, 2.5f, 6.f});
    hb.For(look.buildings[k % 4]).AddMesh(*bow, at + Vec3{0.f, 1.f, 15.f}, QuatFromEuler({0.f, 180.f, 0.f}));
  }
  hb.FlushAll(&harbour.transform(), "Quay", true);
  GameObject& drown = AddTrigger(&harbour.transform(), "HarbourRespawn", "Respawn", {-kCityHalf - 150.f, -8.f, 0.f},
                                 {300.f, 6.f, kCityHalf * 2.f + 400.f});
  world.respawnVolumes.emplace_back(drown);
}

}  // namespace fr::example
