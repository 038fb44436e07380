/*
 * Builds a scene of one object carrying the showcase component, and registers that builder under
 * the demo's name.
 */
#include "scenes/demo_scene.h"

#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

DemoObjects BuildDemoScene(Scene& scene) {
  GameObject& go = scene.CreateObject("EngineShowcase");
  DemoObjects out{Ref<EngineShowcase>(go.AddComponent<EngineShowcase>())};
  go.AddComponent<SceneHandles<DemoObjects>>().objects = out;
  return out;
}

void RegisterDemoScene() {
  // The returned handles are dropped here, so the ones kept in SceneHandles are what remains.
  SceneManager::RegisterScene(scene_names::kDemo, [](Scene& scene) { BuildDemoScene(scene); });
}

}  // namespace fr
