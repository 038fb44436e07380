// The whole game on a phone for tests: an engine behaving as Android (or the
// desktop) on the manual clock, with physics, the interface, the platform
// services, every scene registered and the run's objects over the simulated
// ad networks, in a data folder of its own.
#pragma once

#include "app/services_setup.h"
#include "missions/hud_controls.h"
#include "missions/hudscript.h"
#include "missions/trigger_detection.h"
#include "platform/physics.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "settings/pause_settings.h"
#include "tests/ads/ads_fixture.h"

namespace fr::test {

class PhoneGameTest : public AdsTest {
 protected:
  explicit PhoneGameTest(RuntimePlatform platform = RuntimePlatform::Android) : AdsTest(platform) {
    engine_.AddSystem(std::make_unique<PhysicsSystem>());
    engine_.AddSystem(std::make_unique<UiSystem>());
    StartPlatformServices(engine_);
    RegisterAllScenes();
  }
  // The run's objects, then the driving scene with every network loaded.
  Hudscript& Drive() {
    if (!ads) StartAds();
    EXPECT_TRUE(engine_.LoadSceneNow(Hudscript::kGameplayScene));
    Step(3);
    LoadEverything();
    return *Hudscript::Instance();
  }
  static HudObjects& Hud() { return FindObjectOfType<HudControls>()->objects; }
  static bool On(const Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
  // The mission-complete panel as the end of mission MISSION leaves it.
  static void CompleteMission(Hudscript& hud, int mission) {
    PlayerPrefs::SetInt(TriggerDetection::kMissionNumKey, mission);
    hud.MissionCompletePanel.Get()->SetActive(true);
  }
  // The pause menu's offer of 1000, accepted.
  void WatchForAThousand() {
    Hudscript::Instance()->OnPauseBtnPressed();
    if (AdNetwork::EndOnScreen(AdOutcome::Closed)) Step();  // the pause placement's interstitial
    PauseSettings& p = *PauseSettings::instance.Get();
    p.ShopShow();
    p.WatchVideoFuncShow();  // the shop's FREE CASH
    ASSERT_TRUE(Hud().pauseMenu.watchVideo.Get()->Click());
  }
};

}  // namespace fr::test
