// The airport: a 2,400 m runway with its markings, taxiway and links, the
// apron with parked aircraft on their stands, the glass terminal, control
// tower, hangars and the cargo apron. What only shows is not built headless.
#include <iterator>
#include <string>

#include "scenes/example/builders.h"
#include "scenes/example/facade_textures.h"

namespace fr::example {

namespace {

// The links from the parallel taxiway to the runway.
constexpr float kLinkX[] = {1650.f, 2300.f, 3000.f, 3750.f};
// The passenger stands' aircraft, nose in to the terminal.
constexpr float kStandX[] = {2000.f, 2180.f, 2360.f, 2540.f};
constexpr float kStandZ = 160.f;
// The terminal's halls from west to east, and its airside and landside faces.
constexpr float kTerminalWest = 2110.f, kTerminalEast = 2490.f, kTerminalAirside = 75.f, kTerminalLandside = 35.f;

void Aircraft(const WorldLook& look, BatchSet& b, const Vec3& at, float yaw, float scale) {
  const Quat q = QuatFromEuler({0.f, yaw, 0.f});
  // The fuselage turned about its length: a rounded nose, and a tail that
  // narrows to a cone under the fin. Built along x, turned to run along +z.
  static const std::shared_ptr<Mesh> fuselage = Lathe({{0.f, 21.4f},
                                                       {1.3f, 20.8f},
                                                       {2.1f, 19.6f},
                                                       {2.4f, 17.6f},
                                                       {2.4f, -11.f},
                                                       {2.f, -16.f},
                                                       {1.2f, -19.6f},
                                                       {0.4f, -21.6f},
                                                       {0.f, -21.8f}},
                                                      16, {1.f, 0.f});
  b.For(look.aircraft)
      .AddMesh(*fuselage, at + Vec3{0.f, 4.f * scale, 0.f}, q * QuatFromEuler({0.f, -90.f, 0.f}), Vec3{scale});
  b.For(look.aircraft).AddBox(at + Vec3{0.f, 3.2f * scale, 0.f}, {34.f * scale, 0.6f * scale, 6.f * scale}, yaw);
  b.For(look.aircraftTail)
      .AddBox(at + q * Vec3{0.f, 8.5f * scale, -17.f * scale}, {0.6f * scale, 7.f * scale, 5.f * scale}, yaw);
  b.For(look.aircraft)
      .AddBox(at + q * Vec3{0.f, 5.f * scale, -17.f * scale}, {12.f * scale, 0.4f * scale, 3.f * scale}, yaw);
  auto engine = Mesh::Cylinder(1.1f * scale, 4.f * scale, 12);
  for (float side : {-1.f, 1.f})
    b.For(look.metal)
        .AddMesh(*engine, at + q * Vec3{side * 7.f * scale, 2.f * scale, 1.5f * scale},
                 q * QuatFromEuler({90.f, 0.f, 0.f}));
  for (float side : {-1.f, 0.f, 1.f})
    b.For(look.rail).AddBox(at + q * Vec3{side * 3.f * scale, 0.8f * scale, side == 0.f ? 14.f * scale : 0.f},
                            {0.4f, 1.6f * scale, 0.4f}, yaw);
}

// What makes the terminal read as one and the hangars' doors as doors; it
// only shows. The terminal: a jet bridge from its airside face to the door
// of each aircraft on a stand along it (stairs to the two beyond its ends),
// gate numbers over the bridges, a canopy over the kerb with the entrances
// under it, and the aircraft sign over the main one. The hangars: panels,
// a number and a hazard band on each door.
void TerminalAndHangarDetail(const WorldLook& look, Transform& airport) {
  BatchSet d;
  const float noseZ = kStandZ - 19.f;  // the aircraft's noses point to the terminal
  for (size_t i = 0; i < std::size(kStandX); ++i) {
    // The passengers' door is on the aircraft's left, a few metres behind the nose.
    const float doorX = kStandX[i] + 3.2f, doorZ = noseZ + 5.f;
    if (doorX > kTerminalWest + 4.f && doorX < kTerminalEast - 4.f) {
      const float z0 = kTerminalAirside, z1 = doorZ - 3.f;
      d.For(look.metal).AddBox({doorX + 1.2f, 5.6f, (z0 + z1) * 0.5f}, {3.f, 3.f, z1 - z0});
      d.For(look.darkGlass)
          .AddBox({doorX + 1.2f, 5.9f, (z0 + z1) * 0.5f}, {3.04f, 1.f, z1 - z0 - 2.f}, 0.f, kFacePosX | kFaceNegX);
      d.For(look.metal).AddBox({doorX + 0.9f, 5.6f, doorZ - 1.5f}, {3.6f, 3.4f, 3.f});  // the cab at the door
      for (float dx : {-0.9f, 0.9f})
        d.For(look.lightHousing).AddBox({doorX + 1.2f + dx, 2.05f, z1 - 8.f}, {0.4f, 4.1f, 0.4f});
      d.For(look.signBlue).AddBox({doorX + 1.2f, 14.f, kTerminalAirside + 0.6f}, {4.4f, 3.6f, 0.2f}, 0.f, kFacePosZ);
      PaintFigures(d.For(look.runwayMark), std::to_string(i + 1), {doorX + 1.2f, 14.f, kTerminalAirside + 0.74f},
                   {-1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 2.8f, 0.04f, kFacePosZ);
    } else {
      // A stair truck: its steps up to the door, its cab at the foot.
      d.For(look.aircraft)
          .AddMesh(*Mesh::Wedge({1.6f, 4.2f, 6.f}), {doorX + 1.f, 2.1f, doorZ + 3.2f},
                   QuatFromEuler({0.f, 180.f, 0.f}));
      d.For(look.signBlue).AddBox({doorX + 1.f, 0.9f, doorZ + 7.f}, {2.f, 1.8f, 2.f});
    }
  }
  // The landside: a canopy over the kerb, the entrances under it, and the sign over the middle one.
  d.For(look.roof).AddBox({2300.f, 6.8f, kTerminalLandside - 6.f}, {kTerminalEast - kTerminalWest - 20.f, 0.5f, 12.f});
  for (float x = kTerminalWest + 30.f; x < kTerminalEast - 20.f; x += 40.f)
    d.For(look.darkGlass).AddBox({x, 2.3f, kTerminalLandside - 0.4f}, {5.f, 4.6f, 0.2f}, 0.f, kFaceNegZ);
  d.For(look.signBlue).AddBox({2300.f, 11.f, kTerminalLandside - 0.5f}, {16.f, 5.f, 0.3f}, 0.f, kAllFaces & ~kFacePosZ);
  // The aircraft on it, nose up: fuselage, wings swept back, tailplane.
  const Vec3 at{2300.f, 11.f, kTerminalLandside - 0.7f};
  auto bar = [&](Vec2 centre, Vec2 size, float turn) {
    d.For(look.runwayMark)
        .AddMesh(*Mesh::Box(), at + Vec3{centre.x, centre.y, 0.f}, QuatFromEuler({0.f, 0.f, turn}),
                 {size.x, size.y, 0.05f});
  };
  bar({0.f, 0.f}, {0.7f, 4.2f}, 0.f);
  for (float side : {-1.f, 1.f}) {
    bar({side * 1.1f, 0.1f}, {2.4f, 0.55f}, side * 20.f);
    bar({side * 0.5f, -1.75f}, {1.f, 0.35f}, side * 20.f);
  }
  // Hangar doors: the panels' joints, the hangar's number, and a hazard band along the foot.
  for (int i = 0; i < 3; ++i) {
    const float x = 1560.f + 110.f * static_cast<float>(i), front = 230.42f;
    for (float dx = -16.f; dx <= 16.f; dx += 8.f)
      d.For(look.lightHousing).AddBox({x + dx, 6.f, front}, {0.15f, 11.f, 0.04f}, 0.f, kFacePosZ);
    PaintFigures(d.For(look.runwayMark), std::to_string(i + 1), {x - 4.f, 8.6f, front}, {-1.f, 0.f, 0.f},
                 {0.f, 1.f, 0.f}, 3.6f, 0.04f, kFacePosZ);
    d.For(look.hazardStripes).AddTiledBox({x, 0.9f, front}, {48.f, 0.6f, 0.04f}, {2.f, 0.6f}, 0.f, kFacePosZ);
  }
  GameObject& detail = AddGroup(&airport, "TerminalDetail");
  d.FlushAll(&detail.transform(), "Detail", false);
  detail.AddComponent<DetailRange>().share = 0.9f;
}

}  // namespace

void BuildAirport(const WorldLook& look, ExampleWorld& world, Transform& airport) {
  (void)world;
  const float minX = kHighwayEndX, maxX = 4000.f, minZ = -60.f, maxZ = 460.f;
  AddVisual(&airport, "AirfieldGrass", Mesh::Box({maxX - minX, 1.f, maxZ - minZ}), look.grass,
            {(minX + maxX) * 0.5f, -0.52f, (minZ + maxZ) * 0.5f}, Vec3{0.f}, true);
  BatchSet pave;  // driving surfaces: 2 cm above the grass
  auto slab = [&](const std::shared_ptr<Material>& m, float x0, float x1, float z0, float z1) {
    pave.For(m).AddBox({(x0 + x1) * 0.5f, -0.49f, (z0 + z1) * 0.5f}, {x1 - x0, 1.f, z1 - z0});
  };
  AddVisual(&airport, "Runway", Mesh::Box({kRunwayEndX - kRunwayStartX, 1.f, 60.f}), look.runway,
            {(kRunwayStartX + kRunwayEndX) * 0.5f, -0.49f, kRunwayZ}, Vec3{0.f}, true);
  slab(look.tarmac, kRunwayStartX + 100.f, kRunwayEndX - 100.f, 268.f, 292.f);
  for (float x : kLinkX) slab(look.tarmac, x - 12.f, x + 12.f, 250.f, kRunwayZ - 30.f);
  slab(look.tarmac, 1900.f, 2700.f, 100.f, 268.f);                          // passenger apron
  slab(look.tarmac, 3000.f, 3800.f, 0.f, 268.f);                            // cargo apron (drift pad)
  slab(look.tarmac, 1500.f, 1900.f, 110.f, 268.f);                          // hangar apron
  slab(look.asphalt, minX, 3000.f, -12.f, 12.f);                            // access road from the highway
  slab(look.asphalt, kOffRoadRoadX - 8.f, kOffRoadRoadX + 8.f, minZ, 0.f);  // towards the off-road road
  slab(look.asphalt, 1950.f, 2650.f, 12.f, 30.f);                           // terminal kerb
  // The hangars' apron darkens at their feet.
  if (!Application::isHeadless())
    for (int i = 0; i < 3; ++i)
      pave.For(look.tarmac)
          .AddFootShade({1560.f + 110.f * static_cast<float>(i), 0.02f, 200.f}, {60.f, 60.f}, 0.f, 3.f, 0.58f);
  pave.FlushAll(&airport, "Pavement", true);

  BatchSet marks;
  for (float x = kRunwayStartX + 100.f; x < kRunwayEndX - 90.f; x += 50.f)  // the centre line, from past the numbers
    marks.For(look.runwayMark).AddBox({x, 0.03f, kRunwayZ}, {25.f, 0.02f, 0.9f});
  for (float end : {kRunwayStartX + 15.f, kRunwayEndX - 15.f})
    for (float z = -24.f; z <= 24.f; z += 4.f)
      marks.For(look.runwayMark).AddBox({end, 0.03f, kRunwayZ + z}, {30.f, 0.02f, 1.8f});
  for (float side : {-1.f, 1.f})
    marks.For(look.runwayMark)
        .AddBox({(kRunwayStartX + kRunwayEndX) * 0.5f, 0.03f, kRunwayZ + side * 28.5f},
                {kRunwayEndX - kRunwayStartX, 0.02f, 0.8f});
  marks.For(look.lineYellow)
      .AddBox({(kRunwayStartX + kRunwayEndX) * 0.5f, 0.03f, 280.f}, {kRunwayEndX - kRunwayStartX - 200.f, 0.02f, 0.4f});
  for (float x = kRunwayStartX; x <= kRunwayEndX; x += 60.f)
    for (float side : {-1.f, 1.f})
      marks.For(look.lampLight).AddBox({x, 0.2f, kRunwayZ + side * 32.f}, {0.5f, 0.4f, 0.5f});
  // Touchdown zones: pairs of bars 150, 300 and 450 m in from each threshold, and the aiming points.
  for (float dir : {1.f, -1.f}) {
    const float from = dir > 0.f ? kRunwayStartX : kRunwayEndX;
    for (float d : {150.f, 300.f, 450.f})
      for (float side : {-1.f, 1.f})
        for (float k : {0.f, 1.f})
          marks.For(look.runwayMark)
              .AddBox({from + dir * d, 0.03f, kRunwayZ + side * (6.f + 3.f * k)}, {22.f, 0.02f, 1.8f}, 0.f, kFaceTop);
    for (float side : {-1.f, 1.f})
      marks.For(look.runwayMark)
          .AddBox({from + dir * 380.f, 0.03f, kRunwayZ + side * 11.f}, {45.f, 0.02f, 6.f}, 0.f, kFaceTop);
  }
  // The stands on the passenger apron: a yellow lead-in line to each aircraft and a stop bar.
  for (int i = 0; i < 4; ++i) {
    const float x = 2000.f + 180.f * static_cast<float>(i);
    marks.For(look.apronLine).AddBox({x, 0.03f, 200.f}, {0.4f, 0.02f, 136.f}, 0.f, kFaceTop);
    marks.For(look.apronLine).AddBox({x, 0.03f, 134.f}, {8.f, 0.02f, 0.5f}, 0.f, kFaceTop);
    for (float side : {-1.f, 1.f})
      marks.For(look.apronLine).AddBox({x + side * 30.f, 0.03f, 190.f}, {0.3f, 0.02f, 150.f}, 0.f, kFaceTop);
  }
  // The taxiway's centre line on the links and the cargo apron's edge.
  for (float x : kLinkX) marks.For(look.apronLine).AddBox({x, 0.03f, 285.f}, {0.4f, 0.02f, 70.f}, 0.f, kFaceTop);
  marks.For(look.apronLine).AddBox({3400.f, 0.03f, 266.f}, {800.f, 0.02f, 0.4f}, 0.f, kFaceTop);
  // The runway's numbers past the thresholds, read by a pilot landing: 09 from the west, 27 from the east.
  // Long and narrow, as painted for eyes low over the ground, 12 m past the threshold bars.
  PaintFigures(marks.For(look.runwayMark), "09", {kRunwayStartX + 57.f, 0.03f, kRunwayZ}, {0.f, 0.f, -1.f},
               {1.f, 0.f, 0.f}, 30.f, 0.02f, kFaceTop, 3.2f);
  PaintFigures(marks.For(look.runwayMark), "27", {kRunwayEndX - 57.f, 0.03f, kRunwayZ}, {0.f, 0.f, 1.f},
               {-1.f, 0.f, 0.f}, 30.f, 0.02f, kFaceTop, 3.2f);
  // Where each link meets the runway, the holding position: two solid lines on the taxiway's side, two broken
  // ones on the runway's.
  constexpr float kHold = kRunwayZ - 30.f - 12.f;
  for (float x : kLinkX) {
    for (float dz : {0.f, 0.9f})
      marks.For(look.apronLine).AddBox({x, 0.035f, kHold + dz}, {24.f, 0.02f, 0.3f}, 0.f, kFaceTop);
    for (float dz : {1.8f, 2.7f})
      for (float dx = -11.f; dx < 12.f; dx += 2.f)
        marks.For(look.apronLine).AddBox({x + dx, 0.035f, kHold + dz}, {1.f, 0.02f, 0.3f}, 0.f, kFaceTop);
  }
  // The taxiway's edges, double lines where grass lies beyond: its north side between the links, and its south
  // side between the passenger and the cargo aprons.
  auto edge = [&](float x0, float x1, float z) {
    for (float dz : {-0.2f, 0.2f})
      marks.For(look.apronLine).AddBox({(x0 + x1) * 0.5f, 0.03f, z + dz}, {x1 - x0, 0.02f, 0.15f}, 0.f, kFaceTop);
  };
  float from = kRunwayStartX + 100.f;
  for (float x : kLinkX) {
    edge(from, x - 12.f, 291.4f);
    from = x + 12.f;
  }
  edge(from, kRunwayEndX - 100.f, 291.4f);
  edge(2700.f, 3000.f, 268.6f);
  if (!Application::isHeadless()) marks.FlushAll(&airport, "Markings", false);

  BatchSet b;
  // Terminal: a long glass hall with a concrete roof and jet bridges.
  b.For(look.concrete).AddBox({2300.f, 8.f, 55.f}, {380.f, 16.f, 40.f});
  // Its glass walls: window grids of curtain glass on both long sides.
  const Vec2 glassTile{kBayWidth * kFacadeTileBays * 1.5f, kFloorHeight * kFacadeTileBays * 0.75f};
  b.For(look.facades[2]).AddTiledBox({2300.f, 7.f, 75.2f}, {370.f, 10.f, 0.5f}, glassTile, 0.f, kFacePosZ);
  b.For(look.facades[2]).AddTiledBox({2300.f, 7.f, 34.8f}, {370.f, 10.f, 0.5f}, glassTile, 0.f, kFaceNegZ);
  b.For(look.roof).AddBox({2300.f, 16.6f, 55.f}, {390.f, 1.2f, 46.f});
  // Control tower.
  auto shaft = Mesh::Cylinder(4.f, 45.f, 16);
  b.For(look.concrete).AddMesh(*shaft, {2800.f, 22.5f, 60.f}, Quat{1.f, 0.f, 0.f, 0.f});
  auto cab = Mesh::Cylinder(8.f, 6.f, 16);
  b.For(look.darkGlass).AddMesh(*cab, {2800.f, 48.f, 60.f}, Quat{1.f, 0.f, 0.f, 0.f});
  auto cap = Mesh::Cylinder(9.f, 1.5f, 16);
  b.For(look.roof).AddMesh(*cap, {2800.f, 51.7f, 60.f}, Quat{1.f, 0.f, 0.f, 0.f});
  // Hangars with round roofs.
  auto vault = Mesh::Cylinder(30.f, 60.f, 20);
  for (int i = 0; i < 3; ++i) {
    const float x = 1560.f + 110.f * static_cast<float>(i);
    b.For(look.hangar).AddBox({x, 7.f, 200.f}, {60.f, 14.f, 60.f});
    b.For(look.hangar).AddMesh(*vault, {x, 12.f, 200.f}, QuatFromEuler({90.f, 0.f, 0.f}), Vec3{1.f, 1.f, 0.35f});
    b.For(look.hangarDoor).AddBox({x, 6.f, 230.2f}, {48.f, 11.f, 0.4f});
  }
  // Cargo sheds.
  for (int i = 0; i < 2; ++i)
    b.For(look.buildings[static_cast<size_t>(4 + i)]).AddBox({3200.f + 400.f * i, 9.f, -30.f}, {160.f, 18.f, 50.f});
  b.FlushAll(&airport, "Buildings", true);
  if (!Application::isHeadless()) {
    // The grass darkens at the terminal's feet.
    BatchSet shade;
    shade.For(look.grass).AddFootShade({2300.f, -0.01f, 55.f}, {384.f, 41.f}, 0.f, 2.5f, 0.6f);
    shade.FlushAll(&airport, "GroundShade", false, false);
  }

  if (!Application::isHeadless()) TerminalAndHangarDetail(look, airport);

  BatchSet planes;
  for (float x : kStandX) Aircraft(look, planes, {x, 0.f, kStandZ}, 180.f, 1.f);
  Aircraft(look, planes, {1670.f, 0.f, 150.f}, 200.f, 0.6f);
  Aircraft(look, planes, {3350.f, 0.f, 210.f}, 90.f, 1.2f);
  if (!Application::isHeadless()) planes.FlushAll(&airport, "Aircraft", false);
  // The parked aircraft stop cars with simple boxes.
  for (int i = 0; i < 4; ++i) {
    GameObject& block = GameObject::Create("AircraftBody" + std::to_string(i), &airport);
    block.transform().SetPosition({kStandX[i], 4.f, kStandZ});
    block.AddComponent<BoxCollider>().size = {5.f, 5.f, 40.f};
  }
}

}  // namespace fr::example
