#include "frontend/mode_select_script.h"

#include "frontend/ad_steps.h"
#include "frontend/loading_manager.h"
#include "missions/hudscript.h"
#include "platform/prefs.h"
#include "platform/toast.h"
#include "platform/tween.h"
#include "progress/game_data.h"

namespace fr {

void ModeSelectScript::Awake() {
  Time::SetTimeScale(1.f);
  ads_step::HideBanner();
}

void ModeSelectScript::Start() {
  for (const Ref<RectTransform>& card : {Ref<RectTransform>(freeMode), Ref<RectTransform>(trafficMode)})
    if (RectTransform* rt = card.Get()) Tween::Move(*rt, {0.f, 0.f}, kCardSeconds, Ease::Spring);
}

void ModeSelectScript::Update() {
  const std::string cash = std::to_string(GameData::GetCash());
  for (const Ref<Text>& label : {Ref<Text>(totalcoin), Ref<Text>(settingcoin), Ref<Text>(shopcoin)})
    if (Text* t = label.Get()) t->text = cash;
}

void ModeSelectScript::OnTrafficMode() { Play(kTrafficMode); }
void ModeSelectScript::OnFreeMode() { Play(kFreeMode); }

void ModeSelectScript::Play(int mode) {
  LoadingManager::ShowAndLoad(loading, kGameplayScene);
  PlayerPrefs::SetInt(Hudscript::kSceneKey, mode);
}

void ModeSelectScript::OnBack() { LoadingManager::ShowAndLoad(loading, kGarageScene); }

void ModeSelectScript::WatchVideo(std::string kind) {
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    Toast::Show(kNoInternet, Toast::kShortSeconds);
    return;
  }
  if (kind == kFreeCashKind) {
    PlayerPrefs::SetString(kCashExtrasKey, kFreeCashKind);
    ads_step::FreeCashVideo();
    // Only the free cash is pending now.
    for (const char* key : {kDoubleDailyRewardKey, kEarn1000Key, kGamePlayRewardKey, kSuccessRewardKey})
      PlayerPrefs::SetInt(key, 0);
  } else if (kind == kDoubleDailyKind) {
    PlayerPrefs::SetString(kCashExtrasKey, kDoubleDailyKind);
  }
}

void ModeSelectScript::OnPrivacy(std::string link) { Application::OpenURL(link); }

void ModeSelectScript::OnShop() { ads_step::Event("OpenShop"); }

}  // namespace fr
