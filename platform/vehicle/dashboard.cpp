#include <cmath>

#include "platform/vehicle.h"

namespace fr {

void Dashboard::SetMode(DashboardMode m) {
  mode_ = m;
  if (GameObject* p = panel.Get()) p->SetActive(m == DashboardMode::Full);
}

void Dashboard::Update() {
  if (GameObject* p = panel.Get(); p && p->activeSelf() != (mode_ == DashboardMode::Full))
    p->SetActive(mode_ == DashboardMode::Full);
  if (mode_ != DashboardMode::Full) return;
  VehicleController* v = vehicle.Get();
  if (!v) v = VehicleRegistry::activePlayerVehicle();
  if (!v) return;
  if (Text* t = speedText.Get()) t->text = std::to_string(static_cast<int>(std::floor(v->speed())));
  if (Text* t = gearText.Get()) t->text = v->gearLabel();
}

}  // namespace fr
