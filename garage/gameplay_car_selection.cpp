/*
 * Keeps the gameplay scene's roster and moves the chosen car between parked and driven. Awake
 * reads the stored choice, Start spawns the roster and shows that car, and the controls then act
 * on element selectedIndex of _spawnedVehicles. SelectVehicle and DeSelectVehicle are opposites:
 * each moves the car, switches its world zone, and swaps the drag surfaces and the sky. Stepping
 * and parking both end in ShowInformation, which redraws the panel from the saved ownership. Start
 * must have run before the controls do anything, since without a spawned car they return early.
 */
#include "garage/gameplay_car_selection.h"

#include "garage/purchase_effect.h"
#include "garage/roster_display.h"
#include "garage/vehicle_purchase.h"
#include "kernel/ad_hooks.h"
#include "kernel/world_zones.h"
#include "platform/prefs.h"
#include "progress/game_data.h"

namespace fr {

namespace {
void SetActive(const Ref<GameObject>& ref, bool on) {
  if (GameObject* go = ref.Get()) go->SetActive(on);
}

// The world zone around PLACE comes on (the car is put there without crossing
// a border, so nothing else would switch it on).
void ShowZoneAround(const Ref<GameObject>& place) {
  // The port may have no WorldZones behind it and the place may be unset; in either case the zones
  // stay as they are.
  WorldZones* zones = Port<WorldZones>::Get();
  if (const GameObject* p = place.Get(); zones && p) zones->ShowZoneAround(*p);
}
}  // namespace

GameObject* GameplayCarSelection::PlayerVehicle() const { return VehicleAt(_spawnedVehicles, selectedIndex); }

VehicleController* GameplayCarSelection::PlayerController() const { return ControllerOf(PlayerVehicle()); }

GameObject* GameplayCarSelection::SpawnedVehicleAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _spawnedVehicles.size()) return nullptr;
  return _spawnedVehicles[static_cast<size_t>(index)].Get();
}

// Only buys. The panel is not redrawn here, so the caller runs ShowInformation again to swap the
// buy control for the label.
bool GameplayCarSelection::BuyShownVehicle(Currency currency, int price) {
  return BuyRosterVehicle(selectedIndex, currency, price);
}

void GameplayCarSelection::PlayPurchaseEffect() {
  if (PurchaseEffect* fx = PurchaseEffect::Instance()) fx->PlayPurchaseEffect();
}

PlayerCamera* GameplayCarSelection::FollowCamera() const { return PlayerCameraOn(activePlayerCamera); }

void GameplayCarSelection::Awake() {
  // Read here and checked against the roster only in CreateVehicles, once its size is known.
  // Stepping in this scene changes selectedIndex but does not write the key back.
  selectedIndex = PlayerPrefs::GetInt(kVehicleKey, 0);
  PlayerPrefs::SetInt(kFunctionCallKey, 1);
  // Only a stored volume: with none yet the click keeps the volume it has
  // (the first-run default), rather than going silent.
  AudioSource* click = ClickSound.Get();
  if (click && PlayerPrefs::HasKey(pref_keys::kClickChangeKey))
    click->volume = Clamp01(PlayerPrefs::GetFloat(pref_keys::kClickChangeKey, 0.f));
}

void GameplayCarSelection::Start() {
  if (!showroomCamera.Get()) {
    if (ShowroomCamera* cam = FindObjectOfType<ShowroomCamera>(true))
      showroomCamera = Ref<GameObject>(cam->gameObject());
  }
  // Has to come before the camera gets its target: PlayerController looks in _spawnedVehicles,
  // which is empty until now.
  CreateVehicles();
  if (!FindObjectOfType<CarSelectionManager>()) Log::Info("GameplayCarSelection: no CarSelectionManager in the scene");
  if (PlayerCamera* cam = FollowCamera()) cam->SetTarget(PlayerController());
}

void GameplayCarSelection::SetShowroomBehaviour(bool on) const {
  GameObject* go = showroomCamera.Get();
  if (!go) return;
  // The showroom camera's view and its orbiting go together.
  if (ShowroomCamera* orbit = go->GetComponent<ShowroomCamera>()) orbit->SetEnabled(on);
  if (Camera* view = go->GetComponent<Camera>()) view->SetEnabled(on);
}

void GameplayCarSelection::CreateVehicles() {
  SpawnRosterParked(spawnableVehicles, spawnPosition.Get(), _spawnedVehicles);
  // With five vehicles spawned, a stored 7 falls back to 0. Only the member is corrected; the
  // stored preference keeps its value.
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(_spawnedVehicles.size())) {
    if (!_spawnedVehicles.empty())
      Log::Warning("GameplayCarSelection: stored Vehicle " + std::to_string(selectedIndex) +
                   " is outside the roster; showing vehicle 0");
    selectedIndex = 0;
  }
  // The spawned vehicles are hidden already; only the chosen one comes on.
  GameObject* shown = PlayerVehicle();
  // With index 0 already tried, there is no car to register or show, so the showroom view is not
  // switched on here either.
  if (!shown) {
    Log::Warning("GameplayCarSelection: the roster is empty; nothing to drive");
    return;
  }
  shown->SetActive(true);
  VehicleRegistry::SetActivePlayerVehicle(shown->GetComponent<VehicleController>());
  SetShowroomBehaviour(true);
}

