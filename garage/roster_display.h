// Steps the garage and the gameplay scene's parked selection share: spawning
// the roster parked and hidden, showing one vehicle and its information
// panel, stepping with wrap-around, and bringing a car to a standstill.
// Main thread only.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/vehicle.h"

namespace fr {

// VEHICLES[INDEX], or nullptr when INDEX is outside the list or its vehicle is gone.
GameObject* VehicleAt(const std::vector<Ref<GameObject>>& vehicles, int index);
// The controller on VEHICLE (which may be nullptr), or nullptr.
VehicleController* ControllerOf(GameObject* vehicle);
// The PlayerCamera on CAMERA's object, or nullptr.
PlayerCamera* PlayerCameraOn(const Ref<GameObject>& camera);

// Spawns every template, in order, at SPOT's position and rotation (the
// origin when SPOT is missing): hidden, not the player vehicle, not
// controllable, engine off; appends them to SPAWNED.
void SpawnRosterParked(const std::vector<Prefab>& templates, const GameObject* spot,
                       std::vector<Ref<GameObject>>& spawned);

// Hides every vehicle, then shows VEHICLES[INDEX]; returns it, or nullptr
// when INDEX is outside the list or its vehicle is gone.
GameObject* ShowOnlyVehicle(const std::vector<Ref<GameObject>>& vehicles, int index);

// INDEX + DELTA (one step), wrapping past either end; 0 for an empty roster.
int WrapRosterIndex(int index, int delta, int count);

// Hides every information panel and shows the one at INDEX, with its child
// "BuyVehicle" shown exactly while roster vehicle INDEX is not owned.
void ShowQualityPanel(const std::vector<Ref<GameObject>>& panels, int index);

// Engine off, control forbidden, inertia tensor reset, no velocity at all.
void StopVehicle(VehicleController& car);

// Puts VEHICLE back on its wheels through its reset handler (the game's
// vehicle extension); WHO names the caller in the log line when it has none.
void ResetVehicleNow(GameObject& vehicle, const char* who);

}  // namespace fr
