// The language panel the main menu and the garage share: one row per
// language with a tick on the chosen one, and OK, which saves the choice and
// closes it. Main thread only, while a scene is built.
#pragma once

#include <vector>
#include "settings/set_language.h"

#include "platform/engine.h"
#include "platform/ui.h"

namespace fr::frontend {

struct LanguagePanel {
  Ref<SetLanguage> panel;
  Ref<GameObject> root;           // shown while the panel is open
  std::vector<Ref<Button>> rows;  // one per language, in Localization::Languages() order
  Ref<Button> ok;
};

// Builds the panel under CANVAS. It is left on, so its first step runs as the
// scene loads and it then hides itself, except on a fresh store when
// OPENSONFIRSTRUN (the main menu's) asks it to open by itself.
LanguagePanel AddLanguagePanel(Transform* canvas, bool opensOnFirstRun = true);

}  // namespace fr::frontend
