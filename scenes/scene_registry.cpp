#include "scenes/scene_registry.h"

#include "scenes/demo_scene.h"

namespace fr {

void RegisterAllScenes() { RegisterDemoScene(); }

}  // namespace fr
