/*
 * Builds the ad walk-through's screens and registers a builder for each scene name. Each builder
 * puts its script component on an object of its own, then passes it with the captions and actions
 * to one shared function, which lays out the canvas, the text and the buttons. The handles of what
 * was made stay on the scene, since the registered callbacks drop the returned copy.
 */
#include "scenes/frontend/walkthrough_scenes.h"

#include <string>
#include <vector>

#include "ads/test_calling.h"
#include "frontend/ad_walkthrough.h"
#include "scenes/frontend/menu_backdrop.h"
#include "scenes/kit.h"

namespace fr {

namespace {

// NAME and CAPTION are bare pointers, so the text must outlive the build; the screens below pass
// literals. NAME also names the button's slot object.
struct Action {
  const char* name;
  const char* caption;
  std::function<void()> run;
};

// A walk-through screen for SCRIPT: a title, a line and a column of buttons.
WalkthroughObjects WalkthroughScreen(Ref<Component> script, const char* title, const char* line,
                                     std::vector<Action> actions) {
  WalkthroughObjects out;
  out.script = script;
  GameObject& canvasObj = kit::AddCanvas("WalkthroughCanvas", 0);
  Transform* canvas = &canvasObj.transform();
  frontend::AddMenuBackdrop(canvas);
  GameObject& block = kit::AddNode(canvas, "Screen", kit::Fitted({900.f, 680.f}));
  out.screen = Ref<GameObject>(block);
  Transform* b = &block.transform();
  kit::AddLabel(b, "Title", kit::At(kit::Top, {0.f, -60.f}, {900.f, 80.f}), title, kit::Bold(kit::theme::kTitleSize));
  kit::AddLabel(b, "Line", kit::At(kit::Top, {0.f, -130.f}, {900.f, 40.f}), line,
                kit::TextStyle{kit::theme::kBodySize, TextAnchor::MiddleCenter, false, kit::theme::kTextDim});
  // One number serves as both the wrap count given to the list and the width factor. Five actions
  // keep a width of 400; six would give 400 * 2 + 20 * 1 = 820, room for two slots and the gap
  // between them.
  const float wrap = actions.size() > 5 ? 2.f : 1.f;
  kit::List column =
      kit::AddList(b, "Buttons", kit::At(kit::Top, {0.f, -180.f - 220.f}, {400.f * wrap + 20.f * (wrap - 1.f), 440.f}),
                   kit::ListLayout{kit::Axis::Horizontal, 20.f, kit::ListAlign::Start, static_cast<int>(wrap), 14.f});
  for (Action& a : actions) {
    GameObject* slot = column.Add(std::string(a.name) + " Slot", {400.f, 62.f});
    // The action is moved out of the vector, so a.run must not be used after this. Handles are
    // added in the order of ACTIONS, so buttons[i] belongs to action i.
    out.buttons.emplace_back(kit::AddButton(&slot->transform(), a.name, kit::Fill(), a.caption, {}, std::move(a.run)));
  }
  // This stores a copy, so OUT must be complete by now: a handle added later would reach the
  // caller but not the scene.
  canvasObj.AddComponent<SceneHandles<WalkthroughObjects>>().objects = out;
  return out;
}

// The component gets an object of its own, created before the canvas and not placed under it, so
// switching the canvas off does not switch off the script.
template <class T>
Ref<T> Host(const char* name) {
  GameObject& o = GameObject::Create(name);
  return Ref<T>(o.AddComponent<T>());
}

// With no actions the button column stays empty, and so does the handles' buttons list; check its
// size before indexing it.
WalkthroughObjects BuildSplash() {
  return WalkthroughScreen(Host<Splash>("Splash"), "Ad walk-through", "The main menu follows in three seconds.", {});
}

WalkthroughObjects BuildWalkthroughMenu() {
  Ref<MainMenuScripts> s = Host<MainMenuScripts>("MainMenuScripts");
  return WalkthroughScreen(s, "Main Menu", "Each button runs its ad placement, then moves on.",
                           {{"Play", "PLAY", kit::Call(s, &MainMenuScripts::MainMenuPlay)}});
}

WalkthroughObjects BuildWalkthroughPause() {
  Ref<PauseMenuScript> s = Host<PauseMenuScript>("PauseMenuScript");
  return WalkthroughScreen(s, "Pause", "Each button runs its ad placement, then moves on.",
                           {{"Pause", "PAUSE", kit::Call(s, &PauseMenuScript::PauseMenuPlay)},
                            {"Home", "HOME", kit::Call(s, &PauseMenuScript::PauseMenu_HomePlay)},
                            {"Restart", "RESTART", kit::Call(s, &PauseMenuScript::PauseMenu_RestartPlay)},
                            {"Next", "NEXT", kit::Call(s, &PauseMenuScript::Next_Scene)}});
}

WalkthroughObjects BuildGameOver() {
  Ref<GameOverScript> s = Host<GameOverScript>("GameOverScript");
  return WalkthroughScreen(s, "Game Over", "Each button runs its ad placement, then moves on.",
                           {{"Home", "HOME", kit::Call(s, &GameOverScript::GOHome)},
                            {"Next", "NEXT", kit::Call(s, &GameOverScript::GO_NextPlay)},
                            {"Restart", "RESTART", kit::Call(s, &GameOverScript::GO_RestartPlay)}});
}

}  // namespace

void RegisterWalkthroughScenes() {
  SceneManager::RegisterScene(WalkthroughScenes::kSplash, [](Scene&) { BuildSplash(); });
  SceneManager::RegisterScene(WalkthroughScenes::kMainMenu, [](Scene&) { BuildWalkthroughMenu(); });
  SceneManager::RegisterScene(WalkthroughScenes::kPause, [](Scene&) { BuildWalkthroughPause(); });
  SceneManager::RegisterScene(WalkthroughScenes::kGameOver, [](Scene&) { BuildGameOver(); });
  // Both game-over names run the same builder, so a change to that screen shows under either name.
  SceneManager::RegisterScene(TestCalling::kGameOverScene, [](Scene&) { BuildGameOver(); });
}

}  // namespace fr
