/*
 * Forwards the panel's buttons to the ad facade and the scene manager, looking the facade up at
 * each press, and keeps a bounded log in a text field.
 */
#include "ads/test_calling.h"

#include "ads/ads_loader.h"

namespace fr {

namespace {

// The placement is a template argument, so each button below is one line and the null test lives
// only here.
template <void (AdsLoader::*Placement)()>
void OnFacade() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) (ads->*Placement)();
}

}  // namespace

void TestCalling::Append(std::string_view line) {
  Text* t = DebugText.Get();
  if (!t) return;
  t->text += "\n";
  t->text += line;
  if (t->text.size() > kMaxTextBytes) {
    // Cuts at a line break so that no partial line is left on top: at 8100 bytes the search starts
    // at byte 100, and a break at 140 leaves 7960. Without a break the last 8000 bytes stay.
    const size_t cut = t->text.find('\n', t->text.size() - kMaxTextBytes);
    t->text.erase(0, cut == std::string::npos ? t->text.size() - kMaxTextBytes : cut);
  }
}

void TestCalling::ClearLog() {
  if (Text* t = DebugText.Get()) t->text.clear();
}

void TestCalling::MainMenu_Ads() { OnFacade<&AdsLoader::MainMenu_Ads>(); }
void TestCalling::PauseMenuAds() { OnFacade<&AdsLoader::PauseMenuAds>(); }
void TestCalling::Pause_RestartAds() { OnFacade<&AdsLoader::Pause_RestartAds>(); }
void TestCalling::Pause_HomeAds() { OnFacade<&AdsLoader::Pause_HomeAds>(); }
void TestCalling::GameOver_HomeAds() { OnFacade<&AdsLoader::GameOver_HomeAds>(); }
void TestCalling::GameOver_NextAds() { OnFacade<&AdsLoader::GameOver_NextAds>(); }
void TestCalling::GameOver_RestartAds() { OnFacade<&AdsLoader::GameOver_RestartAds>(); }
void TestCalling::FreeCash() { OnFacade<&AdsLoader::FreeCash>(); }

void TestCalling::LoadTestScene() { SceneManager::LoadScene(kTestScene); }
void TestCalling::LoadGameOver() { SceneManager::LoadScene(kGameOverScene); }
void TestCalling::LoadMainMenu() { SceneManager::LoadScene(kMainMenuScene); }
void TestCalling::LoadPause() { SceneManager::LoadScene(kPauseScene); }

}  // namespace fr
