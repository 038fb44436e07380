// The in-play selection: the showroom plaza parking spot, the driving start
// on the central avenue, the cameras, the sun and skies, the selection
// interface and the customise panel.
#include <utility>

#include "garage/car_body_holder.h"
#include "garage/customize_panel.h"
#include "garage/gameplay_car_selection.h"
#include "garage/purchase_confirmation.h"
#include "garage/showroom_turn.h"
#include "garage/vehicle_roster.h"
#include "missions/change_car_visibility.h"
#include "missions/hudscript.h"
#include "platform/ui.h"
#include "progress/wallet_labels.h"
#include "scenes/example/builders.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/garage/purchase_parts.h"
#include "scenes/kit.h"
#include "scenes/shop_dialog.h"
#include "settings/game_audio.h"

namespace fr::example {

namespace {

constexpr Color kDark{0.1f, 0.1f, 0.1f, 0.7f};

}  // namespace

void BuildSelection(const WorldLook& look, ExampleWorld& w) {
  // Sun and the scene's look: a low afternoon sun in the west-south-west, low
  // enough to stand in a level view (driving west it is in sight from the
  // bumper), and a bright sky fill, so the faces the sun misses still read.
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({26.f, 70.f, 0.f});
  auto& light = sun.AddComponent<DirectionalLight>();
  light.color = {1.f, 0.97f, 0.9f, 1.f};
  light.intensity = 1.3f;
  GameObject& lookObj = GameObject::Create("RenderSettings");
  auto& rs = lookObj.AddComponent<RenderSettings>();
  rs.skybox = look.skySelection;
  rs.ambientSkyColor = {0.62f, 0.67f, 0.74f, 1.f};
  rs.ambientGroundColor = {0.44f, 0.42f, 0.38f, 1.f};
  rs.fogColor = {0.75f, 0.85f, 0.95f, 1.f};  // the gameplay sky's horizon
  rs.fogStartDistance = 250.f;
  rs.fogEndDistance = 1400.f;

  // Parking spot on the turntable of the plaza block and the start on the central avenue.
  const Vec3 plaza{(RoadCentre(3) + RoadCentre(4)) * 0.5f, 0.f, (RoadCentre(3) + RoadCentre(4)) * 0.5f};
  // A dark disc in an orange band, as the garage's, so the car stands out
  // from the sunlit plaza rather than on a glare.
  const auto disc = Material::Make({0.2f, 0.21f, 0.24f, 1.f});
  const auto band = Material::Make(kit::theme::kAccent, ShaderKind::Unlit);
  AddVisual(&w.city.Get()->transform(), "Turntable Band", Mesh::Cylinder(7.4f, 0.26f, 48), band,
            plaza + Vec3{0.f, 0.26f, 0.f}, Vec3{0.f}, false);
  AddVisual(&w.city.Get()->transform(), "Turntable", Mesh::Cylinder(7.f, 0.3f, 48), disc, plaza + Vec3{0.f, 0.3f, 0.f},
            Vec3{0.f}, true);
  // Both spots belong to the city, so parking or driving off from any zone brings the city on.
  Transform* city = &w.city.Get()->transform();
  GameObject& spot = GameObject::Create("CarSelectionSpot", city);
  spot.transform().SetPosition(plaza + Vec3{0.f, 0.45f, 0.f});
  spot.transform().SetEulerAngles({0.f, 210.f, 0.f});
  w.parkingSpot = Ref<GameObject>(spot);
  GameObject& start = GameObject::Create("SpawnPointInEnv", city);
  start.transform().SetPosition({RoadCentre(0) + 20.f, 0.f, -kLaneWidth * 1.5f});
  start.transform().SetEulerAngles({0.f, 90.f, 0.f});
  w.drivingStart = Ref<GameObject>(start);

  // Cameras: the chase camera and the showroom orbit.
  GameObject& main = GameObject::Create("Main Camera");
  main.SetTag("MainCamera");
  auto& cam = main.AddComponent<Camera>();
  cam.farClipPlane = 2000.f;
  main.AddComponent<PlayerCamera>();
  main.AddComponent<AudioListener>();
  w.mainCamera = Ref<GameObject>(main);
  GameObject& show = GameObject::Create("ShowroomCamera");
  auto& showCam = show.AddComponent<Camera>();
  showCam.depth = 1.f;
  showCam.farClipPlane = 2000.f;
  auto& orbit = show.AddComponent<ShowroomCamera>();
  orbit.distance = 7.5f;
  w.showroomCamera = Ref<GameObject>(show);

  // Interface.
  using kit::At;
  GameObject& canvasObj = kit::AddCanvas("SelectionCanvas", 5);
  w.selectionCanvas = Ref<GameObject>(canvasObj);
  Transform* canvas = &canvasObj.transform();

  // Under everything: a drag on the parked car's view walks the showroom
  // camera round it (the customise view too). The driving drag surface
  // covers it while driving.
  DragArea& turnArea = kit::AddDragArea(canvas, "ShowroomTurn", kit::Fill());
  const Ref<ShowroomTurn> turn(turnArea.gameObject().AddComponent<ShowroomTurn>());
  turnArea.onDrag.AddListener(kit::CallWith(turn, &ShowroomTurn::OnDrag));
  // A clear image: the surface catches drags over the whole view but draws
  // nothing (a control without an image gets a dark plate).
  GameObject& drag = kit::AddImage(canvas, "DragSurface", kit::Fill(), {1.f, 1.f, 1.f, 0.f}).gameObject();
  drag.GetComponent<Image>()->raycastTarget = true;
  drag.AddComponent<HoldButton>();
  drag.AddComponent<CameraDragSurface>();
  drag.SetActive(false);
  w.dragSurface = Ref<GameObject>(drag);
  GameObject& cfg = GameObject::Create("CFG_input");
  w.cfgInput = Ref<GameObject>(cfg);

  GameObject& selObj = GameObject::Create("GameplayCarSelection");
  auto& sel = selObj.AddComponent<GameplayCarSelection>();
  selObj.AddComponent<CarSelectionManager>();
  selObj.AddComponent<VinyleContainer>().Vinyles = MakeVinyles();
  auto& custom = selObj.AddComponent<CustomizeController>();
  w.selection = Ref<GameObject>(selObj);
  const Ref<GameplayCarSelection> selRef(sel);
  const Ref<CustomizeController> customRef(custom);
  // The game's one click, as the settings screen and the pause menu take it.
  sel.ClickSound = GameAudio::Ensure().ClickSound;

  GameObject& ui = kit::AddNode(canvas, "SelectionUI", kit::Fill());
  w.selectionUI = Ref<GameObject>(ui);
  Transform* uiT = &ui.transform();
  w.previousVehicle =
      Ref<Button>(kit::AddButton(uiT, "PreviousVehicle", At(kit::Left, {60.f, 90.f}, {90.f, 90.f}), "<",
                                 kit::Styled(kDark), kit::Call(selRef, &GameplayCarSelection::PreviousVehicle)));
  w.nextVehicle =
      Ref<Button>(kit::AddButton(uiT, "NextVehicle", At(kit::Right, {-60.f, 90.f}, {90.f, 90.f}), ">",
                                 kit::Styled(kDark), kit::Call(selRef, &GameplayCarSelection::NextVehicle)));
  const Ref<GameObject> uiRef(ui);
  // The driving controls make way for the selection while the car is parked.
  auto showDrivingControls = [](bool on) {
    return [on] {
      if (Hudscript* hud = Hudscript::Instance())
        if (GameObject* controls = hud->ControlsCanvas.Get()) controls->SetActive(on);
    };
  };
  // Parking and driving off happen behind the bar-only overlays, which ask
  // the selection for the change once their bar is full.
  Transform* overlays = &kit::AddCanvas("OverlayCanvas", 50).transform();
  const Ref<GameObject> parking = frontend::AddOverlayScreen(overlays, frontend::OverlayKind::Park, "ParkingOverlay");
  const Ref<GameObject> driving = frontend::AddOverlayScreen(overlays, frontend::OverlayKind::Drive, "DrivingOverlay");
  // While driving, a small control leads back to the parked selection, so a
  // player can change or customise the car without leaving the scene. It sits
  // below the minimap, on the row the mission readouts use during a mission.
  Button& changeCar =
      kit::AddButton(canvas, "ChangeCarButton", At(kit::TopLeft, {90.f, -214.f}, {140.f, 56.f}), "CARS",
                     kit::Styled(kDark), kit::Then(kit::SetActive(parking, true), showDrivingControls(false)));
  kit::AddKeyHint(changeCar.gameObject(), "C", {KeyCode::C});
  canvasObj.AddComponent<ChangeCarVisibility>().button = Ref<GameObject>(changeCar.gameObject());
  w.changeCarButton = Ref<Button>(changeCar);
  Button& driveButton = kit::AddButton(
      uiT, "DriveButton", At(kit::BottomRight, {-150.f, 70.f}, {220.f, 80.f}), "DRIVE",
      kit::Styled({0.1f, 0.65f, 0.25f, 0.95f}),
      kit::Then(kit::SetActive(driving, true), kit::Then(kit::SetActive(uiRef, false), showDrivingControls(true))));
  w.driveButton = Ref<Button>(driveButton);
  // The one shop, as in the garage: free cash where videos play. Where it has
  // nothing to offer there is no SHOP.
  const ShopDialog shop = AddShopDialog(canvas, "Shop",
                                        {{"FreeCashOffer", "FREE CASH", "100 cash for a short video",
                                          [] {
                                            if (Hudscript* hud = Hudscript::Instance()) hud->WatchVideo("FreeCash");
                                          },
                                          true}});
  w.shopPanel = shop.root;
  w.shopClose = shop.close;
  if (shop.HasOffers()) w.shopFreeCash = shop.offers[0];
  if (shop.HasOffers())
    w.shopButton = Ref<Button>(
        kit::AddButton(uiT, "ShopButton", At(kit::TopLeft, {120.f, -60.f}, {180.f, 70.f}), "SHOP",
                       kit::Styled({0.85f, 0.55f, 0.1f, 0.95f}),
                       kit::Then(kit::Call(selRef, &GameplayCarSelection::OnShop), kit::SetActive(shop.root, true))));
  // The wallet, top right, where the garage has it: the prices are paid from it.
  GameObject& wallet = kit::AddPanel(uiT, "Wallet Panel", At(kit::TopRight, {-185.f, -60.f}, {340.f, 64.f}));
  const garage::WalletRow row = garage::AddWalletRow(&wallet.transform(), kit::Centered({320.f, 48.f}));
  auto& walletLabels = wallet.AddComponent<WalletLabels>();
  walletLabels.cashLabels = {row.cash};
  walletLabels.diamondLabels = {row.diamonds};
  Button& customize = kit::AddButton(uiT, "CustomizeCarBtn", At(kit::BottomRight, {-410.f, 70.f}, {240.f, 80.f}),
                                     "CUSTOMISE", kit::Styled({0.2f, 0.35f, 0.8f, 0.95f}),
                                     kit::Call(customRef, &CustomizeController::OpenCustomize));
  w.customizeCarBtn = Ref<GameObject>(customize.gameObject());
  w.customizeButton = Ref<Button>(customize);

  // The information panels with their buy controls, bottom left; a purchase
  // asks first, then goes through the mission controller.
  auto& confirm = selObj.AddComponent<PurchaseConfirmation>();
  const Ref<PurchaseConfirmation> confirmRef(confirm);
  auto purchase = [](void (Hudscript::*op)(int)) {
    return [op](int price) {
      if (Hudscript* hud = Hudscript::Instance()) (hud->*op)(price);
    };
  };
  confirm.onCashYes.AddListener(purchase(&Hudscript::OnCarPurchaseCashYesBtn));
  confirm.onDiamondYes.AddListener(purchase(&Hudscript::OnCarPurchaseDiamondYesBtn));
  const std::vector<RosterVehicle> roster = VehicleRoster();
  for (size_t i = 0; i < roster.size(); ++i) {
    const garage::InfoPanel info = garage::BuildInfoPanel(
        uiT, At(kit::BottomLeft, garage::kInfoPanelSize * 0.5f + Vec2{kit::theme::kSafeMargin}, garage::kInfoPanelSize),
        static_cast<int>(i), roster[i], confirmRef);
    GameObject& panel = *info.panel.Get();
    panel.SetActive(i == 0);
    sel.QualityPanels.emplace_back(panel);
  }
  ui.SetActive(false);
  garage::BuildPurchaseQuestion(canvas, confirm);
  w.notEnoughCash = garage::BuildShortWalletMessage(canvas, {}).root;
  if (const GameObject* spotObj = w.parkingSpot.Get())
    garage::BuildPurchaseEffect(spotObj->transform().position(), spotObj->transform().eulerAngles().y);

  // Customise panel: colour swatches and vinyl swatches on two tabs.
  // Its bottom edge 24 units above the window's, whole on every window shape.
  kit::Place customPlace = At(kit::Bottom, {0.f, 24.f + 125.f}, {620.f, 250.f});
  customPlace.fit = true;
  GameObject& cp = kit::AddPanel(canvas, "CustomizePanel", customPlace);
  Transform* cpt = &cp.transform();
  const Color tab{0.2f, 0.2f, 0.25f, 1.f};
  w.colorTab =
      Ref<Button>(kit::AddButton(cpt, "ColorTab", At(kit::Center, {-200.f, 90.f}, {160.f, 44.f}), "COLOUR",
                                 kit::Styled(tab), kit::Call(customRef, &CustomizeController::ShowColorPicker)));
  w.vinylTab =
      Ref<Button>(kit::AddButton(cpt, "VinylTab", At(kit::Center, {-30.f, 90.f}, {160.f, 44.f}), "VINYL",
                                 kit::Styled(tab), kit::Call(customRef, &CustomizeController::ShowVinylePicker)));
  w.closeCustomize = Ref<Button>(kit::AddButton(cpt, "CloseCustomize", At(kit::Center, {220.f, 90.f}, {130.f, 44.f}),
                                                "DONE", kit::Styled({0.1f, 0.6f, 0.25f, 1.f}),
                                                kit::Call(customRef, &CustomizeController::CloseCustomize)));
  custom.palette = {{0.85f, 0.08f, 0.08f, 1.f}, {0.95f, 0.45f, 0.05f, 1.f}, {0.98f, 0.82f, 0.05f, 1.f},
                    {0.15f, 0.65f, 0.2f, 1.f},  {0.1f, 0.55f, 0.85f, 1.f},  {0.16f, 0.2f, 0.7f, 1.f},
                    {0.5f, 0.15f, 0.65f, 1.f},  {0.95f, 0.95f, 0.95f, 1.f}, {0.45f, 0.47f, 0.5f, 1.f},
                    {0.06f, 0.06f, 0.07f, 1.f}};
  GameObject& colors = kit::AddNode(cpt, "ColorPickerCanvas", At(kit::Center, {0.f, -20.f}, {600.f, 150.f}));
  for (size_t i = 0; i < custom.palette.size(); ++i) {
    w.swatches.emplace_back(kit::AddImageButton(
        &colors.transform(), "Swatch" + std::to_string(i),
        At(kit::Center, {-240.f + 120.f * static_cast<float>(i % 5), i < 5 ? 35.f : -35.f}, {90.f, 55.f}),
        custom.palette[i], {}, kit::Call(customRef, &CustomizeController::PickColor, static_cast<int>(i))));
  }
  GameObject& vinyls = kit::AddNode(cpt, "VinylePickerCanvas", At(kit::Center, {0.f, -20.f}, {600.f, 150.f}));
  const auto vinyles = selObj.GetComponent<VinyleContainer>()->Vinyles;
  for (int i = -1; i < static_cast<int>(vinyles.size()); ++i) {
    const Color c = i < 0 ? Color{0.3f, 0.3f, 0.3f, 1.f} : vinyles[static_cast<size_t>(i)]->color;
    w.vinyls.emplace_back(
        kit::AddButton(&vinyls.transform(), "Vinyle" + std::to_string(i + 1),
                       At(kit::Center, {-250.f + 100.f * static_cast<float>(i + 1), 0.f}, {85.f, 85.f}),
                       i < 0 ? "NONE" : "", kit::Styled(c), kit::Call(customRef, &CustomizeController::PickVinyle, i)));
  }
  // The open tab's mark: an accent bar under its button, kept with its
  // picker, so it shows exactly while that picker does.
  const Vec2 pickerCentre{0.f, -20.f};
  for (const auto& [picker, tabX] : {std::pair{&colors, -200.f}, std::pair{&vinyls, -30.f}})
    kit::AddImage(&picker->transform(), "Open Tab Mark", At(kit::Center, Vec2{tabX, 64.f} - pickerCentre, {160.f, 4.f}),
                  kit::theme::kAccent);
  vinyls.SetActive(false);
  cp.SetActive(false);
  custom.CustomizePanel = Ref<GameObject>(cp);
  custom.ColorPickerCanvas = Ref<GameObject>(colors);
  custom.VinylePickerCanvas = Ref<GameObject>(vinyls);
  custom.SelectionUI = Ref<GameObject>(ui);
  w.customizePanel = custom.CustomizePanel;
  w.colorPickerCanvas = custom.ColorPickerCanvas;
  w.vinylePickerCanvas = custom.VinylePickerCanvas;

  Image& loading = kit::AddFullScreenImage(canvas, "Loading", {0.f, 0.f, 0.f, 0.85f}, true);
  kit::AddLabel(&loading.transform(), "Text", kit::Centered({400.f, 60.f}), "Loading...", {40.f});
  loading.gameObject().SetActive(false);
  w.loading = Ref<GameObject>(loading.gameObject());

  sel.spawnableVehicles = VehicleRosterPrefabs(&VehicleComponents);
  sel.spawnPosition = w.parkingSpot;
  sel.SpawnPointInEnv = w.drivingStart;
  sel.CFG_input = w.cfgInput;
  sel.DragScript = w.dragSurface;
  sel.SelectionUI = w.selectionUI;
  sel.activePlayerCamera = w.mainCamera;
  sel.showroomCamera = w.showroomCamera;
  sel.loading = w.loading;
  sel.CustomizeCarBtn = w.customizeCarBtn;
  sel.DriveButton = Ref<GameObject>(driveButton.gameObject());
  sel.CarSelectionSkyBox = look.skySelection;
  sel.GameplaySkybox = look.skyGameplay;
}

}  // namespace fr::example
