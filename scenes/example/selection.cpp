// The in-play selection: the showroom plaza parking spot, the driving start
// on the central avenue, the cameras, the sun and skies, the selection
// interface and the customise panel.
#include "garage/car_body_holder.h"
#include "garage/customize_panel.h"
#include "garage/gameplay_car_selection.h"
#include "garage/vehicle_roster.h"
#include "missions/hudscript.h"
#include "platform/ui.h"
#include "scenes/example/builders.h"

namespace fr::example {

namespace {

GameObject& Label(Transform* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                  float fontSize, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject& go = CreateUiObject(name, parent, pos, size, anchor);
  auto& t = go.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  return go;
}

// Shows the CARS control only while the player drives freely: not while
// parked (the driving controls are off then), not during a speed-camera
// photo (likewise), and not while a mission runs.
class ChangeCarVisibility : public Component {
 public:
  Ref<GameObject> button;
  void Update() override {
    GameObject* b = button.Get();
    if (!b) return;
    const Hudscript* hud = Hudscript::Instance();
    const GameObject* controls = hud ? hud->ControlsCanvas.Get() : nullptr;
    const bool missionRuns =
        hud && (hud->stuntMissionStarted || hud->isDriftMissionStarted || hud->isTimeMissionStarted);
    const bool show = controls && controls->activeInHierarchy() && !missionRuns;
    if (b->activeSelf() != show) b->SetActive(show);
  }
};

GameObject& ButtonObject(Transform* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
                         Color colour, std::function<void()> onClick, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject& go = CreateUiObject(name, parent, pos, size, anchor);
  auto& img = go.AddComponent<Image>();
  img.color = colour;
  img.cornerRadius = 12.f;
  go.AddComponent<Button>().onClick.AddListener(std::move(onClick));
  Label(&go.transform(), "Text", text, {0.f, 0.f}, size, 26.f);
  return go;
}

}  // namespace

void BuildSelection(const WorldLook& look, ExampleWorld& w) {
  Scene* scene = nullptr;
  (void)scene;
  // Sun and the scene's look: a high midday sun and a bright sky fill, so the
  // faces the sun misses still read clearly.
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({58.f, 35.f, 0.f});
  auto& light = sun.AddComponent<DirectionalLight>();
  light.color = {1.f, 0.97f, 0.9f, 1.f};
  light.intensity = 1.05f;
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
  AddVisual(&w.city.Get()->transform(), "Turntable", Mesh::Cylinder(7.f, 0.3f, 32), look.metal,
            plaza + Vec3{0.f, 0.3f, 0.f}, Vec3{0.f}, true);
  GameObject& spot = GameObject::Create("CarSelectionSpot");
  spot.transform().SetPosition(plaza + Vec3{0.f, 0.45f, 0.f});
  spot.transform().SetEulerAngles({0.f, 210.f, 0.f});
  w.parkingSpot = Ref<GameObject>(spot);
  GameObject& start = GameObject::Create("SpawnPointInEnv");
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
  GameObject& canvasObj = GameObject::Create("SelectionCanvas");
  canvasObj.AddComponent<Canvas>().sortingOrder = 5;
  w.selectionCanvas = Ref<GameObject>(canvasObj);
  Transform* canvas = &canvasObj.transform();

  GameObject& drag = CreateUiObject("DragSurface", canvas, {0.f, 0.f}, {1280.f, 720.f});
  // A clear image: the surface catches drags over the whole view but draws
  // nothing (a control without an image gets a dark plate).
  drag.AddComponent<Image>().color = {1.f, 1.f, 1.f, 0.f};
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
  Ref<GameplayCarSelection> selRef(sel);
  auto call = [selRef](void (GameplayCarSelection::*op)()) {
    return [selRef, op] {
      if (GameplayCarSelection* s = selRef.Get()) (s->*op)();
    };
  };

  GameObject& ui = CreateUiObject("SelectionUI", canvas, {0.f, 0.f}, {1280.f, 720.f});
  w.selectionUI = Ref<GameObject>(ui);
  Transform* uiT = &ui.transform();
  ButtonObject(uiT, "PreviousVehicle", "<", {80.f, 0.f}, {90.f, 90.f}, {0.1f, 0.1f, 0.1f, 0.7f},
               call(&GameplayCarSelection::PreviousVehicle), {0.f, 0.5f});
  ButtonObject(uiT, "NextVehicle", ">", {-80.f, 0.f}, {90.f, 90.f}, {0.1f, 0.1f, 0.1f, 0.7f},
               call(&GameplayCarSelection::NextVehicle), {1.f, 0.5f});
  Ref<GameObject> uiRef(ui);
  // While driving, a small control leads back to the parked selection, so a
  // player can change or customise the car without leaving the scene.
  GameObject& changeCar = ButtonObject(canvas, "ChangeCarButton", "CARS", {90.f, -150.f}, {140.f, 56.f},
                                       {0.1f, 0.1f, 0.1f, 0.7f}, [] {}, {0.f, 1.f});
  Ref<GameObject> changeRef(changeCar);
  // The driving controls make way for the selection while the car is parked.
  auto showDrivingControls = [](bool on) {
    if (Hudscript* hud = Hudscript::Instance())
      if (GameObject* controls = hud->ControlsCanvas.Get()) controls->SetActive(on);
  };
  changeCar.GetComponent<Button>()->onClick.AddListener([selRef, showDrivingControls] {
    if (GameplayCarSelection* s = selRef.Get()) s->DeSelectVehicle();
    showDrivingControls(false);
  });
  canvasObj.AddComponent<ChangeCarVisibility>().button = changeRef;
  ButtonObject(uiT, "DriveButton", "DRIVE", {-150.f, 70.f}, {220.f, 80.f}, {0.1f, 0.65f, 0.25f, 0.95f},
               [selRef, uiRef, showDrivingControls] {
                 if (GameplayCarSelection* s = selRef.Get()) s->SelectVehicle();
                 if (GameObject* u = uiRef.Get()) u->SetActive(false);
                 showDrivingControls(true);
               },
               {1.f, 0.f});
  ButtonObject(uiT, "ShopButton", "SHOP", {120.f, -60.f}, {180.f, 70.f}, {0.85f, 0.55f, 0.1f, 0.95f},
               call(&GameplayCarSelection::OnShop), {0.f, 1.f});
  Ref<CustomizeController> customRef(custom);
  GameObject& customize = ButtonObject(uiT, "CustomizeCarBtn", "CUSTOMISE", {150.f, 70.f}, {240.f, 80.f},
                                       {0.2f, 0.35f, 0.8f, 0.95f},
                                       [customRef] {
                                         if (CustomizeController* c = customRef.Get()) c->OpenCustomize();
                                       },
                                       {0.f, 0.f});
  w.customizeCarBtn = Ref<GameObject>(customize);

  const std::vector<RosterVehicle> roster = VehicleRoster();
  for (size_t i = 0; i < roster.size(); ++i) {
    const RosterVehicle& v = roster[i];
    GameObject& panel = CreateUiObject("QualityPanel" + std::to_string(i), uiT, {0.f, -80.f}, {460.f, 130.f}, {0.5f, 1.f});
    panel.AddComponent<Panel>();
    Label(&panel.transform(), "Name", v.displayName, {0.f, 38.f}, {440.f, 40.f}, 32.f);
    char stats[160];
    std::snprintf(stats, sizeof stats, "%.0f kW   %.0f kg   %.0f km/h", v.design.enginePowerKw, v.design.mass,
                  v.design.topSpeedKmh);
    Label(&panel.transform(), "Stats", stats, {0.f, 0.f}, {440.f, 30.f}, 22.f);
    GameObject& buy = ButtonObject(&panel.transform(), "BuyVehicle", "BUY " + std::to_string(v.price), {0.f, -40.f},
                                   {200.f, 40.f}, {0.9f, 0.7f, 0.1f, 1.f}, [] {});
    (void)buy;
    panel.SetActive(i == 0);
    sel.QualityPanels.emplace_back(panel);
  }
  ui.SetActive(false);

  // Customise panel: colour swatches and vinyl swatches on two tabs.
  GameObject& cp = CreateUiObject("CustomizePanel", canvas, {0.f, 40.f}, {620.f, 250.f}, {0.5f, 0.f});
  cp.AddComponent<Panel>();
  ButtonObject(&cp.transform(), "ColorTab", "COLOUR", {-200.f, 90.f}, {160.f, 44.f}, {0.2f, 0.2f, 0.25f, 1.f},
               [customRef] { if (CustomizeController* c = customRef.Get()) c->ShowColorPicker(); });
  ButtonObject(&cp.transform(), "VinylTab", "VINYL", {-30.f, 90.f}, {160.f, 44.f}, {0.2f, 0.2f, 0.25f, 1.f},
               [customRef] { if (CustomizeController* c = customRef.Get()) c->ShowVinylePicker(); });
  ButtonObject(&cp.transform(), "CloseCustomize", "DONE", {220.f, 90.f}, {130.f, 44.f}, {0.1f, 0.6f, 0.25f, 1.f},
               [customRef] { if (CustomizeController* c = customRef.Get()) c->CloseCustomize(); });
  custom.palette = {{0.85f, 0.08f, 0.08f, 1.f}, {0.95f, 0.45f, 0.05f, 1.f}, {0.98f, 0.82f, 0.05f, 1.f},
                    {0.15f, 0.65f, 0.2f, 1.f},  {0.1f, 0.55f, 0.85f, 1.f},  {0.16f, 0.2f, 0.7f, 1.f},
                    {0.5f, 0.15f, 0.65f, 1.f},  {0.95f, 0.95f, 0.95f, 1.f}, {0.45f, 0.47f, 0.5f, 1.f},
                    {0.06f, 0.06f, 0.07f, 1.f}};
  GameObject& colors = CreateUiObject("ColorPickerCanvas", &cp.transform(), {0.f, -20.f}, {600.f, 150.f});
  for (size_t i = 0; i < custom.palette.size(); ++i) {
    const int idx = static_cast<int>(i);
    ButtonObject(&colors.transform(), "Swatch" + std::to_string(i), "",
                 {-240.f + 120.f * static_cast<float>(i % 5), i < 5 ? 35.f : -35.f}, {90.f, 55.f}, custom.palette[i],
                 [customRef, idx] { if (CustomizeController* c = customRef.Get()) c->PickColor(idx); });
  }
  GameObject& vinyls = CreateUiObject("VinylePickerCanvas", &cp.transform(), {0.f, -20.f}, {600.f, 150.f});
  const auto vinyles = selObj.GetComponent<VinyleContainer>()->Vinyles;
  for (int i = -1; i < static_cast<int>(vinyles.size()); ++i) {
    const Color c = i < 0 ? Color{0.3f, 0.3f, 0.3f, 1.f} : vinyles[static_cast<size_t>(i)]->color;
    ButtonObject(&vinyls.transform(), "Vinyle" + std::to_string(i + 1), i < 0 ? "NONE" : "",
                 {-250.f + 100.f * static_cast<float>(i + 1), 0.f}, {85.f, 85.f}, c,
                 [customRef, i] { if (CustomizeController* cc = customRef.Get()) cc->PickVinyle(i); });
  }
  vinyls.SetActive(false);
  cp.SetActive(false);
  custom.CustomizePanel = Ref<GameObject>(cp);
  custom.ColorPickerCanvas = Ref<GameObject>(colors);
  custom.VinylePickerCanvas = Ref<GameObject>(vinyls);
  custom.SelectionUI = Ref<GameObject>(ui);
  w.customizePanel = custom.CustomizePanel;
  w.colorPickerCanvas = custom.ColorPickerCanvas;
  w.vinylePickerCanvas = custom.VinylePickerCanvas;

  GameObject& loading = CreateUiObject("Loading", canvas, {0.f, 0.f}, {1280.f, 720.f});
  loading.AddComponent<Image>().color = {0.f, 0.f, 0.f, 0.85f};
  Label(&loading.transform(), "Text", "Loading...", {0.f, 0.f}, {400.f, 60.f}, 40.f);
  loading.SetActive(false);
  w.loading = Ref<GameObject>(loading);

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
  sel.CarSelectionSkyBox = look.skySelection;
  sel.GameplaySkybox = look.skyGameplay;
}

}  // namespace fr::example
