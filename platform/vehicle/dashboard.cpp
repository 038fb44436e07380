/*
 * Keeps the dashboard panel's visibility in step with the mode every frame, and in full mode
 * writes the chosen or active car's speed and gear to it.
 */
#include <algorithm>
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
  // Rounds down, so 99.9 shows as 99.
  if (Text* t = speedText.Get()) t->text = std::to_string(static_cast<int>(std::floor(v->speed())));
  if (Text* t = gearText.Get()) t->text = v->gearLabel();
  // A full scale of zero leaves the bar empty.
  if (Image* bar = speedBar.Get())
    bar->fillAmount = fullScaleKmh > 0.f ? std::clamp(v->speed() / fullScaleKmh, 0.f, 1.f) : 0.f;
}

}  // namespace fr
