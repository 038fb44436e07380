// The roads of the world as the minimap draws them: the city grid, the
// highway, the airport's runway, taxiway, aprons and access roads, the road
// south and the off-road dirt loop. Read from the same layout numbers the
// world is built with.
#include "missions/world_edge_warning.h"
#include "scenes/example/builders.h"

namespace fr::example {

std::vector<MiniMap::Line> MapRoads() {
  const Color road{0.62f, 0.64f, 0.68f, 1.f};
  const Color pavement{0.42f, 0.44f, 0.48f, 1.f};
  const Color dirt{0.62f, 0.47f, 0.3f, 1.f};
  std::vector<MiniMap::Line> out;
  auto line = [&](float x0, float z0, float x1, float z1, float width, Color c) {
    out.push_back({{x0, z0}, {x1, z1}, width, c});
  };
  // Paved areas first, the roads over them.
  line(1900.f, 184.f, 2700.f, 184.f, 168.f, pavement);  // passenger apron
  line(3000.f, 134.f, 3800.f, 134.f, 268.f, pavement);  // cargo apron
  line(1500.f, 189.f, 1900.f, 189.f, 158.f, pavement);  // hangar apron
  for (int k = 0; k <= kBlocks; ++k) {
    const float c = RoadCentre(k);
    line(c, -kCityHalf, c, kCityHalf, kRoadWidth, road);
    line(-kCityHalf, c, kCityHalf, c, kRoadWidth, road);
  }
  line(kCityHalf, 0.f, kHighwayEndX, 0.f, 30.f, road);
  line(kHighwayEndX, 0.f, 3000.f, 0.f, 24.f, road);
  line(kRunwayStartX, kRunwayZ, kRunwayEndX, kRunwayZ, 60.f, road);
  line(kRunwayStartX + 100.f, 280.f, kRunwayEndX - 100.f, 280.f, 24.f, road);
  for (float x : {1650.f, 2300.f, 3000.f, 3750.f}) line(x, 250.f, x, kRunwayZ - 30.f, 24.f, road);
  line(kOffRoadRoadX, 0.f, kOffRoadRoadX, kOffRoadMinZ + kOffRoadSize, 16.f, road);
  // The dirt lead from the road's end down to the loop.
  const Vec3 loopTop = DirtTrackPoint(0, 44);
  line(kOffRoadRoadX, kOffRoadMinZ + kOffRoadSize, loopTop.x, loopTop.z, 12.f, dirt);
  constexpr int kTrackPoints = 44;
  for (int i = 0; i < kTrackPoints; ++i) {
    const Vec3 a = DirtTrackPoint(i, kTrackPoints), b = DirtTrackPoint(i + 1, kTrackPoints);
    line(a.x, a.z, b.x, b.z, 12.f, dirt);
  }
  return out;
}

std::vector<MiniMap::Line> MapZones() {
  std::vector<MiniMap::Line> out;
  // A band as wide as the zone is tall, along its length.
  auto zone = [&](float x0, float x1, float z0, float z1, Color c) {
    out.push_back({{x0, (z0 + z1) * 0.5f}, {x1, (z0 + z1) * 0.5f}, z1 - z0, c});
  };
  zone(-kCityHalf, kCityHalf, -kCityHalf, kCityHalf, {0.2f, 0.24f, 0.26f, 1.f});
  zone(kHighwayEndX, kRunwayEndX + 60.f, -20.f, kRunwayZ + 110.f, {0.18f, 0.26f, 0.18f, 1.f});
  zone(kOffRoadMinX, kOffRoadMinX + kOffRoadSize, kOffRoadMinZ, kOffRoadMinZ + kOffRoadSize, {0.3f, 0.25f, 0.16f, 1.f});
  return out;
}

std::vector<MiniMap::Line> MapWorldEdge() {
  const WorldBounds& w = kWorldBounds;
  const Color edge = WorldEdgeWarning::kEdgeColor;
  constexpr float kWidth = 14.f;
  return {{{w.minX, w.minZ}, {w.maxX, w.minZ}, kWidth, edge},
          {{w.maxX, w.minZ}, {w.maxX, w.maxZ}, kWidth, edge},
          {{w.maxX, w.maxZ}, {w.minX, w.maxZ}, kWidth, edge},
          {{w.minX, w.maxZ}, {w.minX, w.minZ}, kWidth, edge}};
}

}  // namespace fr::example
