// The gameplay scene "Example": the open world (city, highway, airport,
// off-road area), the vehicle roster and its in-play selection, mission
// markers, courses, diamonds and speed cameras.
//
// The builder returns an ExampleWorld naming every piece the mission
// components need, so WireMissions (scenes/example/wire_missions.cpp) can add
// the holders and fill their fields in one place. Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

void RegisterExampleScene();

namespace example {

// A rectangle of ground, seen from above: its centre, half its width (across
// YAW) and half its length (along YAW, degrees from north).
struct GroundRect {
  Vec3 centre{0.f};
  float halfWidth = 0.f, halfLength = 0.f;
  float yaw = 0.f;
  // True when P lies inside, grown by MARGIN metres on every side.
  bool Contains(const Vec3& p, float margin = 0.f) const;
};

// One course: its root object (switched on while its mission runs) and the
// chain its CheckpointsHolder holds. chain.back() is the mission's end volume;
// only chain.front() is on at first.
struct Course {
  Ref<GameObject> root;
  std::vector<Ref<GameObject>> chain;
};

struct ExampleWorld {
  // The three zones of EnvScript and the stretch switched with the airport.
  Ref<GameObject> city, airport, offRoad, connectionEnv;
  // Ground that belongs to no zone, and the edge of the world (kWorldBounds).
  Ref<GameObject> highway, offRoadRoad, worldEdge;
  // Border volumes ("Env", "EnvOff") and the respawn volumes ("Respawn").
  Ref<GameObject> envBorder, envOffBorder;
  std::vector<Ref<GameObject>> respawnVolumes;

  // Stunt courses (RampsHolder.Ramps[i]), drift (DriftCheckpointsParent[i]) and
  // time-attack courses (TimeCheckpointsParent[i]); each root is off at first.
  std::array<Course, 5> ramps;
  // The ground the stunt ramps stand on: no traffic lane runs across it, so no
  // traffic car stands waiting in front of a ramp when its mission begins.
  std::vector<GroundRect> rampGround;
  std::array<Course, 2> driftCourses;
  std::array<Course, 2> timeCourses;
  // The nine start volumes in mission-table order: Mission1Start..Mission5Start,
  // DriftMissionStart1, DriftMissionStart2, TimeAttackStart1, TimeAttackStart2
  // (MissionStartPointHolder.MissionStartPoints).
  std::vector<Ref<GameObject>> missionStartPoints;

  std::vector<Ref<GameObject>> diamonds;      // tagged "Diamond"
  std::vector<Ref<GameObject>> speedCameras;  // Speed200 .. Speed400, in that order

  // Traffic: the manager (holding the lane graph of the city roads and the
  // highway) and the spawner, both off until the mission controller switches
  // them on in traffic mode.
  Ref<GameObject> trafficManager, trafficSpawner;

  // The in-play selection.
  Ref<GameObject> selection;  // carries GameplayCarSelection and CarSelectionManager
  Ref<GameObject> parkingSpot, drivingStart;
  Ref<GameObject> mainCamera;  // Camera + PlayerCamera ("Oncam" of the missions)
  Ref<GameObject> showroomCamera;
  Ref<GameObject> selectionCanvas, selectionUI, customizeCarBtn, loading;
  Ref<GameObject> customizePanel, colorPickerCanvas, vinylePickerCanvas;
  Ref<GameObject> dragSurface, cfgInput;
  // Its controls: CARS while driving (to the parked selection), the arrows,
  // DRIVE, CUSTOMISE, SHOP, the customise panel's DONE and its swatches
  // (in palette order) and vinyls (NONE first).
  Ref<Button> changeCarButton, previousVehicle, nextVehicle, driveButton, customizeButton, shopButton;
  Ref<Button> closeCustomize, colorTab, vinylTab;
  std::vector<Ref<Button>> swatches, vinyls;
  Ref<GameObject> notEnoughCash;  // the short-wallet message of a purchase (Hudscript's)
  // The shop SHOP opens: FREE CASH (only where videos are served) and CLOSE.
  Ref<GameObject> shopPanel;
  Ref<Button> shopFreeCash, shopClose;
};

// Builds the whole world into SCENE (the scene being built). The gameplay
// scene's handles are the world (FindSceneHandles<ExampleWorld>()) and the
// HUD's (FindSceneHandles<HudObjects>(), left by WireMissions).
ExampleWorld BuildExampleWorld(Scene& scene);

// Adds the mission components to the built world and fills their fields.
// Vehicle components (nitro, trigger handling, the vehicle extension) go on
// through VehicleComponents, which the roster runs for every vehicle.
void WireMissions(ExampleWorld& world);
void VehicleComponents(GameObject& vehicle);

// Layout, in metres: x east, z north, ground at y = 0.
inline constexpr int kBlocks = 8;            // city blocks per side
inline constexpr float kBlockPitch = 100.f;  // road centre to road centre
inline constexpr float kRoadWidth = 16.f;    // two 3.5 m lanes each way and the gutters
inline constexpr float kLaneWidth = 3.5f;
inline constexpr float kCityHalf = kBlocks * kBlockPitch * 0.5f + kRoadWidth * 0.5f;  // 408
// Road centre lines of the city grid (x of the north-south roads, z of the east-west ones).
inline float RoadCentre(int k) { return -kBlocks * kBlockPitch * 0.5f + kBlockPitch * static_cast<float>(k); }
inline constexpr float kHighwayEndX = 1400.f;                                         // where the airport grounds begin
inline constexpr float kEnvBorderX = 900.f;     // the "Env" border across the highway
inline constexpr float kHighwayTurnX = 1360.f;  // traffic turns back here, through a gap in the median
// Centres of the two traffic lanes each way, from the highway's centre line
// (the middle and kerb lanes of three; the fast lane is left to the player).
inline constexpr std::array<float, 2> kHighwayLaneOffset = {7.125f, 11.4f};
inline constexpr float kRunwayZ = 350.f;
inline constexpr float kRunwayStartX = 1500.f, kRunwayEndX = 3900.f;  // 2400 m
inline constexpr float kOffRoadRoadX = 2600.f;
inline constexpr float kEnvOffBorderZ = -400.f;
inline constexpr float kOffRoadMinX = 2100.f, kOffRoadMinZ = -1700.f, kOffRoadSize = 1000.f;

// Where the world can be driven, x and z: ground everywhere inside and a
// striped barrier with a fence round it that stops cars (its colliders stand
// on these lines), except on the harbour side, where the quay and the sea
// (a respawn) are the edge. Hills beyond it close the view.
struct WorldBounds {
  float minX, maxX, minZ, maxZ;
  bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  // Metres from (X, Z) to the nearest edge inside, negative outside (how
  // far out along the axis it is furthest out on).
  float DistanceToEdge(float x, float z) const {
    return std::min(std::min(x - minX, maxX - x), std::min(z - minZ, maxZ - z));
  }
};
inline constexpr WorldBounds kWorldBounds{-kCityHalf - 90.f, 4100.f, -1800.f, 800.f};

}  // namespace example
}  // namespace fr
