#include "scenes/scene_registry.h"

#include "scenes/demo_scene.h"
#include "scenes/example/example_scene.h"

namespace fr {

void RegisterAllScenes() {
  RegisterDemoScene();
  RegisterExampleScene();
}

}  // namespace fr
