// The language panel: one row per language with a tick on the chosen one.
// Picking a row moves the tick; the panel's OK saves the choice and the whole
// interface is drawn in it from the next frame on. On a fresh store the
// panel opens by itself with the first language (English) already saved;
// afterwards it applies the saved language and stays hidden until asked for.
// A saved number outside the list falls back to the first language, with a
// log line. Main thread only.
#pragma once

#include <vector>

#include "kernel/pref_keys.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace fr {

class SetLanguage : public Component, public SceneFieldOwner, public SetAtCreation<SetLanguage> {
 public:
  // 1 once a language was saved; default 0.
  static constexpr const char* kIsLanguageSelectedKey = pref_keys::kIsLanguageSelectedKey;
  // The saved language number: its index in Localization::Languages().
  static constexpr const char* kSelectedLanguageKey = pref_keys::kSelectedLanguageKey;

  // Scene-supplied, in the same order: the language names as the localisation
  // service knows them (Localization::Languages()), and one tick per language.
  SceneRefList<Text> Languages{this, "Languages"};
  SceneRefList<GameObject> Ticks{this, "Ticks"};

  int currentSelectedLanguage = 0;
  // False for a panel that only opens when asked for (the garage's, met
  // before the main menu's): on a fresh store it hides itself and saves
  // nothing, and the main menu's panel still opens by itself later.
  bool opensOnFirstRun = true;

  // Applies the saved language at start-up, before any scene shows (the
  // panels live in the main menu and the garage). Reads the same keys the same way.
  static void ApplySavedLanguage();

  void Awake() override;
  void OnEnable() override;

  void ChangeLanguage(int k);
  void SaveNewSelectedLanguage();

 private:
  // The saved number, or 0 (logged) when it does not name a language.
  int SavedLanguage() const;
  void ShowTick(int k);
  void Apply(int k) const;
};

}  // namespace fr
