/*
 * Turns a stored flag and a stored index into the current language, at start-up or when the panel
 * wakes. ChangeLanguage moves the tick and the pending choice; SaveNewSelectedLanguage then
 * applies and stores it, so a pick without that second call is not kept for the next run.
 */
#include "settings/set_language.h"

#include <algorithm>
#include <string>

#include "platform/localization.h"
#include "platform/prefs.h"

namespace fr {

namespace {

// The saved language number, or 0 (with a log line) when it is not below COUNT.
int SavedNumber(size_t count) {
  const int saved = PlayerPrefs::GetInt(SetLanguage::kSelectedLanguageKey, 0);
  if (saved >= 0 && static_cast<size_t>(saved) < count) return saved;
  Log::Warning("The saved language number " + std::to_string(saved) + " names no language of the " +
               std::to_string(count) + " there are; using the first one.");
  return 0;
}

}  // namespace

void SetLanguage::ApplySavedLanguage() {
  if (PlayerPrefs::GetInt(kIsLanguageSelectedKey, 0) != 1) return;
  const std::vector<std::string> names = Localization::Languages();
  Localization::SetCurrentLanguage(names[static_cast<size_t>(SavedNumber(names.size()))]);
}

void SetLanguage::Awake() {
  ClaimInstance(this, InstancePolicy::NewestWins);
  if (PlayerPrefs::GetInt(kIsLanguageSelectedKey, 0) == 1) {
    const int saved = SavedLanguage();
    currentSelectedLanguage = saved;
    Apply(saved);
    gameObject().SetActive(false);
    ShowTick(saved);
  } else if (!opensOnFirstRun) {
    currentSelectedLanguage = 0;
    ShowTick(0);
    gameObject().SetActive(false);
  } else {
    // Saving at once sets the flag, so the next Awake takes the first branch and hides the panel.
    ChangeLanguage(0);
    SaveNewSelectedLanguage();
  }
}

// Puts the tick back on the stored language if the panel was left with an unsaved pick.
void SetLanguage::OnEnable() { ShowTick(SavedLanguage()); }

void SetLanguage::ChangeLanguage(int k) {
  if (k < 0 || static_cast<size_t>(k) >= Languages.size()) {
    Log::Warning("The language panel has no language number " + std::to_string(k) + "; nothing changes.");
    return;
  }
  currentSelectedLanguage = k;
  ShowTick(k);
}

void SetLanguage::SaveNewSelectedLanguage() {
  Apply(currentSelectedLanguage);
  PlayerPrefs::SetInt(kIsLanguageSelectedKey, 1);
  PlayerPrefs::SetInt(kSelectedLanguageKey, currentSelectedLanguage);
}

// With 5 names and 4 ticks a saved 4 reads as 0, since it would have no tick to show.
int SetLanguage::SavedLanguage() const { return SavedNumber(std::min(Languages.size(), Ticks.size())); }

void SetLanguage::ShowTick(int k) {
  // A number outside the list clears the ticks.
  for (size_t i = 0; i < Ticks.size(); ++i)
    if (GameObject* t = Ticks[i].Get()) t->SetActive(static_cast<int>(i) == k);
}

void SetLanguage::Apply(int k) const {
  if (k < 0 || static_cast<size_t>(k) >= Languages.size()) return;
  if (const Text* name = Languages[static_cast<size_t>(k)].Get()) Localization::SetCurrentLanguage(name->text);
}

}  // namespace fr