void GameplayCarSelection::SelectVehicle() {
  GameObject* go = PlayerVehicle();
  VehicleController* car = PlayerController();
  if (!go || !car) return;
  VehicleRegistry::RegisterPlayerVehicle(*car);
  if (const GameObject* start = SpawnPointInEnv.Get())
    go->transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
  // Runs after the move, for the place the car now stands in; DeSelectVehicle does the same for
  // the parking spot.
  ShowZoneAround(SpawnPointInEnv);
  // The chase camera jumps with the car instead of sweeping across the world to it.
  if (PlayerCamera* cam = FollowCamera()) cam->SnapToTarget();
  car->StartEngine();
  car->SetCanControl(true);
  // The chase camera takes over the view, and with it the orbit rig's input gives way to the drag
  // surface of the driving camera.
  SetShowroomBehaviour(false);
  SetActive(DragScript, true);
  SetActive(CFG_input, false);
  if (GameplaySkybox) RenderSettings::SetSkybox(GameplaySkybox);
  // Every drive starts in Normal handling, so a Drift choice from an earlier drive does not carry
  // over.
  VehicleSettings::SetHandlingMode(HandlingMode::Normal);
}

// Parks the car again. The showroom camera is not switched back on, so the chase camera goes on
// showing the car.
void GameplayCarSelection::DeSelectVehicle() {
  GameObject* go = PlayerVehicle();
  VehicleController* car = PlayerController();
  if (!go || !car) return;
  VehicleRegistry::DeRegisterPlayerVehicle();
  if (const GameObject* spot = spawnPosition.Get())
    go->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
  ShowZoneAround(spawnPosition);
  StopVehicle(*car);
  if (showroomCamera.Get())
    if (PlayerCamera* cam = FollowCamera()) cam->SetTarget(car);
  VehicleRegistry::SetActivePlayerVehicle(car);
  SetActive(DragScript, false);
  SetActive(CFG_input, true);
  if (CarSelectionSkyBox) RenderSettings::SetSkybox(CarSelectionSkyBox);
  car->repairNow = true;
  // Set before ShowInformation below, which compares it with selectedIndex to choose between
  // "SELECTED" and "OWNED".
  drivenIndex_ = selectedIndex;
  SetActive(SelectionUI, true);
  ShowInformation();
}

void GameplayCarSelection::NextVehicle() { Step(+1); }
void GameplayCarSelection::PreviousVehicle() { Step(-1); }

void GameplayCarSelection::Step(int delta) {
  const int count = static_cast<int>(_spawnedVehicles.size());
  if (count == 0) return;
  // With five cars, a step of +1 from 4 gives 0 and a step of -1 from 0 gives 4.
  selectedIndex = WrapRosterIndex(selectedIndex, delta, count);
  GameObject* shown = ShowOnlyVehicle(_spawnedVehicles, selectedIndex);
  if (!shown) return;
  VehicleController* car = shown->GetComponent<VehicleController>();
  if (PlayerCamera* cam = FollowCamera()) cam->SetTarget(car);
  VehicleRegistry::SetActivePlayerVehicle(car);
  // Only the position is set; the car keeps the heading it had.
  if (const GameObject* spot = spawnPosition.Get()) shown->transform().SetPosition(spot->transform().position());

  ShowInformation();
}

void GameplayCarSelection::ShowInformation() {
  // Ownership is saved under a car number counted from 1, so roster index 0 asks for car 1.
  const bool owned = GameData::GetCarPurchaseStatus(selectedIndex + 1) == 1;
  ShowQualityPanel(QualityPanels.items(), selectedIndex);
  if (selectedIndex >= 0 && selectedIndex < static_cast<int>(QualityPanels.size()))
    if (GameObject* panel = QualityPanels[static_cast<size_t>(selectedIndex)].Get())
      if (Transform* mark = panel->transform().Find("Owned")) {
        // The counterpart of "BuyVehicle", which ShowQualityPanel shows only while the car is not
        // owned. drivenIndex_ starts at -1, so no car reads "SELECTED" before the first parking.
        mark->gameObject().SetActive(owned);
        if (Text* t = mark->gameObject().GetComponent<Text>())
          t->text = selectedIndex == drivenIndex_ ? "SELECTED" : "OWNED";
      }
  // Only an owned car can be driven or customised; the others show their buy control.
  SetActive(DriveButton, owned);
  SetActive(CustomizeCarBtn, owned);
}

void GameplayCarSelection::ResetCar() {
  if (GameObject* go = PlayerVehicle()) ResetVehicleNow(*go, "GameplayCarSelection");
}

// Only raises the flag; the vehicle does the repair itself. Parking raises the same flag.
void GameplayCarSelection::RepairCar() {
  if (VehicleController* car = PlayerController()) car->repairNow = true;
}

void GameplayCarSelection::DriftControls() { VehicleSettings::SetHandlingMode(HandlingMode::Drift); }
void GameplayCarSelection::GripControls() { VehicleSettings::SetHandlingMode(HandlingMode::Normal); }

void GameplayCarSelection::OnPlay() {
  // The overlay comes on before the load is requested, so it covers the change of scene.
  SetActive(loading, true);
  SceneManager::LoadScene("Example");
}

void GameplayCarSelection::OnShop() {
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->OpenShopEventLog();
}

}  // namespace fr
