/*
 * Runs the garage screen: stepping through the roster, buying, test driving and leaving for the
 * mode selection. Start parks the roster hidden and shows one car; from then on selectedIndex
 * names the shown car, its panel and, plus one, its purchase record. Update polls cash and
 * purchase state each frame, so a purchase needs no further call to refresh the labels and
 * buttons. SelectVehicle and DeSelectVehicle are a pair that hands the car, the interface and the
 * view over to a test drive and back.
 */
#include "garage/car_selection.h"

#include "garage/buy_button_holders.h"
#include "garage/gameplay_car_selection.h"
#include "garage/purchase_effect.h"
#include "garage/roster_display.h"
#include "garage/vehicle_purchase.h"
#include "kernel/ad_hooks.h"
#include "kernel/game_results.h"
#include "kernel/scene_flow.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "progress/game_data.h"

namespace fr {

namespace {

// Acts only on a real change, so Update can call it every frame without switching the object
// again; an empty reference is skipped.
void SetActiveIf(const Ref<GameObject>& ref, bool on) {
  if (GameObject* go = ref.Get(); go && go->activeSelf() != on) go->SetActive(on);
}

void SetInteractable(const Ref<Button>& ref, bool on) {
  if (Button* b = ref.Get()) b->interactable = on;
}

}  // namespace

GameObject* CarSelection::ShownVehicle() const { return VehicleAt(_spawnedVehicles, selectedIndex); }

VehicleController* CarSelection::ShownController() const { return ControllerOf(ShownVehicle()); }

PlayerCamera* CarSelection::ChaseCamera() const { return PlayerCameraOn(activePlayerCamera); }

// Switches the camera components and leaves their object active, so the chase camera can still be
// given a new target while it is off.
void CarSelection::SetChaseView(bool on) const {
  GameObject* go = activePlayerCamera.Get();
  if (!go) return;
  // The chase camera draws only on a test drive; the orbit camera shows the car otherwise.
  if (Camera* view = go->GetComponent<Camera>()) view->SetEnabled(on);
  if (PlayerCamera* chase = go->GetComponent<PlayerCamera>()) {
    chase->SetEnabled(on);
    if (on) chase->SnapToTarget();
  }
}

void CarSelection::Awake() {
  Time::SetTimeScale(1.f);
  PlayerPrefs::SetInt(GameplayCarSelection::kFunctionCallKey, 0);
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->HideBanner();
}

void CarSelection::Start() {
  SetActiveIf(taptocontinue, PlayerPrefs::GetInt(pref_keys::kTabToContinueKey, 0) != 1);
  // This runs before CreateVehicles, which reads the purchase state to decide on the buy button.
  // Purchase records are numbered from 1, so index 0 is car 1.
  if (PlayerPrefs::GetInt(kFirstCallKey, 0) == 0) {
    // The first visit: the shown car is a gift.
    GameData::SetCarPurchaseStatus(selectedIndex + 1);
    GameResults::CarsOwnedChanged();
    if (PurchaseEffect* fx = PurchaseEffect::Instance()) fx->PlayPurchaseEffect();
    PlayerPrefs::SetInt(kFirstCallKey, 1);
  }
  CreateVehicles();
  if (!FindObjectOfType<CarSelectionManager>()) Log::Info("CarSelection: no CarSelectionManager in the scene");
  // The chase camera can get its target only now, because ShownController looks in the list that
  // CreateVehicles fills.
  if (PlayerCamera* cam = ChaseCamera()) cam->SetTarget(ShownController());
  dashboardDisplay = Ref<Dashboard>(FindObjectOfType<Dashboard>(true));
  const bool asking = PlayerPrefs::GetInt(pref_keys::kPrivacyKey, 0) != 1;
  SetActiveIf(privacyPanel, asking);
  SetActiveIf(tapHintPlate, !asking);
}

void CarSelection::CreateVehicles() {
  SpawnRosterParked(spawnableVehicles, spawnPosition.Get(), _spawnedVehicles);
  if (_spawnedVehicles.empty()) {
    Log::Warning("CarSelection: the roster is empty; the garage has nothing to show");
    return;
  }
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(_spawnedVehicles.size())) {
    Log::Warning("CarSelection: selectedIndex " + std::to_string(selectedIndex) + " is outside the roster; showing 0");
    selectedIndex = 0;
  }
  // The spawned cars are hidden already; only the shown one comes on.
  if (GameObject* shown = ShownVehicle()) {
    shown->SetActive(true);
    VehicleRegistry::SetActivePlayerVehicle(shown->GetComponent<VehicleController>());
  }
  // The panels go off before the one is chosen, so whatever the scene left open is closed. The
  // list may be shorter than the roster; a car past its end simply has no panel.
  for (const Ref<GameObject>& p : QualityPanels)
    if (GameObject* go = p.Get()) go->SetActive(false);
  if (selectedIndex < static_cast<int>(QualityPanels.size()))
    if (GameObject* panel = QualityPanels[static_cast<size_t>(selectedIndex)].Get()) {
      panel->SetActive(true);
      if (BuyBtnHolder* holder = panel->GetComponent<BuyBtnHolder>())
        SetActiveIf(holder->BuyVehicleBtn, GameData::GetCarPurchaseStatus(selectedIndex + 1) == 0);
    }
}

