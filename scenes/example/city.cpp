// The city: an 8 x 8 grid of blocks with four-lane roads, sidewalks, street
// lamps, buildings of varied height and colour, a park, landmarks and the
// harbour on the west side whose water carries a respawn volume.
#include <cmath>

#include "scenes/example/builders.h"

namespace fr::example {

namespace {

constexpr float kSidewalkTop = 0.15f;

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
        // Zebra crossings at both ends of the segment.
        for (float end : {a + 2.5f, e - 2.5f})
          for (float s = -6.f; s <= 6.f; s += 1.5f) put(c + s, end, 0.8f, 3.f, look.lineWhite);
      }
    }
  }
}

void Tree(const WorldLook& look, BatchSet& b, const Vec3& at, float scale) {
  b.For(look.trunk).AddBox(at + Vec3{0.f, 1.5f * scale, 0.f}, {0.4f * scale, 3.f * scale, 0.4f * scale});
  auto crown = Mesh::Sphere(1.f, 8, 6);
  b.For(look.leaves)
      .AddMesh(*crown, at + Vec3{0.f, 4.f * scale, 0.f}, Quat{1.f, 0.f, 0.f, 0.f},
               Vec3{2.2f * scale, 2.f * scale, 2.2f * scale});
}

void Lamp(const WorldLook& look, BatchSet& b, const Vec3& at, float yaw) {
  b.For(look.metal).AddBox(at + Vec3{0.f, 4.f, 0.f}, {0.2f, 8.f, 0.2f});
  const Vec3 arm = QuatFromEuler({0.f, yaw, 0.f}) * Vec3{0.f, 0.f, 1.2f};
  b.For(look.metal).AddBox(at + arm * 0.5f + Vec3{0.f, 8.f, 0.f}, {0.15f, 0.15f, 2.4f}, yaw);
  b.For(look.lampLight).AddBox(at + arm + Vec3{0.f, 7.85f, 0.f}, {0.5f, 0.15f, 0.9f}, yaw);
}

void Building(const WorldLook& look, BatchSet& b, const Vec3& base, const Vec3& size, int colour) {
  const auto& facade = look.buildings[static_cast<size_t>(colour) % look.buildings.size()];
  b.For(facade).AddBox(base + Vec3{0.f, size.y * 0.5f, 0.f}, size, 0.f, kAllFaces & ~kFaceBottom);
  // Window bands every 3.5 m read as floors from the street. Each shows the
  // two faces standing 5 cm proud of the facade; the rest lie inside it or
  // are slivers no one sees.
  for (float y = 4.f; y < size.y - 1.f; y += 3.5f) {
    b.For(look.darkGlass)
        .AddBox(base + Vec3{0.f, y, 0.f}, {size.x + 0.1f, 1.4f, size.z - 2.f}, 0.f, kFacePosX | kFaceNegX);
    b.For(look.darkGlass)
        .AddBox(base + Vec3{0.f, y, 0.f}, {size.x - 2.f, 1.4f, size.z + 0.1f}, 0.f, kFacePosZ | kFaceNegZ);
  }
  b.For(look.roof).AddBox(base + Vec3{0.f, size.y + 0.3f, 0.f}, {size.x - 1.f, 0.6f, size.z - 1.f}, 0.f,
                          kAllFaces & ~kFaceBottom);
  b.For(look.metal)
      .AddBox(base + Vec3{size.x * 0.2f, size.y + 1.2f, -size.z * 0.15f}, {3.f, 1.8f, 3.f}, 0.f,
              kAllFaces & ~kFaceBottom);
}

void Park(const WorldLook& look, BatchSet& b, const Vec3& c, float half) {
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
  for (int i = 0; i < 24; ++i) {
    const float x = (Hash01(i, 1, 7) - 0.5f) * (half * 2.f - 14.f);
    const float z = (Hash01(i, 2, 7) - 0.5f) * (half * 2.f - 14.f);
    if (std::abs(x) < 9.f || std::abs(z) < 9.f) continue;
    Tree(look, b, c + Vec3{x, kSidewalkTop, z}, 0.8f + Hash01(i, 3, 7) * 0.6f);
  }
}

}  // namespace

void BuildCity(const WorldLook& look, ExampleWorld& world, Transform& city) {
  // Road surface and the grass beyond the city edge (not on the harbour side).
  GameObject& ground = AddVisual(&city, "Streets", Mesh::Plane(kCityHalf * 2.f, 8, 0.f), look.asphalt, Vec3{0.f});
  auto& streetCollider = ground.AddComponent<BoxCollider>();
  streetCollider.size = {kCityHalf * 2.f, 2.f, kCityHalf * 2.f};
  streetCollider.center = {0.f, -1.f, 0.f};
  streetCollider.friction = 0.9f;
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
    for (int i = 0; i < kBlocks; ++i) {
      const float cx = (RoadCentre(i) + RoadCentre(i + 1)) * 0.5f;
      const float cz = (RoadCentre(j) + RoadCentre(j + 1)) * 0.5f;
      const float half = (kBlockPitch - kRoadWidth) * 0.5f;  // 42
      const Vec3 c{cx, 0.f, cz};
      b.For(look.sidewalk)
          .AddBox(c + Vec3{0.f, kSidewalkTop * 0.5f, 0.f}, {half * 2.f, kSidewalkTop, half * 2.f}, 0.f,
                  kAllFaces & ~kFaceBottom);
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
      if (park) {
        Park(look, b, c, half);
      } else if (plaza) {
        // Paving a shade darker than the sidewalks: under the midday sun the plain concrete glared white.
        b.For(look.plazaPaving)
            .AddBox(c + Vec3{0.f, kSidewalkTop + 0.05f, 0.f}, {half * 2.f - 6.f, 0.1f, half * 2.f - 6.f});
        for (int t = 0; t < 8; ++t) {
          const Vec3 at = c + QuatFromEuler({0.f, 45.f * static_cast<float>(t), 0.f}) * Vec3{0.f, kSidewalkTop, 30.f};
          Tree(look, b, at, 1.f);
        }
        Building(look, b, c + Vec3{0.f, kSidewalkTop, 34.f}, {60.f, 14.f, 8.f}, 3);
      } else if (tower) {
        // Central tower: a stepped glass landmark seen from anywhere in the city.
        Building(look, b, c + Vec3{0.f, kSidewalkTop, 0.f}, {40.f, 120.f, 40.f}, 7);
        b.For(look.darkGlass).AddBox(c + Vec3{0.f, 150.f, 0.f}, {26.f, 60.f, 26.f});
        auto spire = Mesh::Cylinder(1.2f, 40.f, 8);
        b.For(look.metal).AddMesh(*spire, c + Vec3{0.f, 200.f, 0.f}, Quat{1.f, 0.f, 0.f, 0.f});
        for (int t = 0; t < 4; ++t)
          Tree(look, b, c + Vec3{(t % 2 ? 30.f : -30.f), kSidewalkTop, (t / 2 ? 30.f : -30.f)}, 1.2f);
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
          if (i == 0) size = {34.f, 8.f + r1 * 4.f, 34.f};
          Building(look, b, c + Vec3{lx, kSidewalkTop, lz}, size, static_cast<int>(r1 * 97.f) + lot);
        }
      }
    }
    GameObject& row = AddGroup(&city, "BlockRow" + std::to_string(j));
    b.FlushAll(&row.transform(), "Blocks", true);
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
