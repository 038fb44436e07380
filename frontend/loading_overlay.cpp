#include "frontend/loading_overlay.h"

#include "garage/gameplay_car_selection.h"
#include "platform/audio.h"

namespace fr {

void LoadingOverlay::OnEnable() {
  Time::SetTimeScale(1.f);
  AudioListener::SetVolume(0.f);
  requested_ = false;
}

void LoadingOverlay::Update() {
  Image* bar = LoadingBar.Get();
  if (!bar) return;
  if (bar->fillAmount < 1.f) {
    bar->fillAmount += Time::deltaTime() * kFillPerSecond;
    return;
  }
  // Once: asking again every frame until the overlay hides would put the car
  // back on its spot and restart its engine each frame.
  if (requested_) return;
  requested_ = true;
  OnBarFull();
  StartCoroutine(HideLater());
}

void LoadingOverlay::OnDisable() {
  if (Image* bar = LoadingBar.Get()) bar->fillAmount = 0.f;
  AudioListener::SetVolume(1.f);
  requested_ = false;
}

Routine LoadingOverlay::HideLater() {
  co_await WaitForSeconds{HideDelay()};
  gameObject().SetActive(false);
}

void LoadingScreen::OnBarFull() {
  if (GameplayCarSelection* selection = GameplayCarSelection::Instance()) selection->DeSelectVehicle();
}

void LoadingScreenToGameplay::OnBarFull() {
  if (GameplayCarSelection* selection = GameplayCarSelection::Instance()) selection->SelectVehicle();
}

}  // namespace fr
