#include "scenes/demo_scene.h"

#include "kernel/scene_names.h"
#include "platform/engine.h"

namespace fr {

void RegisterDemoScene() {
  SceneManager::RegisterScene(scene_names::kDemo, [](Scene& scene) {
    GameObject& go = scene.CreateObject("EngineShowcase");
    go.AddComponent<EngineShowcase>();
  });
}

}  // namespace fr
