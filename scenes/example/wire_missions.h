// Where the mission components meet the built "Example" world: the mission
// controller and its HUD, the holders (RampsHolder, a CheckpointsHolder per
// course, MissionStartPointHolder), EnvScript's zones, the fireworks, the
// shared sounds, and the game's components on every roster vehicle.
// WireMissions and VehicleComponents are declared with the world's builder
// (scenes/example/example_scene.h). The HUD's objects stay on the "Missions"
// object's HudControls for the attract mode and scripts.
// Main thread only; call while the scene is built.
#pragma once

#include "scenes/example/hud.h"
