// The test drive's screen: the chase camera's drag surface under it all, the
// driving buttons, the speed and gear, RESET, and the way back to the garage.
// It is the DragScript object, so it shows exactly while a test drive runs.
#include "garage/car_selection.h"
#include "platform/vehicle.h"
#include "scenes/garage/builders.h"
#include "scenes/kit.h"
#include "settings/touch_controls.h"

namespace fr::garage {

GameObject& BuildTestDriveHud(Transform* canvas, CarSelection& sel, GarageObjects& out) {
  namespace theme = kit::theme;
  Ref<CarSelection> s(sel);
  Image& surface = kit::AddFullScreenImage(canvas, "Test Drive", Color::Clear(), true);
  GameObject& root = surface.gameObject();
  root.AddComponent<HoldButton>();
  root.AddComponent<CameraDragSurface>();
  // Shown exactly while the test drive runs: the back key ends it, as GARAGE.
  root.AddComponent<BackHandler>().onBack.AddListener(kit::Call(s, &CarSelection::DeSelectVehicle));
  Transform* safe = &kit::AddSafeArea(&root.transform()).transform();

  out.backToGarage =
      Ref<Button>(kit::AddButton(safe, "BackToGarage", kit::At(kit::TopLeft, {110.f, -32.f}, {220.f, 60.f}), "GARAGE",
                                 kit::Styled(theme::kButton), kit::Call(s, &CarSelection::DeSelectVehicle)));
  GameObject& banner = kit::AddPanel(safe, "Banner", kit::At(kit::Top, {0.f, -32.f}, {300.f, 52.f}));
  kit::AddLabel(&banner.transform(), "Text", kit::Fill(), "TEST DRIVE", kit::Bold(theme::kBodySize, theme::kAccent));
  kit::AddButton(safe, "Reset", kit::At(kit::TopRight, {-85.f, -32.f}, {170.f, 60.f}), "RESET",
                 kit::Styled(theme::kButton), kit::Call(s, &CarSelection::ResetCar));

  // Speed and gear, bottom centre.
  GameObject& dash = kit::AddPanel(safe, "Dashboard", kit::At(kit::Bottom, {0.f, 52.f}, {220.f, 96.f}));
  Transform* d = &dash.transform();
  Text& speed = kit::AddLabel(d, "Speed", kit::At(kit::Center, {-32.f, 10.f}, {130.f, 56.f}), "0",
                              kit::TextStyle{52.f, TextAnchor::MiddleRight, true, theme::kText});
  Text& unit = kit::AddLabel(d, "Unit", kit::At(kit::Center, {74.f, 0.f}, {64.f, 26.f}), "km/h",
                             kit::LeftAligned(theme::kSmallSize));
  unit.color = theme::kTextDim;
  Text& gear = kit::AddLabel(d, "Gear", kit::At(kit::Center, {0.f, -30.f}, {200.f, 26.f}), "N",
                             kit::Bold(theme::kSmallSize, theme::kAccent));
  auto& dashboard = root.AddComponent<Dashboard>();
  dashboard.speedText = Ref<Text>(speed);
  dashboard.gearText = Ref<Text>(gear);
  dashboard.panel = Ref<GameObject>(dash);

  // Driving buttons: steering bottom left, pedals and handbrake bottom right,
  // together, making way while the keyboard or a gamepad drives.
  auto& buttons = root.AddComponent<MobileDriveButtons>();
  GameObject& touch = kit::AddNode(safe, "Touch Controls", kit::Fill());
  root.AddComponent<TouchControls>().groups = {Ref<GameObject>(touch)};
  Transform* pads = &touch.transform();
  buttons.leftButton = Ref<HoldButton>(kit::AddHoldButton(
      pads, "Left", kit::At(kit::BottomLeft, {80.f, 80.f}, {140.f, 140.f}), "<", theme::kControl, 44.f));
  buttons.rightButton = Ref<HoldButton>(kit::AddHoldButton(
      pads, "Right", kit::At(kit::BottomLeft, {240.f, 80.f}, {140.f, 140.f}), ">", theme::kControl, 44.f));
  buttons.gasButton = Ref<HoldButton>(kit::AddHoldButton(
      pads, "Gas", kit::At(kit::BottomRight, {-80.f, 90.f}, {140.f, 170.f}), "GAS", {0.2f, 0.75f, 0.3f, 0.55f}));
  buttons.brakeButton = Ref<HoldButton>(kit::AddHoldButton(
      pads, "Brake", kit::At(kit::BottomRight, {-240.f, 80.f}, {140.f, 140.f}), "BRAKE", {0.85f, 0.22f, 0.2f, 0.55f}));
  buttons.handbrakeButton =
      Ref<HoldButton>(kit::AddHoldButton(pads, "Handbrake", kit::At(kit::BottomRight, {-240.f, 230.f}, {140.f, 80.f}),
                                         "HANDBRAKE", theme::kControl, theme::kSmallSize));

  out.testDriveHud = Ref<GameObject>(root);
  out.testDriveGas = buttons.gasButton;
  root.SetActive(false);
  return root;
}

}  // namespace fr::garage
