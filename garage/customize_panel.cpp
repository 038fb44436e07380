/*
 * Opens and closes the customise panel, switches between its two pickers and hands each pick to
 * the shown vehicle's CarBodyHolder, which paints and saves it. The holder is looked up anew for
 * every pick, so a choice lands on the vehicle shown at that moment.
 */
#include "garage/customize_panel.h"

#include "garage/car_body_holder.h"
#include "garage/gameplay_car_selection.h"
#include "progress/game_data.h"

namespace fr {

namespace {
void SetActive(const Ref<GameObject>& ref, bool on) {
  if (GameObject* go = ref.Get()) go->SetActive(on);
}
}  // namespace

CarBodyHolder* CustomizeController::ShownBody() {
  // With no selection, no vehicle or no holder on it the result is nullptr, and callers then do
  // nothing.
  GameplayCarSelection* sel = GameplayCarSelection::Instance();
  GameObject* car = sel ? sel->PlayerVehicle() : nullptr;
  return car ? car->GetComponent<CarBodyHolder>() : nullptr;
}

void CustomizeController::OpenCustomize() {
  GameplayCarSelection* sel = GameplayCarSelection::Instance();
  if (!sel || !ShownBody()) return;
  // Ownership is kept by car number, one more than the index.
  if (GameData::GetCarPurchaseStatus(sel->selectedIndex + 1) != 1) {
    Log::Info("CustomizeController: vehicle " + std::to_string(sel->selectedIndex + 1) +
              " is not owned; buy it to customise it");
    return;
  }
  SetActive(SelectionUI, false);
  SetActive(CustomizePanel, true);
  ShowColorPicker();
}

void CustomizeController::CloseCustomize() {
  SetActive(ColorPickerCanvas, false);
  SetActive(VinylePickerCanvas, false);
  SetActive(CustomizePanel, false);
  SetActive(SelectionUI, true);
}

void CustomizeController::ShowColorPicker() {
  SetActive(VinylePickerCanvas, false);
  SetActive(ColorPickerCanvas, true);
}

void CustomizeController::ShowVinylePicker() {
  SetActive(ColorPickerCanvas, false);
  SetActive(VinylePickerCanvas, true);
}

void CustomizeController::PickColor(int index) {
  // With six colours, 0 to 5 are accepted.
  if (index < 0 || index >= static_cast<int>(palette.size())) return;
  if (CarBodyHolder* body = ShownBody()) body->SaveBodyColor(palette[static_cast<size_t>(index)]);
}

void CustomizeController::PickVinyle(int index) {
  // No range check is needed: SaveVinyl takes any index and hides the overlay for one without a
  // design.
  if (CarBodyHolder* body = ShownBody()) body->SaveVinyl(index);
}

}  // namespace fr
