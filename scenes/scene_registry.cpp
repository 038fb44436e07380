/*
 * Gathers the scenes' own register functions behind one call, so that the program's start needs to
 * know just this one. A new scene needs its header included and its register call added here
 * before it can be loaded by name.
 */
#include "scenes/scene_registry.h"

#include "scenes/ads_test_scene.h"
#include "scenes/demo_scene.h"
#include "scenes/example/example_scene.h"
#include "scenes/frontend/main_menu_scene.h"
#include "scenes/frontend/mode_select_scene.h"
#include "scenes/frontend/start_scene.h"
#include "scenes/frontend/walkthrough_scenes.h"
#include "scenes/garage/garage_scene.h"
#include "scenes/promotion/promo_preview_scene.h"
#include "scenes/test_ground.h"

namespace fr {

void RegisterAllScenes() {
  RegisterDemoScene();
  RegisterTestGroundScene();
  RegisterExampleScene();
  RegisterStartScene();
  RegisterMainMenuScene();
  RegisterModeSelectScene();
  RegisterWalkthroughScenes();
  RegisterPromoPreviewScene();
  RegisterAdsTestScene();
  RegisterGarageScene();
}

}  // namespace fr
