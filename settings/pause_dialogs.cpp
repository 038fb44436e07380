/*
 * Hides the listed dialogs when disabled, skipping references that are empty.
 */
#include "settings/pause_dialogs.h"

namespace fr {

void PauseDialogs::OnDisable() {
  for (const Ref<GameObject>& dialog : Dialogs)
    if (GameObject* d = dialog.Get()) d->SetActive(false);
}

}  // namespace fr
