/*
 * Runs the main menu: Start puts sound, time scale and sleep setting into a known state, then the
 * buttons toggle panels, write preferences or call the ad facade and the application. The sound
 * state lives in a saved flag, the listener volume and a pair of indicator objects, which have to
 * agree. Panels and the facade may be absent; the action on them is then skipped.
 */
#include "frontend/main_menu_script.h"

#include "ads/ads_loader.h"
#include "frontend/rate_us.h"
#include "kernel/promotion_run.h"
#include "kernel/store_links.h"
#include "missions/ghost_store.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "promotion/fullscreen_cross_promotion_handler.h"

namespace fr {

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}
}  // namespace

void MainMenuScript::Start() {
  // A missing key reads as 0, so the menu comes up with sound after a new game has erased the
  // preferences.
  const bool soundOn = PlayerPrefs::GetInt(kSoundKey, 0) == 0;
  AudioListener::SetVolume(soundOn ? 1.f : 0.f);
  // The switch shows the state the menu starts in.
  ShowSoundState(soundOn);
  Time::SetTimeScale(1.f);
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  ShowPromotionAfterDrive();
}

void MainMenuScript::ShowPromotionAfterDrive() {
  PromotionRun& run = PromotionRun::Current();
  if (!run.leavingDriveForMenu) return;
  // Cleared before the checks below, so one return from a drive gives at most one attempt, even
  // when there is no facade.
  run.leavingDriveForMenu = false;
  AdsLoader* ads = AdsLoader::instance.Get();
  if (run.fullscreenShownAfterDrive || !ads) return;
  ads->ShowFullScreenCrosspromotional();
  // An empty page opens nothing; a later return may have an app to show.
  const FullscreenPromotion* page = ads->fullscreenCrossPromotion.Get();
  run.fullscreenShownAfterDrive = page && page->showsApp();
}

void MainMenuScript::OnBackKey() {
  // RateUs::Submit writes the 1. Closing the dialog in another way leaves the flag alone, so the
  // next press asks again.
  if (PlayerPrefs::GetInt(RateUs::kRateUsKey, 0) == 1)
    Application::Quit();
  else
    Show(RateusPanel, true);
}

void MainMenuScript::Quit() {
  Log::Info("Main menu: QUIT.");
  Application::Quit();
}

void MainMenuScript::btn_Play() {
  // Activating the panel is what starts the garage load, through the loader component it carries.
  Show(LoadingScreen, true);
  AudioListener::SetVolume(0.f);
}

void MainMenuScript::OnNewGamePressed() { Show(newGamePanel, true); }
void MainMenuScript::NewGameNo() { Show(newGamePanel, false); }

void MainMenuScript::NewGameYes() {
  // Everything: wallet, cars, settings, the language choice, the rating flag,
  // the reminders flag and all other progress.
  PlayerPrefs::DeleteAll();
  GhostStore::RemoveAll();
  Log::Info("New game: every saved preference was erased.");
  Show(newGamePanel, false);
  // Continues just as Play does, so the erased game goes on to the garage with the listener muted.
  btn_Play();
}

void MainMenuScript::ShowLeaderBoard() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->ShowLeaderboardUI();
}

void MainMenuScript::ShowAchievement() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->ShowAchievementsUI();
}

void MainMenuScript::SoundON() {
  // Flag, volume and indicators change together, so the next Start restores what the player hears
  // now.
  PlayerPrefs::SetInt(kSoundKey, 0);
  AudioListener::SetVolume(1.f);
  ShowSoundState(true);
}

void MainMenuScript::SoundOFF() {
  PlayerPrefs::SetInt(kSoundKey, 1);
  AudioListener::SetVolume(0.f);
  ShowSoundState(false);
}

void MainMenuScript::ShowSoundState(bool on) {
  Show(SoundONobj, on);
  Show(SoundOffobj, !on);
}

void MainMenuScript::Language() { Show(language, true); }
void MainMenuScript::btn_More_Fun() { Application::OpenURL(StoreLinks::kDeveloperPage); }
void MainMenuScript::privacyPolicy() { Application::OpenURL(StoreLinks::kPrivacyPolicy); }

}  // namespace fr
