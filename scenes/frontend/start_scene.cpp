/*
 * Builds the title screen: a veiled band with the game's name, a loader display beneath it and the
 * version in a corner. A separate object carries the SceneSwitch, which also hosts the coroutine
 * that adds the 3D city after the first frame. The handles are left on the canvas.
 */
#include "scenes/frontend/start_scene.h"

#include "frontend/scene_switch.h"
#include "platform/engine.h"
#include "scenes/frontend/loader_screens.h"
#include "scenes/frontend/title_stage.h"
#include "scenes/kit.h"

namespace fr {

StartObjects BuildStartScene() {
  StartObjects out;
  GameObject& canvas = kit::AddCanvas("StartCanvas", 0);
  Transform* c = &canvas.transform();
  // Centred at 45 and 210 tall, the veil runs from -60 to 150, exactly the heights of the two
  // bands. Move all three together.
  kit::AddImage(c, "Veil", kit::At(kit::Center, {0.f, 45.f}, {4000.f, 210.f}), {0.03f, 0.04f, 0.07f, 0.55f});
  // Two bands of the game's orange frame the title at any window width.
  kit::AddImage(c, "BandTop", kit::At(kit::Center, {0.f, 150.f}, {4000.f, 6.f}), kit::theme::kAccent);
  kit::AddImage(c, "BandBottom", kit::At(kit::Center, {0.f, -60.f}, {4000.f, 6.f}), kit::theme::kAccent);

  GameObject& block = kit::AddNode(c, "Title", kit::Fitted({1000.f, 560.f}));
  out.title = Ref<GameObject>(block);
  Transform* b = &block.transform();
  kit::AddLabel(b, "Name", kit::At(kit::Center, {0.f, 70.f}, {1000.f, 140.f}), "FREE ROAM",
                kit::Bold(kit::theme::kTitleSize * 2.f, kit::theme::kText));
  kit::AddLabel(b, "Tagline", kit::At(kit::Center, {0.f, -20.f}, {1000.f, 40.f}),
                "City streets, an airport and the hills: drive where you like.",
                kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  // The display sits inside the title block, so it scales with the name and hides with out.title.
  out.loader = frontend::AddFreeLoaderDisplay(b, kit::At(kit::Bottom, {0.f, 90.f}, {900.f, 220.f})).loader;

  GameObject& safe = kit::AddSafeArea(c);
  kit::AddLabel(&safe.transform(), "Version", kit::At(kit::BottomRight, {-90.f, 14.f}, {180.f, 28.f}),
                std::string("v") + Application::version(),
                kit::TextStyle{kit::theme::kSmallSize, TextAnchor::MiddleRight, false, kit::theme::kTextDim});

  // Hosting the stage here ties it to this object: destroying it before the city is built cancels
  // the building.
  GameObject& timer = GameObject::Create("SceneSwitch");
  // The city at dusk with the gift car behind the title (a veil over it so
  // the words read), built after the first frame.
  frontend::AddTitleStageAfterFirstFrame(timer.AddComponent<SceneSwitch>());
  canvas.AddComponent<SceneHandles<StartObjects>>().objects = out;
  return out;
}

void RegisterStartScene() {
  SceneManager::RegisterScene(kStartScene, [](Scene&) { BuildStartScene(); });
}

}  // namespace fr
