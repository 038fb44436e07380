/*
 * The button's state is derived afresh from the HUD each frame: a missing HUD or controls canvas
 * counts as hidden, and SetActive is called only on a change.
 */
#include "missions/change_car_visibility.h"

#include "missions/hudscript.h"

namespace fr {

void ChangeCarVisibility::Update() {
  GameObject* b = button.Get();
  if (!b) return;
  const Hudscript* hud = Hudscript::Instance();
  const GameObject* controls = hud ? hud->ControlsCanvas.Get() : nullptr;
  const bool show = controls && controls->activeInHierarchy() && !hud->MissionRunning();
  if (b->activeSelf() != show) b->SetActive(show);
}

}  // namespace fr