void CarSelection::Update() {
  const std::string cash = std::to_string(GameData::GetCash());
  for (const SceneRef<Text>* label : {&totalCoin, &settingCoin, &shopCoins})
    if (Text* t = label->Get(); t && t->text != cash) t->text = cash;
  SetLeftRightButtons(selectedIndex, 0, static_cast<int>(_spawnedVehicles.size()) - 1);
  // Status 1 offers the select button and 0 the buy button; with any other value both stay hidden.
  const int status = GameData::GetCarPurchaseStatus(selectedIndex + 1);
  SetActiveIf(SelectBtn, status == 1);
  if (selectedIndex >= 0 && selectedIndex < static_cast<int>(QualityPanels.size()))
    if (GameObject* panel = QualityPanels[static_cast<size_t>(selectedIndex)].Get())
      if (BuyBtnHolder* holder = panel->GetComponent<BuyBtnHolder>()) SetActiveIf(holder->BuyVehicleBtn, status == 0);
}

// With five cars, min is 0 and max 4: at 0 only the left button is disabled, at 4 only the right,
// and from 1 to 3 both work.
void CarSelection::SetLeftRightButtons(int number, int min, int max) {
  if (number != min && number != max) {
    SetInteractable(leftButton, true);
    SetInteractable(rightButton, true);
  }
  if (number == min) {
    SetInteractable(leftButton, false);
    SetInteractable(rightButton, true);
  }
  if (number == max) {
    SetInteractable(rightButton, false);
    SetInteractable(leftButton, true);
  }
}

void CarSelection::NextVehicle() { Step(+1); }
void CarSelection::PreviousVehicle() { Step(-1); }

void CarSelection::Step(int delta) {
  const int count = static_cast<int>(_spawnedVehicles.size());
  if (count == 0) return;
  selectedIndex = WrapRosterIndex(selectedIndex, delta, count);
  // OnPlay saves this as the chosen vehicle, so it has to follow each step.
  carPref_ = selectedIndex;
  GameObject* shown = ShowOnlyVehicle(_spawnedVehicles, selectedIndex);
  if (!shown) return;
  VehicleController* car = shown->GetComponent<VehicleController>();
  if (PlayerCamera* cam = ChaseCamera()) cam->SetTarget(car);
  VehicleRegistry::SetActivePlayerVehicle(car);
  // Only the position is reset; the car keeps the rotation it has.
  if (const GameObject* spot = spawnPosition.Get()) shown->transform().SetPosition(spot->transform().position());
  ShowQualityPanel(QualityPanels.items(), selectedIndex);
}

void CarSelection::SelectVehicle() {
  GameObject* go = ShownVehicle();
  VehicleController* car = ShownController();
  if (!go || !car) return;
  VehicleRegistry::RegisterPlayerVehicle(*car);
  // The car is moved to the start before its engine runs and control is given, so the drive begins
  // there.
  if (const GameObject* start = SpawnPointInEnv.Get())
    go->transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
  car->StartEngine();
  car->SetCanControl(true);
  if (Dashboard* dash = dashboardDisplay.Get()) dash->SetMode(DashboardMode::Full);
  SetActiveIf(DragScript, true);
  SetActiveIf(CFG_input, false);
  VehicleSettings::SetHandlingMode(HandlingMode::Normal);
  SetActiveIf(SelectionUI, false);
  // The orbit camera rests while the chase camera follows the drive.
  SetActiveIf(OrbitCamera, false);
  // The target is set first because SetChaseView snaps the camera to it.
  if (PlayerCamera* cam = ChaseCamera()) cam->SetTarget(car);
  SetChaseView(true);
  testDriving_ = true;
}

