// Each scene the game's flow loads leaves its builder's handles where the
// career, the demos and the tests find them by type, with the controls they
// reach live in that scene; and the handles go with their scene, so code that
// asks after a load never gets the last scene's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/test_calling.h"
#include "frontend/new_loading.h"
#include "garage/vehicle_roster.h"
#include "kernel/scene_names.h"
#include "missions/hud_controls.h"
#include "platform/localization.h"
#include "scenes/ads_test_scene.h"
#include "scenes/example/example_scene.h"
#include "scenes/frontend/main_menu_scene.h"
#include "scenes/frontend/mode_select_scene.h"
#include "scenes/frontend/start_scene.h"
#include "scenes/frontend/walkthrough_scenes.h"
#include "scenes/garage/garage_scene.h"
#include "scenes/promotion/promo_preview_scene.h"
#include "scenes/test_ground.h"
#include "tests/phone_game_fixture.h"
#include "tests/scene_fields_check.h"

namespace fr {
namespace {

class SceneHandlesTest : public test::PhoneGameTest {};

template <class T>
bool Live(const Ref<T>& r) {
  return r.Get() != nullptr;
}

// What a scene's handles must reach; false when they are missing or a control is not built.
struct Case {
  const char* scene;
  std::function<bool()> reached;
};

template <class T>
std::function<bool()> Handles(std::function<bool(const T&)> check) {
  return [check] {
    const T* h = FindSceneHandles<T>();
    return h && check(*h);
  };
}

TEST_F(SceneHandlesTest, EachSceneLeavesItsHandlesAndTakesThemAlongWhenItGoes) {
  namespace n = scene_names;
  StartAds();
  const size_t cars = VehicleRoster().size();
  const Case cases[] = {
      {n::kStart, Handles<StartObjects>([](const StartObjects& s) { return Live(s.title) && Live(s.loader); })},
      {n::kGarage, Handles<GarageObjects>([&](const GarageObjects& g) {
         bool buy = g.cars.size() == cars;
         for (const garage::InfoPanel& p : g.cars) buy = buy && Live(p.buyWithCash);
         return buy && Live(g.play) && Live(g.acceptPrivacy) && Live(g.testDriveGas) && Live(g.claimPrize) &&
                Live(g.doublePrize) && Live(g.confirmYes) && Live(g.loadingContinue) && Live(g.languages.ok);
       })},
      {n::kModeSelect, Handles<ModeSelectObjects>([](const ModeSelectObjects& m) {
         return Live(m.trafficMode) && Live(m.freeMode) && Live(m.freeCash) && Live(m.loadingContinue) &&
                Live(m.settings.root) && Live(m.languagePanel);
       })},
      {n::kGameplay,
       [] {
         const HudObjects* hud = FindSceneHandles<HudObjects>();
         const example::ExampleWorld* world = FindSceneHandles<example::ExampleWorld>();
         return hud && world && Live(hud->pauseMenu.gfxLevel) && Live(hud->pauseMenu.watchVideo) &&
                Live(hud->loadingContinue) && Live(hud->completeReplayButton) && Live(hud->pauseMenu.shopPanel) &&
                Live(hud->pauseMenu.moreAppsPlay) && Live(world->shopPanel) && Live(world->changeCarButton) &&
                world->swatches.size() == 10 && Live(world->swatches.back());
       }},
      {n::kMainMenu, Handles<MainMenuObjects>([](const MainMenuObjects& m) {
         return Live(m.playLabel) && Live(m.stars.back()) && Live(m.rateLater) && Live(m.settingsScreen.cancelButton) &&
                m.languages.rows.size() == Localization::Languages().size();
       })},
      {n::kWalkthroughPause, Handles<WalkthroughObjects>([](const WalkthroughObjects& w) {
         return Live(w.script) && w.buttons.size() == 4 && Live(w.buttons.back());
       })},
      {n::kAdsTest, Handles<AdsTestObjects>([](const AdsTestObjects& a) {
         return Live(a.panel) && a.placements.size() == 8 && a.sceneLoads.size() == 4 && Live(a.debugLines);
       })},
      {n::kPromoPreview, Handles<PromoPreviewObjects>([](const PromoPreviewObjects& p) {
         return Live(p.moreGamesButton) && Live(p.moreGames.window) && Live(p.moreApps);
       })},
      {n::kTestGround, Handles<TestGroundObjects>([](const TestGroundObjects& t) {
         return Live(t.car) && Live(t.gate) && Live(t.dashboard);
       })},
  };
  const Case* previous = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(engine_.LoadSceneNow(c.scene));
    Step();
    EXPECT_TRUE(c.reached()) << "the handles are missing or reach a control the builder did not make";
    if (previous) {
      EXPECT_FALSE(previous->reached()) << previous->scene << "'s handles outlived it";
    }
    previous = &c;
  }
}

// Every scene the game registers leaves each of its components' scene-supplied
// fields filled once it is built (the run's lasting objects with them), on a
// phone and on a computer, whose screens differ: a field a builder forgets
// fails here, naming the scene, the object and the field.
class SceneFieldsFilledTest : public test::PhoneGameTest, public ::testing::WithParamInterface<RuntimePlatform> {
 protected:
  SceneFieldsFilledTest() : PhoneGameTest(GetParam()) {}
};

TEST_P(SceneFieldsFilledTest, EverySceneFillsEachComponentsSceneSuppliedFields) {
  namespace n = scene_names;
  StartAds();
  for (const char* scene : {n::kStart, n::kMainMenu, n::kGarage, n::kModeSelect, n::kGameplay, n::kWalkthroughSplash,
                            n::kWalkthroughMainMenu, n::kWalkthroughPause, n::kWalkthroughGameOver, n::kAdsTest,
                            n::kAdsTestGameOver, n::kTestGround, n::kDemo, n::kPromoPreview}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine_.LoadSceneNow(scene));
    Step();
    const int owners = test::ExpectSceneFieldsFilled();
    EXPECT_GT(owners, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktop, SceneFieldsFilledTest,
                         ::testing::Values(RuntimePlatform::Android, RuntimePlatform::Desktop));

}  // namespace
}  // namespace fr
