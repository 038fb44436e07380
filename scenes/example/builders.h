// The parts of the "Example" builder, one file each. Each adds its objects
// under the given root and records what the missions need in WORLD.
// Called in this order by BuildExampleWorld, on the main thread.
#pragma once

#include "platform/traffic.h"
#include "platform/ui.h"
#include "scenes/example/example_scene.h"
#include "scenes/example/world_kit.h"

namespace fr::example {

void BuildCity(const WorldLook& look, ExampleWorld& world, Transform& city);
void BuildHighway(const WorldLook& look, ExampleWorld& world, Transform& highway, Transform& connectionEnv);
void BuildAirport(const WorldLook& look, ExampleWorld& world, Transform& airport);
void BuildOffRoad(const WorldLook& look, ExampleWorld& world, Transform& offRoad, Transform& road);
// The ground between the zones, the barrier round kWorldBounds and the hills beyond it.
void BuildWorldEdge(const WorldLook& look, ExampleWorld& world);
void BuildCourses(const WorldLook& look, ExampleWorld& world);
void BuildPickups(const WorldLook& look, ExampleWorld& world);
void BuildSelection(const WorldLook& look, ExampleWorld& world);
// The roads as the minimap draws them, in world x, z.
std::vector<MiniMap::Line> MapRoads();
// The three zones as wide pale bands, drawn under the roads on the full map.
std::vector<MiniMap::Line> MapZones();
// The edge of the world (kWorldBounds) as the maps draw it.
std::vector<MiniMap::Line> MapWorldEdge();
// The traffic lanes of the city grid and the highway, with their junctions.
// No lane runs across KEEPCLEAR (the stunt ramps' ground); a lane left with
// nowhere to go by that is left out too, so the graph has no dead end.
void BuildTrafficLanes(LaneGraph& lanes, const std::vector<GroundRect>& keepClear = {});

// Height of the off-road terrain at a world point (0 outside it).
float OffRoadHeight(float x, float z);
// The colour of the off-road ground at a world point, as the terrain's
// vertices carry it: grass from lush to dry in broad patches, bare dirt in
// others and worn beside the track, grey rock where the ground is steep,
// darker in the hollows and paler on the crests.
Vec3 OffRoadGroundColour(float x, float z);
// Point I of N on the off-road dirt track loop (world, on the ground).
Vec3 DirtTrackPoint(int i, int n);

}  // namespace fr::example