void CarSelection::DeSelectVehicle() {
  GameObject* go = ShownVehicle();
  VehicleController* car = ShownController();
  if (!go || !car) return;
  VehicleRegistry::DeRegisterPlayerVehicle();
  if (const GameObject* spot = spawnPosition.Get())
    go->transform().SetPositionAndRotation(spot->transform().position(), spot->transform().rotation());
  StopVehicle(*car);
  // The car is no longer registered as the player's, but it is still the one on show, so it is
  // named the active vehicle again, just as CreateVehicles and Step do.
  VehicleRegistry::SetActivePlayerVehicle(car);
  if (Dashboard* dash = dashboardDisplay.Get()) dash->SetMode(DashboardMode::Off);
  SetActiveIf(DragScript, false);
  SetActiveIf(CFG_input, true);
  SetActiveIf(OrbitCamera, true);
  car->repairNow = true;
  SetActiveIf(SelectionUI, true);
  SetChaseView(false);
  testDriving_ = false;
}

void CarSelection::ResetCar() {
  if (GameObject* go = ShownVehicle()) ResetVehicleNow(*go, "CarSelection");
}

void CarSelection::OnPlay() {
  SetActiveIf(loading, true);  // its LoadingManager wakes and takes the instance slot
  PlayerPrefs::SetInt(GameplayCarSelection::kVehicleKey, carPref_);
  // Without a loader the saved choice and the loading object stay as set and the ad call is still
  // made; only the level change is missing, with a log line.
  if (HeldSceneLoader* loader = Port<HeldSceneLoader>::Get())
    loader->LoadLevel(kModeSelectScene);
  else
    Log::Error("CarSelection: no held loader in the garage to load the mode selection behind");
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->ShowProvider0_Only();
}

void CarSelection::TaptoContinue() {
  SetActiveIf(taptocontinue, false);
  PlayerPrefs::SetInt(pref_keys::kTabToContinueKey, 1);
}

// Shows the hint for kHintSeconds only. Unlike TaptoContinue, nothing is saved, so the stored
// state of the hint stays as it was.
void CarSelection::onExit() {
  SetActiveIf(taptocontinue, true);
  Invoke(&CarSelection::TabClose, kHintSeconds);
}

void CarSelection::TabClose() {
  SetActiveIf(taptocontinue, false);
  // Clears a pending timer when the hint is closed early, so that it cannot close a hint opened
  // later.
  CancelInvoke(&CarSelection::TabClose);
}

void CarSelection::OnPrivacy(std::string link) { Application::OpenURL(link); }

void CarSelection::OnPrivacyoff() {
  SetActiveIf(privacyPanel, false);
  SetActiveIf(tapHintPlate, true);
  PlayerPrefs::SetInt(pref_keys::kPrivacyKey, 1);
}

void CarSelection::OnMenu() { SceneManager::LoadScene(scene_names::kMainMenu); }

void CarSelection::OnShop() {
  if (AdHooks* ads = Port<AdHooks>::Get()) ads->OpenShopEventLog();
}

void CarSelection::WatchVideo(std::string temp) {
  if (AdHooks* ads = Port<AdHooks>::Get())
    ads->WatchVideo(temp);
  else
    Log::Warning(kNoFacadeForVideo);
}

void CarSelection::DoubleReward() {
  if (AdHooks* ads = Port<AdHooks>::Get())
    ads->DoubleLastDailyPrize();
  else
    Log::Warning(kNoFacadeForVideo);
}

void CarSelection::ShowNotEnough(const char* message) const { ShowPurchaseMessage(NotEnoughCash.Get(), message); }

// The price comes from the caller, while the car is the one shown. A refused purchase ends with
// the message and no effect; after a success Update picks up the new purchase state and sets the
// buttons.
void CarSelection::OnCarPurchaseCashYesBtn(int price) {
  if (!BuyRosterVehicle(selectedIndex, Currency::Cash, price)) {
    ShowNotEnough(kNotEnoughCashText);
    return;
  }
  if (PurchaseEffect* fx = PurchaseEffect::Instance()) fx->PlayPurchaseEffect();
}

void CarSelection::OnCarPurchaseDiamondYesBtn(int price) {
  if (!BuyRosterVehicle(selectedIndex, Currency::Diamonds, price)) {
    Log::Info("Shop");
    ShowNotEnough(kNotEnoughGemsText);
    return;
  }
  if (PurchaseEffect* fx = PurchaseEffect::Instance()) fx->PlayPurchaseEffect();
}

}  // namespace fr
