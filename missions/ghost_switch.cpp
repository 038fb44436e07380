/*
 * Ties a toggle to one stored preference; it is filled without notifying, so showing the choice
 * stores nothing.
 */
#include "missions/ghost_switch.h"

#include "missions/ghost_recorder.h"
#include "platform/prefs.h"

namespace fr {

void GhostSwitch::OnEnable() {
  if (Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(GhostRecorder::GhostsOn());
}

void GhostSwitch::Set(bool on) { PlayerPrefs::SetInt(GhostRecorder::kGhostsKey, on ? 1 : 0); }

}  // namespace fr
