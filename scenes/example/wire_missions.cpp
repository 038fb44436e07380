/*
 * Puts one "Missions" object into the built world and hangs the mission components on it, filling
 * their references from ExampleWorld. WireMissions works from top to bottom: courses and zones
 * first, then sounds and fireworks, then the HUD. The order matters in that last part, since the
 * ghost readouts are given the canvas that BuildHud makes and their buttons are written into the
 * objects it returns. The map lines are shared out at the end, to the minimap, the world map and
 * the route guide.
 */
#include "scenes/example/wire_missions.h"

#include <string>

#include "missions/env_script.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "missions/mission_holders.h"
#include "missions/route_guide.h"
#include "missions/sound_manager.h"
#include "missions/vehicle_components.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "scenes/example/builders.h"
#include "scenes/example/example_scene.h"
#include "scenes/example/ghost_readouts.h"
#include "scenes/kit.h"

namespace fr::example {

namespace {

// The holder goes on the course's own root, so code that has the root can reach the checkpoints
// from it. A course without a root is passed over and its chain is stored nowhere.
void Chain(const Course& course) {
  GameObject* root = course.root.Get();
  if (!root) return;
  root->AddComponent<CheckpointsHolder>().Checkpoints = course.chain;
}

// Five bursts in front of the gameplay camera, so a completed mission is seen
// wherever it ends.
void Fireworks(GameObject& parent, FireworksEffect& fx) {
  const Color colours[5] = {{1.f, 0.35f, 0.2f, 1.f},
                            {1.f, 0.85f, 0.2f, 1.f},
                            {0.3f, 0.9f, 0.4f, 1.f},
                            {0.3f, 0.6f, 1.f, 1.f},
                            {0.9f, 0.4f, 1.f, 1.f}};
  // The offsets are local to the camera: i = 0 gives (-10, 7, 28), i = 1 gives (-5, 8.5, 28) and i
  // = 4 gives (10, 7, 28), a zigzag row that moves with the view.
  for (size_t i = 0; i < 5; ++i) {
    GameObject& o = GameObject::Create("Firework " + std::to_string(i + 1), &parent.transform());
    o.transform().SetLocalPosition({-10.f + 5.f * float(i), 7.f + 1.5f * float(i % 2), 28.f});
    auto& p = o.AddComponent<ParticleSystem>();
    p.looping = false;
    p.duration = 1.f;
    // No steady stream, so the particles come from the burst alone.
    p.rateOverTime = 0.f;
    p.burstCount = 140;
    p.startLifetime = 1.6f;
    p.startSpeed = 9.f;
    p.startSize = 0.45f;
    p.endSize = 0.05f;
    p.startColor = colours[i];
    // The same hue at alpha 0, so a spark fades out without changing colour.
    p.endColor = Color{colours[i].r, colours[i].g, colours[i].b, 0.f};
    p.spreadAngle = 180.f;
    p.gravityModifier = 0.35f;
    p.drag = 0.8f;
    fx.Fireworks[i] = Ref<ParticleSystem>(&p);
  }
}

// The source is made even when no AudioSystem is found; its clip is then left unset, and the
// caller still gets a reference to it.
Ref<AudioSource> Sound(GameObject& parent, const char* name, const char* clip) {
  GameObject& o = GameObject::Create(name, &parent.transform());
  auto& s = o.AddComponent<AudioSource>();
  s.playOnAwake = false;
  if (AudioSystem* mixer = AudioSystem::Find()) s.clip = mixer->Clip(clip);
  return Ref<AudioSource>(&s);
}

}  // namespace

void VehicleComponents(GameObject& vehicle) { AddMissionComponents(vehicle); }

void WireMissions(ExampleWorld& world) {
  GameObject& missions = GameObject::Create("Missions");

  auto& ramps = missions.AddComponent<RampsHolder>();
  for (size_t i = 0; i < 5; ++i) {
    ramps.Ramps[i] = world.ramps[i].root;
    Chain(world.ramps[i]);
  }
  for (size_t i = 0; i < 2; ++i) {
    ramps.DriftCheckpointsParent[i] = world.driftCourses[i].root;
    ramps.TimeCheckpointsParent[i] = world.timeCourses[i].root;
    Chain(world.driftCourses[i]);
    Chain(world.timeCourses[i]);
  }
  missions.AddComponent<MissionStartPointHolder>().MissionStartPoints = world.missionStartPoints;

  auto& env = missions.AddComponent<EnvScript>();
  env.city = world.city;
  env.airport = world.airport;
  env.offRoad = world.offRoad;
  env.connectionEnv = world.connectionEnv;

  auto& sounds = missions.AddComponent<SoundManager>();
  sounds.CameraClick = Sound(missions, "Camera Click", "CameraShutter");
  sounds.CarPurchase = Sound(missions, "Car Purchase", "PurchaseChime");
  sounds.ClockTickingSound = Sound(missions, "Clock Ticking", "ClockTick");
  sounds.CheckpointChime = Sound(missions, "Checkpoint Chime", "CheckpointChime");
  sounds.CrashSound = Sound(missions, "Crash", "CrashThud");

  auto& fx = missions.AddComponent<FireworksEffect>();
  // Without a main camera no bursts are made and fx's slots stay unfilled.
  if (GameObject* cam = world.mainCamera.Get()) Fireworks(*cam, fx);

  auto& hud = missions.AddComponent<Hudscript>();
  // The back key while driving: the pause menu (which then takes it itself).
  BackHandler& back = missions.AddComponent<BackHandler>();
  back.kind = BackHandler::Kind::Screen;
  back.onBack.AddListener(kit::Call(Ref<Hudscript>(hud), &Hudscript::OnBackKey));
  hud.itsManager = world.trafficManager;
  hud.itsSpawn = world.trafficSpawner;
  hud.Oncam = world.mainCamera;
  hud.NotEnoughCash = world.notEnoughCash;
  hud.CustomizeCarBtn = world.customizeCarBtn;
  HudControls& controls = missions.AddComponent<HudControls>();
  // This replaces the whole struct, so the replay buttons have to be written after it. The result
  // must hold a live canvas, because the ghost readouts take its transform.
  controls.objects = BuildHud(hud);
  const GhostReadouts ghost =
      BuildGhostReadouts(hud, &controls.objects.canvas.Get()->transform(), missions.AddComponent<GhostRecorder>(),
                         missions.AddComponent<GhostReplay>());
  controls.objects.completeReplayButton = ghost.completeReplay;
  controls.objects.failedReplayButton = ghost.failedReplay;
  controls.objects.replaySkipButton = ghost.skip;
  const std::vector<MiniMap::Line> roads = MapRoads(), edge = MapWorldEdge();
  if (MiniMap* map = controls.objects.minimap.Get()) {
    map->lines = roads;
    map->lines.insert(map->lines.end(), edge.begin(), edge.end());
  }
  if (MiniMap* map = controls.objects.worldMap.Get()) {
    map->lines = MapZones();
    map->lines.insert(map->lines.end(), roads.begin(), roads.end());
    map->lines.insert(map->lines.end(), edge.begin(), edge.end());
  }
  // Only the roads go in: the edge lines belong on the maps but must not become part of the
  // network.
  if (RouteGuide* guide = controls.objects.routeGuide.Get()) guide->roads = RoadNetwork(roads);
}

}  // namespace fr::example
