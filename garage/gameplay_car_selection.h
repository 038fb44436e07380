// The gameplay scene's vehicle roster and in-play selection: spawns every
// roster vehicle parked on the selection spot, shows the chosen one, and puts
// it into the driving state (SelectVehicle) or back into the parked state
// (DeSelectVehicle). Every gameplay component reaches the player vehicle as
// element selectedIndex of _spawnedVehicles. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "kernel/player_vehicle.h"
#include "kernel/pref_keys.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace fr {

class GameplayCarSelection : public Component,
                             public SceneFieldOwner,
                             public FoundOnFirstUse<GameplayCarSelection>,
                             public PlayerVehicles {
 public:
  // The roster index of the chosen vehicle (the garage stores it on Play).
  static constexpr const char* kVehicleKey = pref_keys::kVehicleKey;
  // 1 once the gameplay scene has created its selection (read by the drift scoring).
  static constexpr const char* kFunctionCallKey = pref_keys::kFunctionCallKey;

  // Scene-supplied.
  std::vector<Prefab> spawnableVehicles;       // the roster, in roster order
  SceneRef<GameObject> spawnPosition{this, "spawnPosition"};      // parking spot of the in-scene selection
  SceneRef<GameObject> SpawnPointInEnv{this, "SpawnPointInEnv"};  // where driving starts
  // One information panel per vehicle, children "BuyVehicle" (shown when not
  // owned) and the label "Owned".
  SceneRefList<GameObject> QualityPanels{this, "QualityPanels"};
  SceneRef<GameObject> CFG_input{this, "CFG_input"};      // touch-input rig for orbiting the parked vehicle
  SceneRef<GameObject> DragScript{this, "DragScript"};    // the drag surface that turns the driving camera
  SceneRef<GameObject> SelectionUI{this, "SelectionUI"};  // the in-scene selection interface
  // The object carrying a PlayerCamera.
  SceneRef<GameObject> activePlayerCamera{this, "activePlayerCamera", SceneField::Optional};
  // The object carrying a ShowroomCamera (and its Camera), found at Start when not set.
  SceneRef<GameObject> showroomCamera{this, "showroomCamera", SceneField::Optional};
  SceneRef<GameObject> loading{this, "loading"};         // overlay shown while the scene reloads
  SceneRef<AudioSource> ClickSound{this, "ClickSound"};  // the game's click; its volume follows the setting
  SceneRef<GameObject> CustomizeCarBtn{this, "CustomizeCarBtn"};
  SceneRef<GameObject> DriveButton{this, "DriveButton"};  // the parked selection's DRIVE: shown only for an owned car
  std::shared_ptr<Material> CarSelectionSkyBox;  // sky while parked
  std::shared_ptr<Material> GameplaySkybox;      // sky while driving

  // State.
  std::vector<Ref<GameObject>> _spawnedVehicles;  // spawned roster, same order
  int selectedIndex = 0;

  // The player vehicle's root object, or nullptr.
  GameObject* PlayerVehicle() const;
  // Its controller, or nullptr.
  VehicleController* PlayerController() const;

  void Awake() override;
  void Start() override;

  // Bound to the in-scene controls and called by the mission controller and loading overlays.
  void SelectVehicle() override;
  void DeSelectVehicle();
  void NextVehicle();
  void PreviousVehicle();
  void ResetCar();
  void RepairCar();
  void DriftControls();
  void GripControls();
  void OnPlay();
  void OnShop();
  // The shown vehicle's information panel, its buy control or its "OWNED" /
  // "SELECTED" label, and DRIVE only for an owned vehicle (again after a purchase).
  void ShowInformation() override;

  // ---- PlayerVehicles: what the missions reach ----
  GameObject* SpawnedVehicleAt(int index) const override;
  int SelectedIndex() const override { return selectedIndex; }
  bool BuyShownVehicle(Currency currency, int price) override;
  void PlayPurchaseEffect() override;

 private:
  void CreateVehicles();
  void Step(int delta);
  int drivenIndex_ = -1;  // the vehicle the player parked, "SELECTED" on its panel
  void SetShowroomBehaviour(bool on) const;
  PlayerCamera* FollowCamera() const;
};

// An empty marker both selection components look up at start.
class CarSelectionManager : public Component {};

}  // namespace fr
