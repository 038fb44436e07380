/*
 * Entering the scene resets the time scale and hides the banner, then the cards move into place
 * while the cash labels are rewritten each frame. Both mode buttons go through Play, which starts
 * the load and stores the mode for the gameplay scene.
 */
#include "frontend/mode_select_script.h"

#include "ads/ads_loader.h"
#include "ads/reward_buttons.h"
#include "frontend/loading_manager.h"
#include "missions/hudscript.h"
#include "platform/prefs.h"
#include "platform/toast.h"
#include "platform/tween.h"
#include "progress/game_data.h"

namespace fr {

void ModeSelectScript::Awake() {
  Time::SetTimeScale(1.f);
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->HideBanner();
}

void ModeSelectScript::Start() {
  // Both cards end at {0, 0}, so their resting places come from the scene's layout.
  for (const Ref<RectTransform>& card : {Ref<RectTransform>(freeMode), Ref<RectTransform>(trafficMode)})
    if (RectTransform* rt = card.Get()) Tween::Move(*rt, {0.f, 0.f}, kCardSeconds, Ease::Spring);
}

void ModeSelectScript::Update() {
  // Read afresh every frame, so cash gained or spent shows without anyone notifying this screen.
  const std::string cash = std::to_string(GameData::GetCash());
  for (const Ref<Text>& label : {Ref<Text>(totalcoin), Ref<Text>(settingcoin), Ref<Text>(shopcoin)})
    if (Text* t = label.Get()) t->text = cash;
}

void ModeSelectScript::OnTrafficMode() { Play(kTrafficMode); }
void ModeSelectScript::OnFreeMode() { Play(kFreeMode); }

void ModeSelectScript::Play(int mode) {
  LoadingManager::ShowAndLoad(loading, kGameplayScene);
  // The mode travels only through this preference, so it has to be written before the gameplay
  // scene reads it.
  PlayerPrefs::SetInt(Hudscript::kSceneKey, mode);
}

void ModeSelectScript::OnBack() { LoadingManager::ShowAndLoad(loading, kGarageScene); }

void ModeSelectScript::WatchVideo(std::string kind) { RewardButtons::WatchVideo(kind); }

void ModeSelectScript::OnPrivacy(std::string link) { Application::OpenURL(link); }

void ModeSelectScript::OnShop() {
  if (AdsLoader* ads = AdsLoader::instance.Get()) ads->OpenShopEventLog();
}

}  // namespace fr
