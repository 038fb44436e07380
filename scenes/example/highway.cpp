// The highway from the city's east edge to the airport (about 1 km), its
// ground in no zone, with the "Env" border across it; the scenery of its
// airport half is connectionEnv, switched with the airport. Trees, bushes
// and signs line it; what only shows is not built headless.
#include <utility>

#include "scenes/example/builders.h"

namespace fr::example {

void BuildHighway(const WorldLook& look, ExampleWorld& world, Transform& highway, Transform& connectionEnv) {
  const float x0 = kCityHalf, x1 = kHighwayEndX, len = x1 - x0, mid = (x0 + x1) * 0.5f;
  GameObject& deck =
      AddVisual(&highway, "Carriageway", Mesh::Box({len, 1.f, 30.f}), look.asphalt, {mid, -0.5f, 0.f}, Vec3{0.f}, true);
  (void)deck;
  AddVisual(&highway, "Verges", Mesh::Box({len, 1.f, 160.f}), look.grass, {mid, -0.52f, 0.f}, Vec3{0.f}, true);
  BatchSet b;
  for (float side : {-1.f, 1.f}) {
    b.For(look.rail).AddBox({mid, 0.45f, side * 15.5f}, {len, 0.35f, 0.15f});
    for (float x = x0 + 2.f; x < x1; x += 8.f) b.For(look.metal).AddBox({x, 0.3f, side * 15.6f}, {0.12f, 0.6f, 0.12f});
    b.For(look.lineWhite).AddBox({mid, 0.01f, side * 13.8f}, {len, 0.02f, 0.2f});
    for (float x = x0 + 5.f; x < x1 - 5.f; x += 15.f) {
      b.For(look.lineWhite).AddBox({x, 0.01f, side * 5.25f}, {5.f, 0.02f, 0.15f});
      b.For(look.lineWhite).AddBox({x, 0.01f, side * 9.f}, {5.f, 0.02f, 0.15f});
    }
  }
  // Median barrier and lamps, open at the turnaround where traffic turns back
  // (its widest path crosses the centre line kHighwayLaneOffset[1] past kHighwayTurnX).
  const float gap0 = kHighwayTurnX - 6.f, gap1 = kHighwayTurnX + kHighwayLaneOffset[1] + 8.f;
  // The median collides as boxes of at most kMaxColliderTile: against one face
  // a kilometre long the physics finds contacts too roughly, and a car
  // sliding along it is stopped dead and thrown off instead of scraping on.
  AddVisual(&highway, "Median", Mesh::Box({gap0 - x0, 0.9f, 0.8f}), look.concrete, {(x0 + gap0) * 0.5f, 0.45f, 0.f},
            Vec3{0.f}, true);
  AddVisual(&highway, "Median End", Mesh::Box({x1 - gap1, 0.9f, 0.8f}), look.concrete, {(gap1 + x1) * 0.5f, 0.45f, 0.f},
            Vec3{0.f}, true);
  for (float x = x0 + 20.f; x < x1; x += 50.f) {
    if (x > gap0 && x < gap1) continue;
    b.For(look.metal).AddBox({x, 5.f, 0.f}, {0.25f, 10.f, 0.25f});
    b.For(look.metal).AddBox({x, 10.f, 0.f}, {0.2f, 0.2f, 8.f});
    b.For(look.lampLight).AddBox({x, 9.85f, -3.8f}, {0.9f, 0.15f, 0.5f});
    b.For(look.lampLight).AddBox({x, 9.85f, 3.8f}, {0.9f, 0.15f, 0.5f});
  }
  b.FlushAll(&highway, "HighwayFurniture", true);

  GameObject& env = AddTrigger(&highway, "EnvBorder", "Env", {kEnvBorderX, 0.f, 0.f}, {4.f, 12.f, 34.f}, 0.f);
  world.envBorder = Ref<GameObject>(env);

  // What only shows is not built headless.
  if (Application::isHeadless()) return;
  // The carriageway darkens along the median's feet.
  BatchSet shade;
  for (const auto& [from, to] : {std::pair{x0, gap0}, std::pair{gap1, x1}})
    shade.For(look.asphalt)
        .AddFootShade({(from + to) * 0.5f, 0.01f, 0.f}, {to - from, 0.8f}, 0.f, 1.f, 0.62f, kFacePosZ | kFaceNegZ);
  shade.FlushAll(&highway, "MedianShade", false, false);
  // The city half: trees along both verges, signs, and stripes on the
  // median's ends at the turnaround.
  BatchSet d;
  for (int i = 0; i < 60; ++i) {
    const float x = x0 + 25.f + Hash01(i, 7, 3) * (kEnvBorderX - x0 - 40.f);
    const float z = (i % 2 ? 1.f : -1.f) * (24.f + Hash01(i, 8, 3) * 50.f);
    if (i % 4 == 0)
      AddBush(look, d, {x, -0.02f, z}, 1.2f + Hash01(i, 9, 3), i);
    else
      AddTree(look, d, {x, -0.02f, z}, 0.9f + Hash01(i, 10, 3) * 0.5f, i);
  }
  for (float x = x0 + 120.f; x < x1 - 60.f; x += 260.f)
    for (float side : {-1.f, 1.f}) {
      const float z = side * 18.5f;
      d.For(look.metal).AddBox({x, 1.6f, z}, {0.12f, 3.2f, 0.12f});
      d.For(look.sign).AddBox({x, 3.4f, z}, {0.06f, 1.4f, 2.4f}, 0.f, kFacePosX | kFaceNegX);
    }
  for (float x : {gap0 - 3.f, gap1 + 3.f})
    d.For(look.barrierStripes)
        .AddTiledBox({x, 0.46f, 0.f}, {6.f, 0.92f, 0.84f}, {2.f, 0.92f}, 0.f, kAllFaces & ~kFaceBottom);
  GameObject& scenery = AddGroup(&highway, "HighwayScenery");
  d.FlushAll(&scenery.transform(), "Scenery", false, false);
  scenery.AddComponent<DetailRange>().share = 0.9f;

  // Airport-side scenery: sign gantry, trees, billboards.
  BatchSet s;
  s.For(look.metal).AddBox({1100.f, 4.f, -15.f}, {0.5f, 8.f, 0.5f});
  s.For(look.metal).AddBox({1100.f, 4.f, 15.f}, {0.5f, 8.f, 0.5f});
  s.For(look.metal).AddBox({1100.f, 8.2f, 0.f}, {0.6f, 0.6f, 31.f});
  s.For(look.sign).AddBox({1099.6f, 9.5f, -7.f}, {0.2f, 2.4f, 12.f});
  s.For(look.sign).AddBox({1099.6f, 9.5f, 7.f}, {0.2f, 2.4f, 12.f});
  for (int i = 0; i < 40; ++i) {
    const float x = kEnvBorderX + 20.f + Hash01(i, 5, 3) * (x1 - kEnvBorderX - 40.f);
    const float z = (i % 2 ? 1.f : -1.f) * (30.f + Hash01(i, 6, 3) * 45.f);
    AddTree(look, s, {x, -0.02f, z}, 1.1f, i);
  }
  for (int i = 0; i < 3; ++i) {
    const float x = 980.f + 150.f * static_cast<float>(i);
    s.For(look.metal).AddBox({x, 4.f, 40.f}, {0.6f, 8.f, 0.6f});
    s.For(look.buildings[static_cast<size_t>(i + 2)]).AddBox({x, 10.f, 40.f}, {14.f, 6.f, 0.5f}, 90.f);
  }
  s.FlushAll(&connectionEnv, "AirportApproach", false);
}

}  // namespace fr::example
