// The garage ("Garage"): the roster on the display spot one car at a time,
// stepped with two arrows; the shown car's information panel with its buy
// controls while it is not owned; a test drive in the garage's own yard; Play
// stores the chosen car under "Vehicle" and leads on to the mode selection.
// The first visit gives the shown car away. Also the tap-to-continue hint,
// the privacy consent and the reward and shop buttons of the garage.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "kernel/pref_keys.h"
#include "kernel/scene_names.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace fr {

class CarSelection : public Component, public FoundOnFirstUse<CarSelection>, public SceneFieldOwner {
 public:
  // 1 once the first car was given away.
  static constexpr const char* kFirstCallKey = pref_keys::kFirstCallKey;
  // How long onExit shows the hint.
  static constexpr float kHintSeconds = 5.f;
  // Where Play leads.
  static constexpr const char* kModeSelectScene = scene_names::kModeSelect;

  // ---- Scene-supplied ----
  SceneRef<GameObject> SpawnPointInEnv{this, "SpawnPointInEnv"};  // where the test drive starts
  std::vector<Prefab> spawnableVehicles;                          // the roster, in roster order
  // One per vehicle, each with a BuyBtnHolder and a child "BuyVehicle".
  SceneRefList<GameObject> QualityPanels{this, "QualityPanels"};
  SceneRef<GameObject> spawnPosition{this, "spawnPosition"};  // the display spot
  int selectedIndex = 0;                                      // the car shown
  SceneRef<Button> rightButton{this, "rightButton"};
  SceneRef<Button> leftButton{this, "leftButton"};
  SceneRef<GameObject> OrbitCamera{this, "OrbitCamera"};  // carries the CameraRotate
  SceneRef<GameObject> CFG_input{this, "CFG_input"};      // the orbit rig's drag surface
  SceneRef<GameObject> DragScript{this, "DragScript"};    // turns the chase camera on a test drive
  SceneRef<GameObject> SelectBtn{this, "SelectBtn"};      // the confirm control, only for an owned car
  SceneRef<GameObject> SelectionUI{this, "SelectionUI"};
  // Three wallet labels, all showing cash: the selection's, the settings
  // screen's and the shop's.
  SceneRef<Text> totalCoin{this, "totalCoin"};
  SceneRef<Text> settingCoin{this, "settingCoin"};
  SceneRef<Text> shopCoins{this, "shopCoins"};
  SceneRef<GameObject> taptocontinue{this, "taptocontinue"};
  // The hint's plate of words, under taptocontinue: held back while the
  // privacy question is open, so its words do not show round the question.
  SceneRef<GameObject> tapHintPlate{this, "tapHintPlate"};
  SceneRef<GameObject> privacyPanel{this, "privacyPanel"};
  SceneRef<GameObject> loading{this, "loading"};  // the held loader's panel (a LoadingManager under it)
  // A message panel whose first child carries the text: why a purchase could not be made.
  SceneRef<GameObject> NotEnoughCash{this, "NotEnoughCash"};
  // A PlayerCamera (and its Camera) for the test drive.
  SceneRef<GameObject> activePlayerCamera{this, "activePlayerCamera", SceneField::Optional};

  // ---- State ----
  std::vector<Ref<GameObject>> _spawnedVehicles;  // the spawned roster, same order
  Ref<Dashboard> dashboardDisplay;                // found when the garage starts

  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Controls ----
  void NextVehicle();
  void PreviousVehicle();
  void SelectVehicle();    // start the test drive
  void DeSelectVehicle();  // end it
  void ResetCar();
  void OnPlay();
  // MENU, and the back key with nothing open: the main menu.
  void OnMenu();
  void TaptoContinue();
  void onExit();
  void TabClose();
  void OnPrivacy(std::string link);
  void OnPrivacyoff();
  void SetLeftRightButtons(int number, int min, int max);
  void OnShop();
  // The reward videos: TEMP "FreeCash" asks for the free-cash video,
  // "DoubleDailyReward" only notes the kind; offline shows a toast instead.
  void WatchVideo(std::string temp);
  // The video that doubles the last daily prize claimed, once per claim
  // (DailyPrize::DoubleLastPrize).
  void DoubleReward();
  void OnCarPurchaseCashYesBtn(int price);
  void OnCarPurchaseDiamondYesBtn(int price);

  // The shown car's root object and controller, or nullptr.
  GameObject* ShownVehicle() const;
  VehicleController* ShownController() const;
  // True while the shown car is out on a test drive.
  bool testDriving() const { return testDriving_; }

 private:
  void CreateVehicles();
  void Step(int delta);
  PlayerCamera* ChaseCamera() const;
  void SetChaseView(bool on) const;
  void ShowNotEnough(const char* message) const;

  int carPref_ = 0;  // the choice Play stores: the index after the last step, 0 before any
  bool testDriving_ = false;
};

}  // namespace fr
