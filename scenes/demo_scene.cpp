/*
 * Registers the Demo scene; its builder only creates an object carrying the engine's
 * EngineShowcase.
 */
#include "scenes/demo_scene.h"

#include "platform/engine.h"

namespace fr {

void RegisterDemoScene() {
  SceneManager::RegisterScene("Demo", [](Scene& scene) {
    GameObject& go = scene.CreateObject("EngineShowcase");
    go.AddComponent<EngineShowcase>();
  });
}

}  // namespace fr
