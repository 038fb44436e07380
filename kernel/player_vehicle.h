// The player vehicle as the missions reach it: the gameplay scene's vehicle
// selection (GameplayCarSelection) implements PlayerVehicles and is found on
// first use (FoundPort<PlayerVehicles>); the vehicle extension implements
// VehicleResetTarget on each roster vehicle. Main thread only.
#pragma once

#include "kernel/purchase.h"
#include "platform/engine.h"

namespace fr {

class PlayerVehicles {
 public:
  virtual ~PlayerVehicles() = default;

  // The spawned roster vehicle at INDEX, or nullptr when out of range or dead.
  virtual GameObject* SpawnedVehicleAt(int index) const = 0;
  // The roster index of the chosen vehicle.
  virtual int SelectedIndex() const = 0;
  // Puts the chosen vehicle into the driving state.
  virtual void SelectVehicle() = 0;
  // The shown vehicle's information panel, its buy control or its "OWNED"
  // label, and DRIVE only for an owned vehicle.
  virtual void ShowInformation() = 0;
  // Buys the shown (chosen) vehicle with CURRENCY at PRICE (BuyRosterVehicle):
  // false, changing nothing, when the wallet is short.
  virtual bool BuyShownVehicle(Currency currency, int price) = 0;
  // The purchase celebration of the scene, when it has one.
  virtual void PlayPurchaseEffect() = 0;
};

// Implemented by the component that knows how to put a vehicle back on its
// wheels at the mission spawn point (the game's vehicle extension); the
// vehicle selections call it on the player vehicle.
class VehicleResetTarget {
 public:
  virtual ~VehicleResetTarget() = default;
  virtual void ResetCarNow() = 0;
};

}  // namespace fr
